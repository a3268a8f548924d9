#pragma once

#include <QStringList>
#include <QTemporaryFile>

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
    // Once committed: the identity of the file that took the target's name,
    // "DEVICE:INODE" as `stat -c %d:%i` prints it.
    QString identity() const { return m_identity; }

    QString target() const { return m_target; }

private:
    QString m_target;
    QString m_identity;
};
