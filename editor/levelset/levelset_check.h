#pragma once

#include "levelset/levelset_reader.h"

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

} // namespace LevelsetCheck
