/*
 * isSameFile first asks the file system whether both paths reach one existing file, and only when
 * that fails compares their absolute, weakly canonical spellings, which resolve links and dot
 * parts for whatever exists and keep the rest as written. FileIdentity takes device and inode from
 * an open descriptor through fstat.
 */
#include "same_file.h"

#include <QFile>

#include <filesystem>
#include <system_error>
#include <sys/stat.h>

namespace {

std::filesystem::path fileSystemPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

bool isSameFile(const QString &first, const QString &second)
{
    std::error_code error;
    const std::filesystem::path a = fileSystemPath(first);
    const std::filesystem::path b = fileSystemPath(second);
    // A path that does not exist makes this answer false with an error set; the calls below
    // overwrite that error.
    if (std::filesystem::equivalent(a, b, error))
        return true;
    const std::filesystem::path canonicalA = std::filesystem::weakly_canonical(std::filesystem::absolute(a, error), error);
    if (error)
        return false;
    const std::filesystem::path canonicalB = std::filesystem::weakly_canonical(std::filesystem::absolute(b, error), error);
    return !error && canonicalA == canonicalB;
}

std::optional<FileIdentity> FileIdentity::of(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

QString FileIdentity::text() const
{
    return QStringLiteral("%1:%2").arg(QString::number(device), QString::number(inode));
}
