#include "replacing_file.h"

#include "made_files.h"
#include "same_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unistd.h>
#include <system_error>

ReplacingFile::ReplacingFile(const QString &target)
    : QTemporaryFile(target + QStringLiteral(".XXXXXX"))
    , m_target(target)
{
}

bool ReplacingFile::openForWriting()
{
    return QTemporaryFile::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

bool ReplacingFile::commitAsNew()
{
    const std::optional<FileIdentity> identity = FileIdentity::of(handle());
    close();
    if (error() != QFileDevice::NoError)
        return false;
    setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup
                   | QFile::ReadOther);
    // A second name made by link() is refused when the target exists; the temporary one then goes.
    if (::link(QFile::encodeName(fileName()).constData(), QFile::encodeName(m_target).constData()) != 0) {
        setErrorString(errno == EEXIST ? QStringLiteral("a file of that name exists already")
                                       : QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    QFile::remove(fileName());
    setAutoRemove(false);
    if (identity)
        m_identity = identity->text();
    return true;
}

bool ReplacingFile::commit()
{
    const QFile::Permissions permissions = QFileInfo::exists(m_target)
        ? QFile::permissions(m_target)
        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    const std::optional<FileIdentity> identity = FileIdentity::of(handle());
    close();
    if (error() != QFileDevice::NoError)
        return false;
    setPermissions(permissions);
    // No sync to disk first: the listing is made again by the next build,
    // and the rename alone keeps readers from a half-written one.
    std::error_code renamed;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(fileName()).toStdString()),
                            std::filesystem::path(QFile::encodeName(m_target).toStdString()), renamed);
    if (renamed) {
        setErrorString(QString::fromStdString(renamed.message()));
        return false;
    }
    setAutoRemove(false);
    if (identity)
        m_identity = identity->text();
    return true;
}

bool ReplacingFile::commitKeepingBackup(MadeFiles &backupsMade)
{
    // The old file keeps a second name: the backup, made without copying a byte.
    QString backup;
    for (int number = 1; backup.isEmpty(); ++number) {
        const QString candidate = number == 1 ? m_target + QStringLiteral(".bak")
                                              : QStringLiteral("%1.%2.bak").arg(m_target).arg(number);
        if (::link(QFile::encodeName(m_target).constData(), QFile::encodeName(candidate).constData()) == 0)
            backup = candidate;
        else if (errno != EEXIST) {
            setErrorString(QStringLiteral("cannot keep the old file as %1: %2")
                               .arg(candidate, QString::fromLocal8Bit(std::strerror(errno))));
            return false;
        }
    }
    if (!commit()) {
        QFile::remove(backup);
        return false;
    }
    m_backup = backup;
    backupsMade.add(backup);
    removeOldBackups(backupsMade);
    // A record that cannot be written only keeps backups that could have gone.
    backupsMade.save();
    return true;
}

namespace {

// A backup of `target` as commitKeepingBackup() names one: its number, 1 for TARGET.bak.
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
void ReplacingFile::removeOldBackups(MadeFiles &backupsMade)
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
            && backupsMade.isMade(file.absoluteFilePath()))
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
    for (std::size_t older = backupsKept - 1; older < backups.size(); ++older)
        if (QFile::remove(backups[older].file.absoluteFilePath())) {
            backupsMade.forget(backups[older].file.absoluteFilePath());
            // Named as the target was given: a relative name stays relative.
            m_removedBackups << m_target + backups[older].file.fileName().mid(target.fileName().size());
        }
}
