#pragma once

#include "levelset/levelset_parts.h"

#include <QStringList>

// What changed from one version of a levelset to another, a line for each
// change: a level deleted, added, copied or moved, a cell of a level
// changed ("level 2: row 3, column 5: Blank -> Bomb", rows and columns
// from 1), a header's count, and with `notes` the note lines before each
// part. Older levels are numbered as they were, newer ones as they are.
namespace LevelsetDiff {

QStringList lines(const LevelsetParts &older, const LevelsetParts &newer, bool notes);

} // namespace LevelsetDiff
