#pragma once

#include <QString>

#include <memory>
#include <string_view>

class QIODevice;

// Splits what a device gives into lines ended by CR LF, LF or CR alone,
// reading large blocks and finding line ends with memchr; each line is
// looked at in place in the buffer and knows where it lies in the file.
class LevelsetLines {
public:
    // A line far longer than any line of a levelset; such a line is refused
    // at once, which keeps any file, a one-line 20 GB file too, quick to answer.
    static constexpr qint64 longestLine = 1 << 16;

    enum class Status { Line, End, TooLong, ReadError };

    struct Line {
        std::string_view text; // without its line end
        qint64 offset = 0;     // where it starts in the file
        qint64 end = 0;        // just past its line end
        bool ended = false;    // it has a line end: the file's last line may not
    };

    static constexpr qint64 defaultBlockSize = 1 << 18;

    // Reads `device` from its current place, which is `offset` in the file,
    // up to `limit` (the file's end when negative), `blockSize` bytes at a time.
    explicit LevelsetLines(QIODevice &device, qint64 offset = 0, qint64 limit = -1, qint64 blockSize = defaultBlockSize);
    ~LevelsetLines();
    LevelsetLines(const LevelsetLines &) = delete;
    LevelsetLines &operator=(const LevelsetLines &) = delete;

    Status next(Line &line);

    // What is read and not yet taken as lines: a caller that knows the
    // lines ahead may look at them here and skip() past them whole.
    std::string_view buffered() const { return {m_buffer.get() + m_start, m_end - m_start}; }
    // Takes `bytes` of buffered() as read; they end in a line end.
    void skip(std::size_t bytes) { m_start += bytes; }

    // Where in the file the next line starts.
    qint64 offset() const { return m_bufferOffset + static_cast<qint64>(m_start); }
    QString errorString() const;

private:
    void take(Line &line, std::size_t lineEnd, std::size_t after);
    bool readMore();

    QIODevice &m_device;
    const std::size_t m_capacity;
    std::unique_ptr<char[]> m_buffer;
    const qint64 m_limit;
    qint64 m_bufferOffset; // where in the file the buffer's first byte lies
    std::size_t m_start = 0;
    std::size_t m_end = 0;
    std::size_t m_nextLineFeed = 0; // the next LF at or after m_start, or m_end when there is none
    bool m_lineFeedKnown = false;
    bool m_atEnd = false;
};
