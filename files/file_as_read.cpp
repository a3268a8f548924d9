#include "file_as_read.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The digest of the first `size` bytes behind `descriptor`, read with a
// place of their own; nothing when fewer can be read.
std::optional<QByteArray> digestOf(int descriptor, qint64 size)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(1 << 20, Qt::Uninitialized);
    qint64 at = 0;
    while (at < size) {
        const ssize_t read = ::pread(descriptor, block.data(), static_cast<size_t>(std::min<qint64>(block.size(), size - at)),
                                     static_cast<off_t>(at));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return std::nullopt;
        hash.addData(QByteArrayView(block.constData(), read));
        at += read;
    }
    return hash.result();
}

} // namespace

std::optional<FileAsRead> FileAsRead::take(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    FileAsRead read;
    read.m_identity = {status.st_dev, status.st_ino};
    read.m_size = status.st_size;
    read.m_modifiedSeconds = status.st_mtim.tv_sec;
    read.m_modifiedNanoseconds = status.st_mtim.tv_nsec;
    const std::optional<QByteArray> digest = digestOf(descriptor, read.m_size);
    if (!digest)
        return std::nullopt;
    read.m_digest = *digest;
    return read;
}

std::optional<QString> FileAsRead::changeAt(const QString &path, int descriptor) const
{
    struct stat named {};
    if (::stat(QFile::encodeName(path).constData(), &named) != 0)
        return QStringLiteral("it is gone since it was read");
    if (FileIdentity{named.st_dev, named.st_ino} != m_identity)
        return QStringLiteral("another file took its name since it was read");
    struct stat open {};
    if (::fstat(descriptor, &open) != 0 || FileIdentity{open.st_dev, open.st_ino} != m_identity)
        return QStringLiteral("it cannot be told apart from another file");
    if (open.st_size != m_size || open.st_mtim.tv_sec != m_modifiedSeconds || open.st_mtim.tv_nsec != m_modifiedNanoseconds
        || digestOf(descriptor, m_size) != m_digest)
        return QStringLiteral("it was changed since it was read");
    return std::nullopt;
}

bool FileAsRead::isBeginningOf(int descriptor) const
{
    struct stat open {};
    return ::fstat(descriptor, &open) == 0 && FileIdentity{open.st_dev, open.st_ino} == m_identity
        && open.st_size >= m_size && digestOf(descriptor, m_size) == m_digest;
}
