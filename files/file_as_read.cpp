/*
 * Records a file's stamp and the SHA-256 of its bytes up to the stamped size, then compares both
 * against a descriptor to tell whether the file still is, or still begins with, what was read.
 */
#include "file_as_read.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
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
        // pread at an explicit offset leaves the descriptor's own position where the caller had
        // it; at most 1 MiB is asked for at a time.
        const ssize_t read = ::pread(descriptor, block.data(), static_cast<size_t>(std::min<qint64>(block.size(), size - at)),
                                     static_cast<off_t>(at));
        if (read < 0 && errno == EINTR)
            continue;
        // Reaching the end before `size` bytes means the file shrank, so no digest is given.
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
    const std::optional<FileStamp> stamp = FileStamp::of(descriptor);
    if (!stamp)
        return std::nullopt;
    FileAsRead read(*stamp);
    const std::optional<QByteArray> digest = digestOf(descriptor, stamp->size());
    if (!digest)
        return std::nullopt;
    read.m_digest = *digest;
    return read;
}

std::optional<QString> FileAsRead::changeAt(const QString &path, int descriptor) const
{
    if (const std::optional<QString> change = m_stamp.changeAt(path, descriptor))
        return change;
    // The cheap stamp check comes first; rereading the bytes catches an in-place rewrite that kept
    // the size and modification time.
    if (digestOf(descriptor, m_stamp.size()) != m_digest)
        return QStringLiteral("it was changed since it was read");
    return std::nullopt;
}

bool FileAsRead::isBeginningOf(int descriptor) const
{
    const std::optional<FileStamp> now = FileStamp::of(descriptor);
    // Appended bytes are allowed: after reading 100 bytes, a file now 150 long whose first 100
    // hash the same still counts.
    return now && now->identity() == m_stamp.identity() && now->size() >= m_stamp.size()
        && digestOf(descriptor, m_stamp.size()) == m_digest;
}
