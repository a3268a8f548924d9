#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// A program's record of files it made and may remove later (a levelset's
// older backups, the programs of an earlier split), kept in a file
// of the program's own. Each file is known by its whole path and by what it
// was when made: its device, inode, size and modification time. A file
// counts as made only while it is still that very file, unchanged: a copy
// put at its name by hand, a file written to since, a link, or anything
// that merely follows the same naming is never taken for it, and so is
// never removed.
//
// Losing the record, or a line of it (two programs saving at once), only
// keeps files that could have gone: nothing is removed on a guess.
class MadeFiles {
public:
    // Path -> what the file was when made ("DEVICE:INODE:SIZE:SECONDS:NANOSECONDS").
    using Entries = QMap<QString, QByteArray>;

    // The record kept at `recordPath`, read now; with no path, nothing is
    // kept and no file counts as made.
    explicit MadeFiles(const QString &recordPath);

    // Whether the program made the file at `path` and it is still as made.
    bool isMade(const QString &path) const;
    // Records the file now at `path` as made, or takes it out of the record.
    void add(const QString &path);
    void forget(const QString &path);
    // Writes the record whole, leaving out the files no longer as made.
    // False, with the reason in errorString(), when it cannot be written.
    bool save();
    QString errorString() const { return m_error; }

    Entries entries() const { return m_entries; }

    // The record's text and its reading: a line that cannot be read is left
    // out, so that a record cut short or written over by hand costs only its
    // own lines.
    static QByteArray text(const Entries &entries);
    static Entries read(const QByteArray &text);
    // What the file at `path` is now, as recorded; empty for anything but a regular file.
    static QByteArray signatureOf(const QString &path);
    // The spelling a file is recorded under: whole, its folder's links followed.
    static QString recordedPath(const QString &path);

    // A record larger than this is not read: it is no record of ours.
    static constexpr qint64 largestRecord = qint64(16) << 20;

private:
    QString m_recordPath;
    Entries m_entries;
    QString m_error;
};
