/*
 * Captures a file's device and inode, size and nanosecond modification time from stat data, and
 * compares a stamp with what a path and a descriptor show now.
 */
#include "file_stamp.h"

#include <QFile>

#include <sys/stat.h>

FileStamp FileStamp::fromStatus(const struct stat &status)
{
    FileStamp stamp;
    stamp.m_identity = {status.st_dev, status.st_ino};
    stamp.m_size = status.st_size;
    stamp.m_modifiedSeconds = status.st_mtim.tv_sec;
    stamp.m_modifiedNanoseconds = status.st_mtim.tv_nsec;
    return stamp;
}

std::optional<FileStamp> FileStamp::of(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    return fromStatus(status);
}

std::optional<FileStamp> FileStamp::at(const QString &path)
{
    struct stat status {};
    // lstat stamps a symbolic link itself rather than what it points to.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return fromStatus(status);
}

std::optional<QString> FileStamp::changeAt(const QString &path, int descriptor) const
{
    struct stat named {};
    // Here stat follows links, so the name is judged by the file it reaches.
    if (::stat(QFile::encodeName(path).constData(), &named) != 0)
        return QStringLiteral("it is gone since it was read");
    if (FileIdentity{named.st_dev, named.st_ino} != m_identity)
        return QStringLiteral("another file took its name since it was read");
    const std::optional<FileStamp> open = of(descriptor);
    // The descriptor must still be the stamped file before its size and time mean anything.
    if (!open || open->m_identity != m_identity)
        return QStringLiteral("it cannot be told apart from another file");
    if (*open != *this)
        return QStringLiteral("it was changed since it was read");
    return std::nullopt;
}
