#include "replacing_file.h"

#include <QFileInfo>

#include <filesystem>
#include <sys/stat.h>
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

bool ReplacingFile::commit()
{
    const QFile::Permissions permissions = QFileInfo::exists(m_target)
        ? QFile::permissions(m_target)
        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    struct stat status {};
    const bool known = ::fstat(handle(), &status) == 0;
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
    if (known)
        m_identity = QStringLiteral("%1:%2").arg(QString::number(status.st_dev), QString::number(status.st_ino));
    return true;
}
