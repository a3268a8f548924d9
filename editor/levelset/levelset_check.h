#pragma once

#include "levelset/levelset_reader.h"

class QIODevice;

#include <QList>
#include <QStringList>

#include <optional>

// What --check says of a levelset that was read: a line for each levelset
// in it, and what keeps it from being one levelset the game reads whole.
namespace LevelsetCheck {

struct Verdict {
    QStringList lines;               // "NAME: levelset 1 from line 7 declares 5 and holds 5 levels"
    std::optional<QString> problem;  // why the check fails, or nothing
    QStringList warnings;            // with allowFewer: fewer levels than declared
};

// `name` is the file's name as it is printed.
Verdict of(const LevelsetReader::Summary &summary, const QString &name, bool allowFewer);

// A conflict that a merge noted and nobody has settled: a cell, level or
// count the merge could not decide, which the levelset holds as one side
// had it. Committed, its note would say the opposite of what a cell holds.
struct ConflictLeft {
    qint64 line = 0;
    QString note; // what the note says, after its prefix
};

// The notes of conflicts left in the levelset `device` holds, read from
// its start, with their lines.
QList<ConflictLeft> conflictsLeft(QIODevice &device);

} // namespace LevelsetCheck
