#include "kept_backups.h"

#include "made_files.h"
#include "replacing_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>

bool KeptBackups::commit(ReplacingFile &file)
{
    m_target = file.target();
    m_error.clear();
    m_removed.clear();
    // The old file keeps a second name: the backup, made without copying a byte.
    QString backup;
    for (int number = 1; backup.isEmpty(); ++number) {
        const QString candidate = number == 1 ? m_target + QStringLiteral(".bak")
                                              : QStringLiteral("%1.%2.bak").arg(m_target).arg(number);
        if (::link(QFile::encodeName(m_target).constData(), QFile::encodeName(candidate).constData()) == 0)
            backup = candidate;
        else if (errno != EEXIST) {
            m_error = QStringLiteral("cannot keep the old file as %1: %2")
                          .arg(candidate, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
    }
    if (!file.commit()) {
        m_error = file.errorString();
        QFile::remove(backup);
        return false;
    }
    m_backup = backup;
    m_made.add(backup);
    removeOlder();
    // A record that cannot be written only keeps backups that could have gone.
    m_made.save();
    return true;
}

namespace {

// A backup of `target` as KeptBackups names one: its number, 1 for TARGET.bak.
std::optional<int> backupNumber(const QString &name, const QString &target)
{
    // The target is never one of its own backups, whatever its name.
    if (name.size() < target.size() + 4 || !name.startsWith(target) || !name.endsWith(QLatin1String(".bak")))
        return std::nullopt;
    const QStringView middle = QStringView(name).mid(target.size(), name.size() - target.size() - 4);
    if (middle.isEmpty())
        return 1;
    const QStringView digits = middle.mid(1);
    if (middle.front() != u'.' || digits.isEmpty() || digits.size() > 9 || digits.front() == u'0'
        || !std::all_of(digits.begin(), digits.end(), [](QChar digit) { return digit >= u'0' && digit <= u'9'; }))
        return std::nullopt;
    const int number = digits.toInt();
    return number >= 2 ? std::optional<int>(number) : std::nullopt;
}

} // namespace

// Newest first by when what each holds was written, then by when it became
// a backup (linking changes a file's status time), then by its number.
void KeptBackups::removeOlder()
{
    const QFileInfo target(m_target);
    struct Backup {
        QFileInfo file;
        int number;
    };
    std::vector<Backup> backups;
    for (const QFileInfo &file : target.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const std::optional<int> number = backupNumber(file.fileName(), target.fileName());
        if (number && file.absoluteFilePath() != QFileInfo(m_backup).absoluteFilePath()
            && m_made.isMade(file.absoluteFilePath()))
            backups.push_back({file, *number});
    }
    std::sort(backups.begin(), backups.end(), [](const Backup &one, const Backup &other) {
        if (one.file.lastModified() != other.file.lastModified())
            return one.file.lastModified() > other.file.lastModified();
        if (one.file.metadataChangeTime() != other.file.metadataChangeTime())
            return one.file.metadataChangeTime() > other.file.metadataChangeTime();
        return one.number > other.number;
    });
    // The backup just made is the newest of all.
    for (std::size_t older = kept - 1; older < backups.size(); ++older)
        if (QFile::remove(backups[older].file.absoluteFilePath())) {
            m_made.forget(backups[older].file.absoluteFilePath());
            // Named as the target was given: a relative name stays relative.
            m_removed << m_target + backups[older].file.fileName().mid(target.fileName().size());
        }
}
