#pragma once

#include <QByteArray>
#include <QString>

// The counts of every kind in each level of a levelset file, as a table for
// spreadsheets and scripts: a heading, then one tab-separated line per level
// with its number, its levelset and its counts in the palette's order.
namespace LevelsetStats {

struct Table {
    QByteArray text;
    QString error; // the file cannot be read, or a line is at fault ("Line N: ..."); then no text
};

// Reads the file once, from its start to its end.
Table of(const QString &path);

} // namespace LevelsetStats
