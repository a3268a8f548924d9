#pragma once

#include "levelset/levelset_reader.h"

#include "file_stamp.h"

#include <QFile>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Where each level of a levelset file begins, to read any of them when it
// is wanted: a few bytes a level, however large the file, where keeping
// every level would take a few hundred. The file stays open while the index
// lives, so that it reads the file that was indexed.
class LevelsetIndex {
public:

    struct Built;
    // Reads the whole file at `path`; a fault in it is refused, naming the line.
    static Built build(const QString &path, const ReadProgress &progress = {});

    LevelsetIndex(LevelsetIndex &&) = default;
    LevelsetIndex &operator=(LevelsetIndex &&) = default;
    ~LevelsetIndex();

    qint64 levels() const { return static_cast<qint64>(m_records.size()); }
    // How many levelsets the levels belong to: the headers, and a levelset
    // without one for levels before the first header.
    int levelsets() const { return static_cast<int>(m_levelsetStarts.size()); }
    // The levelset of level `number` (from 1), and the level's place in it (from 1).
    int levelsetOf(qint64 number) const;
    qint64 numberInLevelset(qint64 number) const;

    // Level `number`, counted from 1 across the file.
    LevelsetReader::Level read(qint64 number) const;
    // Levels `first` to `first + count - 1` (those there are), read in one
    // pass from the first one's place: what sheets and pages read.
    std::vector<LevelsetReader::Level> readRun(qint64 first, qint64 count) const;

    // Why the file is no longer the one indexed (another program cut it
    // short, wrote to it or put another file at its name), as part of a
    // sentence, or nothing: a long drawing asks at its end.
    std::optional<QString> change() const;

private:
    LevelsetIndex() = default;

    QString m_path;
    std::optional<FileStamp> m_stamp;
    std::unique_ptr<QFile> m_file;
    std::vector<LevelsetReader::Position> m_records;
    std::vector<qint64> m_levelsetStarts; // the number of each levelset's first level
};

struct LevelsetIndex::Built {
    LevelsetIndex index;
    QString error;          // the file cannot be read, or a line is at fault
    qint64 errorLine = 0;   // the line at fault, from 1; 0 when it is the file as a whole

    // Why the levelset at `path` gives no level to open, print or draw: it
    // cannot be read, a line is at fault (told with the file's name), or it
    // holds none. Nothing when it has levels, or its reading was cancelled.
    std::optional<QString> whyNoLevel(const QString &path) const;
    bool cancelled = false;
};
