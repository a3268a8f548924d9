#pragma once

#include <QFile>
#include <QString>

class TileGrid;

enum class HeaderKind { StartUp, FileNew };

// Appends to one levelset source file: a header, then a 16-line record per
// exported level. Lines are 8-bit text in the local encoding, each ended by
// CR LF. The file is only ever appended to, and every header and every block
// reaches the operating system before the call returns.
class LevelsetWriter {
public:
    LevelsetWriter() = default;
    ~LevelsetWriter() { closeLevelset(); }
    LevelsetWriter(const LevelsetWriter &) = delete;
    LevelsetWriter &operator=(const LevelsetWriter &) = delete;

    // Closes the open levelset, then opens `path` for appending, creating it
    // when missing. On failure nothing is created and no levelset is open.
    bool openLevelset(const QString &path);
    bool writeHeader(const QString &countText, HeaderKind kind);
    // Appends the grid's record: the first block, a close and reopen of the
    // file, then the second block. Refuses a grid that is not fully built.
    bool writeLevel(const TileGrid &grid);
    void closeLevelset();

    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_path; }
    // Why the last failed call failed.
    QString errorString() const { return m_error; }

private:
    bool reopen();
    bool append(const QByteArray &lines);
    bool fail(const QString &cause);

    QString m_path;
    QFile m_file;
    QString m_error;
};
