#pragma once

#include "levelset/levelset_reader.h"
#include "model/tile_grid.h"

#include "file_as_read.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MadeFiles;
class QFile;
class QIODevice;
class QUndoStack;

// A levelset file taken apart to be changed and written anew. The commands
// work on its levels and headers; everything else Tessary does not know is
// written back as it stood: notes written by hand (the lines before a level
// belong to it and go where it goes), the headers' comment lines, the line
// ends the file uses, a missing final line end. The file that was read is
// never written to: the result goes to a new file, or replaces the file
// whole, keeping the old one as a backup.
class LevelsetRewrite {
public:

    struct Opened;
    // Reads the levelset at `path`; a file that is no whole levelset is
    // refused, naming the line at fault.
    static Opened open(const QString &path, const ReadProgress &progress = {});

    // Its history's steps work on this very object: it stays where it is made.
    LevelsetRewrite(const LevelsetRewrite &) = delete;
    LevelsetRewrite &operator=(const LevelsetRewrite &) = delete;
    ~LevelsetRewrite();

    QString path() const { return m_path; }
    qint64 levels() const { return static_cast<qint64>(m_records.size()); }
    // How many levelsets the file holds: one for each header, and one
    // without a header for levels before the first.
    int levelsets() const;
    // The levelset of level `number`, counted from 1 in the file's order.
    int levelsetOf(qint64 number) const;
    // The tiles of level `number`, counted from 1 across the file.
    LevelsetReader::Level level(qint64 number) const;

    // The commands, levels counted from 1 across the file as they stand
    // now. Each one changes nothing and says why in errorString() when it
    // cannot be done.
    // With `settledNotes`, the level's note lines that are one of them go
    // in the same step: the notes of merge conflicts settled in the grid.
    bool replace(qint64 number, const TileGrid::Tiles &tiles, const QList<QByteArray> &settledNotes = {});
    bool remove(qint64 number);
    // Level `from` becomes level `to`, in the levelset of the level now there.
    bool move(qint64 from, qint64 to);
    // One place up or down: past the next level, or past a header into the
    // levelset beside it (where it keeps its number); never before the
    // file's first header. The level's number now, or 0 when refused.
    qint64 moveUp(qint64 number);
    qint64 moveDown(qint64 number);
    // A copy of the level, without its notes, follows it.
    bool duplicate(qint64 number);
    // Each header declares the levels behind it. With `settledNotes`, the
    // headers' note lines that are one of them go in the same step: the
    // notes of count conflicts a merge left and the window settled.
    bool setCounts(const QList<QByteArray> &settledNotes = {});
    // The headers after the first are dropped (their identifier and count
    // lines; comments stay), so that all levels form one levelset.
    bool join();
    // The commands done, as steps that Undo takes back and Redo does again;
    // back at the file as it was read, the rewrite is unchanged.
    QUndoStack &history() { return *m_history; }
    bool canUndo() const;
    bool isChanged() const;
    bool undo();
    bool redo();

    // The file as the commands made it.
    bool write(QIODevice &device);
    // Both saves first make sure that the file is still the one read: the
    // same file under its name, as it was. When another program changed it
    // meanwhile nothing is written, and changedSinceRead() tells so.
    //
    // Writes it to a new file; a file of that name, whatever it is, is never replaced.
    bool saveAs(const QString &path);
    // Replaces the file that was read, whole or not at all, keeping the old
    // one as NAME.bak (or NAME.2.bak, NAME.3.bak... when that is taken),
    // which backupPath() names. A failure leaves the file as it was and no
    // backup. Given a symbolic link, the file it names is replaced, its
    // backup beside it; writtenPath() names it. The backup is recorded in
    // `backupsMade`; of the backups recorded there the newest few stay, and
    // removedBackups() names the older ones removed.
    bool saveInPlace(MadeFiles &backupsMade);
    // Where the backups that in-place saves made are recorded, in the program's data folder.
    static QString backupRecordIn(const QString &dataFolder);
    QString backupPath() const { return m_backupPath; }
    QStringList removedBackups() const { return m_removedBackups; }
    // A sentence for the message after an in-place save that removed older
    // backups ("Older backups removed, the 3 newest kept: ..."), or nothing.
    QString removedBackupsText() const;
    QString writtenPath() const { return m_target; }
    bool changedSinceRead() const { return m_changed; }

    // Takes in the levels and headers appended to the file since it was read
    // (by Export Level, say), behind the levels as the commands left them;
    // the commands done stay. False, taking nothing, when the file was
    // changed in any other way.
    bool readAppended();

    QString errorString() const { return m_error; }

    // The file an in-place save wrote, for a message: `path` as given, or the
    // file a link there names ("shared/levels.z80, which levels.z80 names").
    static QString writtenName(const QString &path, const QString &written);
    // Where a fixed copy of `path` goes by default: NAME-fixed.z80 beside it.
    static QString fixedName(const QString &path);

private:
    struct Item;
    struct Header;
    class RewriteStep;

    LevelsetRewrite();
    qint64 itemOf(qint64 number) const;
    int levelsetsBefore(std::size_t end) const;
    void indexRecords();
    bool checkNumber(qint64 number);
    bool moveItem(qint64 from, qint64 to);
    void relocate(qint64 from, qint64 to);
    void record(const QString &text, std::function<void()> redo, std::function<void()> undo);
    void recordHeaders(const QString &text, const std::vector<Header> &before, const std::vector<Header> &after);
    bool fail(const QString &error);
    // The notes that stand before `item` once the lines `settled` are
    // dropped: the entry they have now (-1 for the file's own), or a new
    // entry in m_replacedNotes; nothing when they cannot be read.
    std::optional<int> notesWithout(const Item &item, const QList<QByteArray> &settled);

    bool stillAsRead();

    QString m_path;
    QString m_target; // the file m_path names, through any links
    std::unique_ptr<QFile> m_file;
    FileAsRead m_asRead;
    std::vector<Item> m_itemsAsRead; // in the file's order, before any command
    bool m_changed = false;
    qint64 m_fileSize = 0;
    bool m_endsInLineEnd = true;
    QByteArray m_lineEnd;
    qint64 m_trailingOffset = 0; // where the lines after the last header or level begin
    std::vector<Item> m_items;
    std::vector<Header> m_headers;
    std::vector<TileGrid::Tiles> m_replacements;
    std::vector<QByteArray> m_replacedNotes;
    std::vector<qint64> m_records; // the item of each level, in order
    std::unique_ptr<QUndoStack> m_history;
    QString m_backupPath;
    QStringList m_removedBackups;
    QString m_error;
};

struct LevelsetRewrite::Opened {
    std::unique_ptr<LevelsetRewrite> rewrite; // none when refused or cancelled
    QString error;
    bool cancelled = false;
};

// A header or a level record, with the notes that stand before it: bytes
// [notesOffset, start) and [start, end) of the file that was read.
struct LevelsetRewrite::Item {
    qint64 notesOffset = 0;
    qint64 start = 0;
    qint64 end = 0;
    qint64 line = 0;     // the line of its first line, for reading a record
    int header = -1;     // for a header: its entry in m_headers
    int replaced = -1;   // for a replaced record: its tiles in m_replacements
    int notes = -1;      // for notes rewritten: what stands instead in m_replacedNotes
};

struct LevelsetRewrite::Header {
    qint64 countOffset = 0;
    qint64 countEnd = 0;
    qint64 countLineEnd = 0; // its lines after this are comments that stay when it is dropped
    bool countNeedsBlank = false;
    QByteArray count;        // the count to write instead, when set
    bool countSet = false;
    bool dropped = false;
};
