#pragma once

#include "levelset/levelset_parts.h"

#include <QStringList>

// Three versions of a levelset merged by level and cell, as a version
// control system asks: the base both sides began from, ours and theirs.
// The result follows ours and takes in what theirs changed: cells that only
// theirs changed (also in a level or a row that ours changed elsewhere),
// levels that theirs moved, added or deleted, header counts, notes. Levels
// added at one place on both sides are both kept, ours first. When both
// sides agreed before that each header declared the levels behind it, the
// result's headers declare theirs too. A conflict (one cell changed two
// ways, a level deleted on one side and changed on the other) keeps ours,
// or the changed level, and is told in a note line before its level.
namespace LevelsetMerge {

struct Merged {
    LevelsetParts result;
    QStringList conflicts; // "level 3: row 2, column 5: ..."; none when clean
};

Merged merge(const LevelsetParts &base, const LevelsetParts &ours, const LevelsetParts &theirs);

} // namespace LevelsetMerge
