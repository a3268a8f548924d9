/*
 * Holds written bytes until 64 KiB gather, then passes them to write(2), looping over partial
 * writes; the first failure is kept, stops every later write, and becomes the phrase that finish()
 * reports.
 */
#include "descriptor_writer.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr qsizetype blockSize = 1 << 16;

QString reasonOf(int error)
{
    // Running out of quota and running out of space both read as a full disk to the user.
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("the disk is full");
    if (error == EFBIG)
        return QStringLiteral("the file would be larger than this system allows");
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

DescriptorWriter::DescriptorWriter(int descriptor)
    : m_descriptor(descriptor)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

DescriptorWriter::~DescriptorWriter() = default;

bool DescriptorWriter::finish()
{
    return writeHeld() && !failed();
}

qint64 DescriptorWriter::writeData(const char *data, qint64 size)
{
    if (failed())
        return -1;
    m_held.append(data, size);
    if (m_held.size() >= blockSize && !writeHeld())
        return -1;
    return size;
}

bool DescriptorWriter::writeHeld()
{
    for (qsizetype done = 0; !failed() && done < m_held.size();) {
        const ssize_t wrote = ::write(m_descriptor, m_held.constData() + done, static_cast<size_t>(m_held.size() - done));
        // An interrupted call wrote nothing and is retried; a zero count is taken as a failure, so
        // the loop cannot spin on it.
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            m_failure = reasonOf(errno);
        else if (wrote == 0)
            m_failure = QStringLiteral("the file takes no more");
        else
            done += wrote;
    }
    // Held bytes are dropped on failure as well, since nothing may be written after it.
    m_held.clear();
    if (failed())
        setErrorString(m_failure);
    return !failed();
}
