#pragma once

#include "model/tile_grid.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

// A levelset in memory as the parts it is made of, for comparing and
// merging two versions of it: its headers and its levels in the file's
// order, each with the lines that stand before it (notes, comments, blank
// lines), and the lines after the last. Joined again, the parts give the
// file's bytes exactly.
struct LevelsetParts {
    struct Part {
        enum class Kind { Header, Level };
        Kind kind = Kind::Level;
        QByteArray notes;  // the lines before it, since the part before
        QByteArray text;   // its own lines, as they stand
        TileGrid::Tiles tiles{};  // a level's
        QString count;            // a header's count, as it stands
        qsizetype countOffset = 0; // where the count stands in `text`
        qsizetype countSize = 0;
        bool countNeedsBlank = false;
        qint64 line = 0;           // its first line in the file

        // A header declaring `text` as its count, the rest of its lines as they stand.
        void setCount(const QString &text);
    };

    std::vector<Part> parts;
    QByteArray tail;          // the lines after the last part
    // The bytes read, which the parts' notes and lines are views of until
    // they are changed: a levelset of 60 MB is read without a copy of each
    // part. A levelset made of the parts of others holds their bytes too.
    QList<QByteArray> sources;
    QByteArray lineEnd = QByteArrayLiteral("\r\n"); // the line end its first line has
    QString error;            // why the bytes are no levelset; then no parts
    qint64 errorLine = 0;     // the line at fault, or 0
    // The file was read, but holds no levelset (or is far too large for one),
    // rather than that it could not be read.
    bool noLevelset = false;

    // Reads a levelset's bytes; a file larger than this is refused.
    static constexpr qsizetype largestFile = qsizetype(64) << 20;
    static LevelsetParts read(const QByteArray &bytes);
    // Reads the file at `path`, a regular file of at most largestFile
    // bytes; its errors call it `name` (`path` when empty).
    static LevelsetParts readFile(const QString &path, const QString &name = {});

    QByteArray bytes() const;
    // Whether the two are the same, part for part, to the byte.
    bool sameParts(const LevelsetParts &other) const;
    // Lines as they read, each line end (CR LF, LF or CR) made a LF.
    static QByteArray withLf(const QByteArray &text);
    // The places of its levels, and of its headers, in `parts`, in order.
    std::vector<std::size_t> levels() const { return placesOf(Part::Kind::Level); }
    std::vector<std::size_t> headers() const { return placesOf(Part::Kind::Header); }
    std::vector<std::size_t> placesOf(Part::Kind kind) const;
    // Its levels' tiles, in order.
    std::vector<TileGrid::Tiles> levelTiles() const;
    // Each header's levels: those between it and the next header.
    qint64 levelsBehind(std::size_t header) const;

    // A level's part with the tiles given, its text as Export writes it.
    Part levelOf(const TileGrid::Tiles &tiles) const;
    // The header at `header` declaring `count` levels.
    void setCount(std::size_t header, qint64 count);
};
