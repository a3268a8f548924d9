/*
 * Writes into a QTemporaryFile named TARGET.XXXXXX beside the target, then gives it the target's
 * name: commit() renames over whatever is there, commitAsNew() makes a hard link that is refused
 * when the name is taken. Both read device and inode from the open handle before closing, so
 * identity() names the file written. Each turns autoremoval off only once the target holds the
 * file, so after a failed commit the temporary file is still removed.
 */
#include "replacing_file.h"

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
    // Unbuffered, so each write reaches the file at once and a failure shows in write()'s own
    // answer, not at close.
    return QTemporaryFile::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

bool ReplacingFile::commitAsNew()
{
    // Read before close(), after which the handle is gone.
    const std::optional<FileIdentity> identity = FileIdentity::of(handle());
    close();
    // Any error the file holds by now, from a failed write or the close, stops the commit.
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
    // After the link both names lead to one file; dropping the temporary name leaves it under the
    // target alone.
    QFile::remove(fileName());
    setAutoRemove(false);
    if (identity)
        m_identity = identity->text();
    return true;
}

bool ReplacingFile::commit()
{
    // An existing target keeps its permissions; a new one is readable by all and writable by the
    // owner only.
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
    // The temporary name no longer exists after the rename, so nothing is to be removed.
    setAutoRemove(false);
    if (identity)
        m_identity = identity->text();
    return true;
}
