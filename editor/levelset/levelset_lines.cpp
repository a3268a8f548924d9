#include "levelset/levelset_lines.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

LevelsetLines::LevelsetLines(QIODevice &device, qint64 offset, qint64 limit, qint64 blockSize)
    : m_device(device)
    , m_capacity(std::size_t(longestLine) + std::size_t(blockSize))
    , m_buffer(std::make_unique_for_overwrite<char[]>(m_capacity))
    , m_limit(limit)
    , m_bufferOffset(offset)
{
}

LevelsetLines::~LevelsetLines() = default;

QString LevelsetLines::errorString() const
{
    return m_device.errorString();
}

LevelsetLines::Status LevelsetLines::next(Line &line)
{
    for (;;) {
        const char *buffer = m_buffer.get();
        // The next LF is looked for once and kept: in a file with CR line
        // ends alone there is none, and the whole block is searched only once.
        if (!m_lineFeedKnown || m_nextLineFeed < m_start) {
            const void *found = std::memchr(buffer + m_start, '\n', m_end - m_start);
            m_nextLineFeed = found ? static_cast<std::size_t>(static_cast<const char *>(found) - buffer) : m_end;
            m_lineFeedKnown = true;
        }
        // A CR before it ends a line of its own, unless it is the CR of a CR LF.
        std::size_t lineEnd = m_nextLineFeed;
        const void *carriageReturn = std::memchr(buffer + m_start, '\r', m_nextLineFeed - m_start);
        if (carriageReturn)
            lineEnd = static_cast<std::size_t>(static_cast<const char *>(carriageReturn) - buffer);
        if (lineEnd - m_start > std::size_t(longestLine))
            return Status::TooLong;

        if (lineEnd < m_end) {
            std::size_t after = lineEnd + 1;
            if (buffer[lineEnd] == '\r') {
                // Whether an LF follows is known only once the byte after the CR is read.
                if (after == m_end && !m_atEnd) {
                    if (!readMore())
                        return Status::ReadError;
                    continue;
                }
                if (after < m_end && buffer[after] == '\n')
                    ++after;
            }
            take(line, lineEnd, after);
            return Status::Line;
        }
        if (m_atEnd) {
            if (m_start == m_end)
                return Status::End;
            take(line, m_end, m_end);
            return Status::Line;
        }
        if (!readMore())
            return Status::ReadError;
    }
}

// The line from the next start to `lineEnd`, its line end running to `after`.
void LevelsetLines::take(Line &line, std::size_t lineEnd, std::size_t after)
{
    line.text = std::string_view(m_buffer.get() + m_start, lineEnd - m_start);
    line.offset = m_bufferOffset + static_cast<qint64>(m_start);
    line.end = m_bufferOffset + static_cast<qint64>(after);
    line.ended = after > lineEnd;
    m_start = after;
}

bool LevelsetLines::readMore()
{
    // The unfinished line moves to the front; it is at most longestLine long.
    const std::size_t kept = m_end - m_start;
    std::memmove(m_buffer.get(), m_buffer.get() + m_start, kept);
    m_bufferOffset += static_cast<qint64>(m_start);
    m_start = 0;
    m_end = kept;
    // No LF was in the data kept; the next may lie in what comes.
    m_lineFeedKnown = false;
    qint64 wanted = static_cast<qint64>(m_capacity - m_end);
    if (m_limit >= 0)
        wanted = std::min(wanted, m_limit - (m_bufferOffset + static_cast<qint64>(m_end)));
    const qint64 got = wanted > 0 ? m_device.read(m_buffer.get() + m_end, wanted) : 0;
    if (got < 0)
        return false;
    m_atEnd = got == 0;
    m_end += static_cast<std::size_t>(got);
    return true;
}
