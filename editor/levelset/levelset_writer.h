#pragma once

#include "levelset/header_text.h"
#include "model/tile_grid.h"
#include "same_file.h"

#include <QFile>
#include <QString>

#include <memory>
#include <optional>

// Appends to one levelset source file: a header, then a 16-line record per
// exported level. Lines are 8-bit text in the local encoding, each ended by
// CR LF. The file is only ever appended to, and every header and every block
// reaches the operating system before the call returns. Nothing is appended
// to a file that holds less than it did after the last write (it was
// emptied or cut short meanwhile): what follows would stand without its header.
class LevelsetWriter {
public:
    LevelsetWriter() = default;
    ~LevelsetWriter() { closeLevelset(); }
    LevelsetWriter(const LevelsetWriter &) = delete;
    LevelsetWriter &operator=(const LevelsetWriter &) = delete;

    // Closes the open levelset, then opens `path` for appending, creating it
    // when missing. On failure nothing is created and no levelset is open.
    // Only a regular file is opened: a named pipe or a device is refused at
    // once instead of waited for.
    bool openLevelset(const QString &path);
    // Opens an existing levelset for appending, as openLevelset does, but
    // never creates a file: a missing one is refused.
    bool openExisting(const QString &path);
    // Appends the header whole, continuing a last line that has no line end.
    // On failure nothing of it stays and no levelset is open afterwards.
    bool writeHeader(const QString &countText, HeaderKind kind);
    // Appends the level's 16-line record whole or not at all, on a line of
    // its own. The file is closed and reopened by its path first, and nothing
    // is written when the path no longer leads to the file that was opened
    // (it was moved or deleted).
    bool writeLevel(const TileGrid::Tiles &kinds);
    void closeLevelset();

    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_path; }
    // The open file's size now, and what it held after the last write (or
    // when it was opened); -1 when no levelset is open.
    qint64 currentSize() const;
    qint64 writtenSize() const { return isOpen() ? m_writtenSize : -1; }
    // The open file opened once more, to read it from its start: the very
    // file this writer appends to. Nothing when it cannot be.
    std::unique_ptr<QFile> openForReading() const;
    // Why the last failed call failed.
    QString errorString() const { return m_error; }

private:
    bool open(const QString &path, int flags);
    bool reopenSameFile();
    bool endsInLineEnd() const;
    bool appendWhole(const QByteArray &lines);
    bool append(const QByteArray &lines);
    bool fail(const QString &cause);

    QString m_path;
    QFile m_file;
    std::optional<FileIdentity> m_identity;
    qint64 m_writtenSize = 0;
    QString m_error;
};
