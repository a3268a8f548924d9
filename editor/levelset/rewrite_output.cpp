/*
 * Writes a rewritten levelset to a device, mixing byte ranges copied from the source file with new
 * bytes. Adjoining copied ranges are joined and only read from the source when new bytes are
 * written or finish runs. Trailing line ends of whatever is written are held back until more text
 * follows; finish writes them only when a final line end is asked for. The first failure is kept
 * in m_error.
 */
#include "levelset/rewrite_output.h"

#include "regular_file.h"

#include <QFile>

#include <algorithm>

RewriteOutput::RewriteOutput(QIODevice &device, QFile &source, qint64 sourceSize, bool sourceEndsInLineEnd)
    : m_device(device)
    , m_source(source)
    , m_sourceSize(sourceSize)
    , m_sourceEndsInLineEnd(sourceEndsInLineEnd)
{
}

bool RewriteOutput::copy(qint64 from, qint64 to)
{
    if (from >= to)
        return true;
    // A range that starts where the pending one ends extends it: copy(0, 10) then copy(10, 25) is
    // read as one range from 0 to 25.
    if (m_pendingTo == from) {
        m_pendingTo = to;
        return true;
    }
    if (!flushRange())
        return false;
    m_pendingFrom = from;
    m_pendingTo = to;
    return true;
}

bool RewriteOutput::write(const QByteArray &bytes)
{
    return flushRange() && put(bytes);
}

bool RewriteOutput::endsInLineEnd() const
{
    // A pending range that stops before the source's end counts as ending in a line end; one
    // reaching the end follows what the source ends in.
    if (m_pendingFrom >= 0)
        return m_pendingTo < m_sourceSize || m_sourceEndsInLineEnd;
    return m_lastByte == '\n' || m_lastByte == '\r';
}

bool RewriteOutput::flushRange()
{
    qint64 from = m_pendingFrom;
    const qint64 to = m_pendingTo;
    // Cleared before reading, so a failure does not leave the range to be written again.
    m_pendingFrom = m_pendingTo = -1;
    if (from < 0)
        return true;
    if (!m_source.seek(from))
        return fail(m_source.errorString());
    while (from < to) {
        // At most 1 << 20 bytes, 1 MiB, are read at a time.
        const QByteArray block = m_source.read(std::min<qint64>(to - from, 1 << 20));
        if (block.isEmpty())
            return fail(m_source.error() != QFileDevice::NoError ? m_source.errorString()
                                                                 : QStringLiteral("the file became shorter while it was read"));
        if (!put(block))
            return false;
        from += block.size();
    }
    return true;
}

bool RewriteOutput::finish(bool finalLineEnd)
{
    if (!flushRange())
        return false;
    // Without finalLineEnd the held line ends are dropped, so the output ends in the last byte
    // that is not a line end.
    if (finalLineEnd && !writeAll(m_heldBack))
        return false;
    m_heldBack.clear();
    return true;
}

bool RewriteOutput::put(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    qsizetype keep = bytes.size();
    // "ab\r\n" writes what was held and "ab", then holds "\r\n".
    while (keep > 0 && (bytes[keep - 1] == '\n' || bytes[keep - 1] == '\r'))
        --keep;
    // Line ends only: they join those held back.
    if (keep == 0) {
        m_heldBack += bytes;
    } else {
        if (!writeAll(m_heldBack) || !writeAll(bytes.left(keep)))
            return false;
        m_heldBack = bytes.mid(keep);
    }
    m_lastByte = bytes.back();
    return true;
}

bool RewriteOutput::writeAll(const QByteArray &bytes)
{
    qint64 at = 0;
    while (at < bytes.size()) {
        const qint64 written = m_device.write(bytes.constData() + at, bytes.size() - at);
        // A partial write goes on from where it stopped; zero or a negative count is taken as
        // failure.
        if (written <= 0)
            return fail(RegularFile::writeFailure(m_device, bytes.size() - at));
        at += written;
    }
    return true;
}

bool RewriteOutput::fail(const QString &error)
{
    // A failure without a message of its own still gets one.
    m_error = error.isEmpty() ? QStringLiteral("it could not be written") : error;
    return false;
}
