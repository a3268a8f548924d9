#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

class QIODevice;

// The counts of every kind in each level of a levelset file, as a table for
// spreadsheets and scripts: a heading, then one tab-separated line per level
// with its number, its levelset and its counts in the palette's order.
namespace LevelsetStats {

struct Table {
    // Each level's counts, by kind: six bytes a level, however large the file.
    std::vector<std::array<quint8, 6>> counts;
    // The number of each levelset's first level (from 1), in order.
    std::vector<qint64> levelsetStarts;
    QString error; // the file cannot be read, or a line is at fault ("Line N: ..."); then no levels
    qint64 errorLine = 0; // the line at fault, from 1; 0 when it is the file as a whole

    // Writes the table's text to `device` in large blocks; false when the device does not take it all.
    bool writeTo(QIODevice &device) const;
    // The table's text at once, for a short table.
    QByteArray text() const;
};

// Reads the file once, from its start to its end.
Table of(const QString &path);

} // namespace LevelsetStats
