#include "listing/listing_encoding.h"

#include "regular_file.h"

#include <QFileDevice>
#include <QIODevice>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr char header[] = ".db \"text\"\r\n .db $FF\r\n";
constexpr char padLine[] = " .db \" \"\r\n";
constexpr char trailer[] = " .db \"EOF\"\r\n .db 0,0,$FF\r\n.end";
constexpr std::size_t padLineSize = sizeof padLine - 1;
constexpr std::size_t longestCharacterLine = sizeof " .db  255 \r\n" - 1;
constexpr int lineWidth = 24;


// The line of each byte value, " .db  65 \r\n", in 16 bytes so that a copy
// of fixed size is always safe; the last byte tells how many of them belong
// to the listing.
struct alignas(16) CharacterLine {
    std::array<char, 16> bytes{};
    std::size_t size() const { return static_cast<std::size_t>(bytes[15]); }
};

constexpr std::array<CharacterLine, 256> characterLines = [] {
    std::array<CharacterLine, 256> table{};
    for (int value = 0; value < 256; ++value) {
        std::array<char, 16> &line = table[static_cast<std::size_t>(value)].bytes;
        std::size_t size = 0;
        for (const char character : std::string_view(" .db  "))
            line[size++] = character;
        if (value >= 100)
            line[size++] = static_cast<char>('0' + value / 100);
        if (value >= 10)
            line[size++] = static_cast<char>('0' + value / 10 % 10);
        line[size++] = static_cast<char>('0' + value % 10);
        for (const char character : std::string_view(" \r\n"))
            line[size++] = character;
        line[15] = static_cast<char>(size);
    }
    return table;
}();

// Collects listing bytes and hands them to the device in large writes. After
// a failed write it keeps nothing and writes nothing more.
class ListingOutput {
public:
    explicit ListingOutput(QIODevice &device)
        : m_device(device)
        , m_buffer(std::make_unique_for_overwrite<char[]>(capacity + slack))
    {
    }

    bool failed() const { return !m_cause.isEmpty(); }
    QString cause() const { return m_cause; }

    void append(const char *bytes, std::size_t size)
    {
        while (size > 0 && !failed()) {
            const std::size_t part = std::min(size, capacity - m_used);
            std::memcpy(m_buffer.get() + m_used, bytes, part);
            m_used += part;
            bytes += part;
            size -= part;
            if (m_used == capacity)
                flush();
        }
    }

    // Appends the lines of bytes from `from` on, up to `end` or the first
    // byte that `stops` names, and at most as many as surely fit before the
    // buffer is full. Answers where it stopped. This is the loop nearly
    // every byte takes: no line end and no full buffer to look out for
    // within it.
    const unsigned char *appendCharacterLines(const unsigned char *from, const unsigned char *end,
                                              const std::array<bool, 256> &stops)
    {
        if (capacity - m_used < longestCharacterLine) {
            flush();
            if (failed())
                return from;
        }
        const std::size_t fit = (capacity - m_used) / longestCharacterLine;
        const unsigned char *last = from + std::min<std::size_t>(static_cast<std::size_t>(end - from), fit);
        char *out = m_buffer.get() + m_used;
        for (; from < last && !stops[*from]; ++from) {
            // The slack behind the buffer takes the fixed-size copy.
            const CharacterLine &line = characterLines[*from];
            std::memcpy(out, line.bytes.data(), line.bytes.size());
            out += line.size();
        }
        m_used = static_cast<std::size_t>(out - m_buffer.get());
        return from;
    }

    void appendPadLines(std::uint64_t count)
    {
        static const std::string block = [] {
            std::string lines;
            for (int i = 0; i < lineWidth; ++i)
                lines += padLine;
            return lines;
        }();
        while (count > 0 && !failed()) {
            const std::uint64_t part = std::min<std::uint64_t>(count, lineWidth);
            append(block.data(), part * padLineSize);
            count -= part;
        }
    }

    void flush()
    {
        const std::size_t used = std::exchange(m_used, 0);
        if (!failed())
            writeAll(m_buffer.get(), static_cast<qint64>(used));
    }

private:
    static constexpr std::size_t capacity = 1 << 20;
    static constexpr std::size_t slack = 16;

    // A short write is retried with the rest, so that a full disk reports its
    // own reason instead of an unexplained short count.
    void writeAll(const char *bytes, qint64 size)
    {
        while (size > 0) {
            const qint64 written = m_device.write(bytes, size);
            if (written <= 0) {
                m_cause = RegularFile::writeFailure(m_device, size);
                return;
            }
            bytes += written;
            size -= written;
        }
    }

    QIODevice &m_device;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
    QString m_cause;
};

// Counts the lines a listing's body would hold instead of writing them: each
// defines one program byte. It stops once the count passes `limit`.
class ProgramCount {
public:
    explicit ProgramCount(qint64 limit)
        : m_limit(static_cast<std::uint64_t>(std::max<qint64>(limit, 0)))
    {
    }

    bool failed() const { return m_lines > m_limit; }
    std::uint64_t lines() const { return m_lines; }

    const unsigned char *appendCharacterLines(const unsigned char *from, const unsigned char *end,
                                              const std::array<bool, 256> &stops)
    {
        const unsigned char *at = from;
        while (at < end && !stops[*at])
            ++at;
        m_lines += static_cast<std::uint64_t>(at - from);
        return at;
    }

    void appendPadLines(std::uint64_t count) { m_lines += count; }

private:
    const std::uint64_t m_limit;
    std::uint64_t m_lines = 0;
};

