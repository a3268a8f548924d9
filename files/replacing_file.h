#pragma once

#include <QStringList>
#include <QTemporaryFile>

class MadeFiles;

// A file written without a name of its own (or under a temporary one where
// the file system cannot do that) in its target's folder, that takes
// the target's name only when it is committed complete. Until then, and
// after any failure, a file of the target's name stays as it was; the
// temporary file is removed unless committed.
class ReplacingFile : public QTemporaryFile {
public:
    explicit ReplacingFile(const QString &target);

    // Creates the temporary file for unbuffered writing.
    bool openForWriting();
    // Closes the file and renames it over the target, which keeps its
    // permissions. The rename is atomic: readers see the old file or the new.
    // errorString() tells why it failed.
    bool commit();
    // Closes the file and gives it the target's name only where nothing has
    // that name: a file that is there, however it came, is never replaced.
    bool commitAsNew();
    // Commits as commit() does, the target first kept under a second name,
    // TARGET.bak, or TARGET.2.bak, TARGET.3.bak... when that is taken (by
    // anything at all), which backupPath() names. A failure leaves the
    // target as it was and no backup. Backups do not pile up: the backup is
    // recorded in `backupsMade`, and of the backups recorded there that are
    // still as made, the newest `backupsKept` stay and the older ones are
    // removed, which removedBackups() names. A file of such a name that
    // this did not make (a copy made by hand, a backup changed since) is
    // never removed, nor is the target itself.
    bool commitKeepingBackup(MadeFiles &backupsMade);
    static constexpr int backupsKept = 3;
    QString backupPath() const { return m_backup; }
    QStringList removedBackups() const { return m_removedBackups; }
    // Once committed: the identity of the file that took the target's name,
    // "DEVICE:INODE" as `stat -c %d:%i` prints it.
    QString identity() const { return m_identity; }

private:
    QString m_target;
    QString m_identity;
    void removeOldBackups(MadeFiles &backupsMade);

    QString m_backup;
    QStringList m_removedBackups;
};
