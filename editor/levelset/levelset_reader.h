#pragma once

#include "model/tile_grid.h"
#include "read_progress.h"

#include <QString>

#include <string_view>

#include <functional>
#include <vector>

class QIODevice;

// Reads levelsets back: the headers, and each level's 16-line record.
// Comments, end markers and blank lines are skipped; lines may end in
// CR LF, LF or CR, and numbers may have spaces around them. A record that
// is not well-formed, a header without its count line, a line far longer
// than any levelset line and a read that fails end the reading with the
// line's number. Memory does not grow with the file, and only a regular
// file is opened: a pipe or a device is refused at once.
namespace LevelsetReader {

struct Header {
    qint64 line = 0;        // its identifier line, .db "QRXLVL",0
    qint64 offset = 0;      // where that line starts in the file
    qint64 countLine = 0;   // the line that follows with the count
    qint64 countOffset = 0; // where the count's text starts, past its .db directive
    qint64 countEnd = 0;    // and where it ends, before a comment or the line end
    bool countNeedsBlank = false; // the line is a bare .db: a count written there needs a blank before it
    qint64 end = 0;         // just past the count line's line end
    QString declaredCount;  // as it stands, without the directive or a comment
};

struct Record {
    qint64 line = 0;   // its first line
    qint64 offset = 0; // where its first line starts
    qint64 end = 0;    // just past its last line and that line's end
    TileGrid::Tiles tiles{};
    // The record's bytes, when it was read whole as Export writes it (until
    // the visitor returns): a visitor that wants no tiles may read them there.
    const char *written = nullptr;
};

// Where a reading stands between two lines.
struct Position {
    qint64 offset = 0; // in bytes, from the file's start
    qint64 line = 0;   // the lines before it
};

// Told what the reading finds, in the file's order; an answer of false stops it.
class Visitor {
public:
    virtual ~Visitor() = default;
    virtual bool header(const Header &) { return true; }
    virtual bool record(const Record &) { return true; }
    // A visitor that answers false may be told records whose tiles were
    // not read: it spares that work where only places and counts matter.
    virtual bool wantsTiles() const { return true; }
    // Told after each block read, with where the reading stands.
    virtual bool progress(qint64 /*offset*/) { return true; }
};


// A visitor whose reading tells its progress and can be cancelled: what
// Open Level and the Rewrite box read a file with.
class CancellableVisitor : public Visitor {
public:
    CancellableVisitor(ReadProgress progress, qint64 total)
        : m_progress(std::move(progress))
        , m_total(total)
    {
    }

    bool progress(qint64 offset) override
    {
        m_cancelled = m_progress && !m_progress(offset, m_total);
        return !m_cancelled;
    }
    bool cancelled() const { return m_cancelled; }

private:
    const ReadProgress m_progress;
    const qint64 m_total;
    bool m_cancelled = false;
};

struct Result {
    QString error;             // "Line N: ..." when a line is at fault, or why the file cannot be read
    qint64 errorLine = 0;      // the line at fault, from 1; 0 when it is the file as a whole
    bool stopped = false;      // a visitor said to stop
    Position end;              // where the reading ended
    bool endsInLineEnd = true; // the last line has its line end
    // It stands between records, not inside one or after a header before its
    // count, at the start of a line: a reading of more lines may go on there.
    bool resumable = true;
};

// Reads `device` from its current place, which is `from` in the file, up to
// `limit` bytes from the file's start (its end when negative).
Result read(QIODevice &device, Visitor &visitor, Position from = {}, qint64 limit = -1);
Result read(const QString &path, Visitor &visitor);

// A reading's error as a command line tells it: one that names a line, and
// so not the file, is told with the file's name before it.
QString errorIn(const QString &file, const QString &error, qint64 errorLine);

// A levelset: a header and the levels behind it up to the next header.
// Levels before any header form a levelset without one (its line is 0).
struct Levelset {
    Header header;
    qint64 levels = 0;
    qint64 firstLevel = 0;     // its first level's number in the file, counted from 1
    qint64 firstLevelLine = 0; // the line its first level begins at; 0 while it has none
};

// What a file holds: its levelsets and their levels.
struct Summary {
    std::vector<Levelset> levelsets;
    qint64 levels = 0;
    Result result;

    bool ok() const { return result.error.isEmpty() && !result.stopped; }
    // Whether a level stands before the first header.
    bool levelsBeforeAnyHeader() const;
    int headers() const;
};

Summary summarize(const QString &path);
Summary summarize(QIODevice &device);
// Reads on from `from` in a file whose earlier part `summary` describes, up
// to `limit` (the end when negative), telling `progress` where it stands
// after each block; an answer of false stops it.
void summarizeFurther(Summary &summary, QIODevice &device, Position from, qint64 limit = -1,
                      const std::function<bool(qint64 offset)> &progress = {});

struct Level {
    TileGrid::Tiles tiles{};
    QString error; // empty when the level was read
};

// The tiles of level `number`, counted from 1 across the file.
// Whether `line` is one of git's conflict markers ("<<<<<<< ours", "=======", ...).
bool isConflictMarker(std::string_view line);

Level readLevel(const QString &path, qint64 number);
Level readLevel(QIODevice &device, qint64 number);
// The tiles of the record whose first line starts at `offset`.
Level readLevelAt(QIODevice &device, Position at);

// Reads a record from text as a clipboard holds it: its 16 lines and
// nothing else but comments and blank lines.
Level parseRecord(const QByteArray &text);

} // namespace LevelsetReader