// The byte loop: one listing line per byte, each CR ending a text line, and
// with LF line ends on, each LF that does not follow a CR as well. A CR
// takes the byte after it, so that the LF of a CR LF is no line end of its
// own. With `countLfOnly`, the LFs that end no line of the listing are
// counted where they stand, as the line ends an editor takes them for: the
// loop stops at them as at a line end, once a line, never once a byte.
template <class Output>
class ListingBody {
public:
    ListingBody(Output &output, bool lineSplit, bool lfLineEnds, bool countLfOnly = false)
        : m_output(output)
        , m_lineSplit(lineSplit)
    {
        m_endsLine['\r'] = true;
        m_endsLine['\n'] = lfLineEnds;
        m_stops = m_endsLine;
        m_stops['\n'] = lfLineEnds || countLfOnly;
    }

    void take(const unsigned char *bytes, std::size_t size)
    {
        const unsigned char *at = bytes;
        const unsigned char *const end = bytes + size;
        while (at < end && !m_output.failed()) {
            if (m_skipNext) {
                m_skipNext = false; // the byte after a CR is not part of the text
                ++at;
                continue;
            }
            at = appendCharacters(at, end, m_stops);
            if (at == end || !m_stops[*at])
                continue;
            if (m_endsLine[*at]) {
                WordWrap();
                m_skipNext = *at == '\r';
                ++at;
            } else {
                if (m_lfOnly.count++ == 0)
                    m_lfOnly.first = m_line;
                at = appendCharacters(at, at + 1, m_endsLine);
            }
            ++m_line;
        }
    }

    // The last text line is padded with one blank line per character it holds.
    void finish() { m_output.appendPadLines(m_length); }

    // With `countLfOnly`: the lines that LF alone ended.
    LfOnlyLines lfOnlyLines() const { return m_lfOnly; }

private:
    const unsigned char *appendCharacters(const unsigned char *from, const unsigned char *end,
                                          const std::array<bool, 256> &stops)
    {
        const unsigned char *stopped = m_output.appendCharacterLines(from, end, stops);
        m_length += static_cast<std::uint64_t>(stopped - from);
        return stopped;
    }

    // Ends the current text line.
    void WordWrap()
    {
        if (m_lineSplit)
            m_output.appendPadLines(lineWidth - m_length % lineWidth);
        m_length = 0;
    }

    Output &m_output;
    const bool m_lineSplit;
    std::array<bool, 256> m_endsLine{};
    std::array<bool, 256> m_stops{};
    std::uint64_t m_length = 0;
    bool m_skipNext = false;
    LfOnlyLines m_lfOnly;
    qint64 m_line = 1;
};

} // namespace

ProgramSize programSize(QIODevice &input, const ListingEncoding &encoding, qint64 limit)
{
    ProgramCount count(limit - framingProgramBytes);
    ListingBody body(count, encoding.lineSplit, encoding.lfLineEnds);
    auto chunk = std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(encoding.readSize));
    while (!count.failed()) {
        const qint64 got = input.read(reinterpret_cast<char *>(chunk.get()), encoding.readSize);
        if (got < 0)
            return {0, false, input.errorString()};
        if (got == 0)
            break;
        body.take(chunk.get(), static_cast<std::size_t>(got));
    }
    if (!count.failed())
        body.finish();
    const qint64 bytes = static_cast<qint64>(std::min<std::uint64_t>(count.lines(), INT64_MAX - framingProgramBytes))
        + framingProgramBytes;
    return {bytes, bytes > limit, QString()};
}

ListingResult encodeListing(QIODevice &input, qint64 inputSize, QIODevice &listing, const ListingEncoding &encoding)
{
    ListingOutput output(listing);
    output.append(header, sizeof header - 1);

    ListingBody body(output, encoding.lineSplit, encoding.lfLineEnds, !encoding.lfLineEnds);
    bool sawCr = false;
    bool sawLf = false;
    auto chunk = std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(encoding.readSize));
    // Read to the end whatever the size said: a file whose size reads 0 may
    // hold bytes (files of /proc, some network file systems).
    qint64 done = 0;
    while (!output.failed()) {
        if (done < inputSize && encoding.progress && !encoding.progress(done, inputSize))
            return ListingResult{ListingStep::Cancelled, QString(), QStringLiteral("cancelled")};
        const qint64 got = input.read(reinterpret_cast<char *>(chunk.get()), encoding.readSize);
        if (got < 0)
            return ListingResult{ListingStep::Read, QString(), input.errorString()};
        if (got == 0)
            break;
        body.take(chunk.get(), static_cast<std::size_t>(got));
        sawCr = sawCr || std::memchr(chunk.get(), '\r', static_cast<std::size_t>(got));
        sawLf = sawLf || std::memchr(chunk.get(), '\n', static_cast<std::size_t>(got));
        done += got;
    }
    if (!output.failed() && done < inputSize)
        return ListingResult{ListingStep::Read, QString(), QStringLiteral("the file became shorter while it was read")};
    body.finish();
    output.append(trailer, sizeof trailer - 1);
    output.flush();
    if (output.failed())
        return ListingResult{ListingStep::Write, QString(), output.cause()};
    ListingResult written;
    written.lfWithoutCr = sawLf && !sawCr && !encoding.lfLineEnds;
    if (sawCr)
        written.lfOnlyLines = body.lfOnlyLines();
    written.inputBytes = done;
    return written;
}
