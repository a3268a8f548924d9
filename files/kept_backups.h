#pragma once

#include <QString>
#include <QStringList>

class MadeFiles;
class ReplacingFile;

// A file replaced with the one it replaces kept beside it, as TARGET.bak, or
// TARGET.2.bak, TARGET.3.bak... when that is taken (by anything at all).
// Backups do not pile up: each is recorded in the record of files made, and
// of the backups recorded there that are still as made, the newest `kept`
// stay and the older ones are removed. A file of such a name that this did
// not make (a copy made by hand, a backup changed since) is never removed,
// nor is the target itself. A failure leaves the target as it was and no
// backup.
class KeptBackups {
public:
    static constexpr int kept = 3;

    explicit KeptBackups(MadeFiles &made)
        : m_made(made)
    {
    }

    // Commits `file` as ReplacingFile::commit() does, the target first kept
    // as a backup; false with the reason in errorString().
    bool commit(ReplacingFile &file);

    QString errorString() const { return m_error; }
    QString backupPath() const { return m_backup; }
    QStringList removedBackups() const { return m_removed; }

private:
    void removeOlder();

    MadeFiles &m_made;
    QString m_target;
    QString m_error;
    QString m_backup;
    QStringList m_removed;
};
