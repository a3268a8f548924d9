/*
 * Turns any file into an assembler listing made of a header, one .db line per input byte, blank
 * .db lines that pad each text line, and a trailer. writeListing opens the input, creating it
 * empty when it is missing, and refuses a listing path that is the input itself. It then reads the
 * input in 1 MiB chunks. ListingBody turns each chunk's bytes into lines, treating CR as a line
 * end, and hands them to ListingOutput, which gathers them into 1 MiB writes and remembers a
 * failed write. The outcome comes back as a ListingResult naming the failing step and its cause.
 */
#include "asm_listing.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

constexpr char header[] = ".db \"text\"\r\n .db $FF\r\n";
constexpr char padLine[] = " .db \" \"\r\n";
constexpr char trailer[] = " .db \"EOF\"\r\n .db 0,0,$FF\r\n.end";
// Minus one for the terminating NUL, which never goes to the file.
constexpr std::size_t padLineSize = sizeof padLine - 1;
constexpr int lineWidth = 24;

constexpr qint64 chunkSize = 1 << 20;

// The line of each byte value, " .db  65 \r\n", padded to 16 bytes so that a
// copy of fixed size is always safe; `size` is what belongs to the listing.
struct CharacterLine {
    // The longest line, the one for 255, is 12 bytes, so 16 leaves room.
    std::array<char, 16> bytes{};
    std::size_t size = 0;
};

const std::array<CharacterLine, 256> &characterLines()
{
    // Built once, on the first call.
    static const std::array<CharacterLine, 256> lines = [] {
        std::array<CharacterLine, 256> table{};
        for (int value = 0; value < 256; ++value) {
            const QByteArray text = " .db  " + QByteArray::number(value) + " \r\n";
            std::memcpy(table[value].bytes.data(), text.constData(), text.size());
            table[value].size = static_cast<std::size_t>(text.size());
        }
        return table;
    }();
    return lines;
}

// Collects listing bytes and hands them to the file in large writes.
class ListingOutput {
public:
    explicit ListingOutput(QFile &file)
        : m_file(file)
        , m_buffer(std::make_unique<char[]>(capacity + slack))
    {
    }

    bool failed() const { return m_failed; }

    void append(const char *bytes, std::size_t size)
    {
        while (size > 0 && !m_failed) {
            // Copies only what fits and flushes each time the buffer fills, so append never writes
            // past capacity.
            const std::size_t part = std::min(size, capacity - m_used);
            std::memcpy(m_buffer.get() + m_used, bytes, part);
            m_used += part;
            bytes += part;
            size -= part;
            if (m_used == capacity)
                flush();
        }
    }

    void appendCharacterLine(unsigned char value)
    {
        // The slack behind the buffer takes the fixed-size copy.
        const CharacterLine &line = characterLines()[value];
        // m_used is below capacity on entry, because each call flushes once it reaches capacity,
        // so the 16 bytes end within capacity plus slack. Only size bytes are counted, and the
        // rest is overwritten by the next line.
        std::memcpy(m_buffer.get() + m_used, line.bytes.data(), line.bytes.size());
        m_used += line.size;
        if (m_used >= capacity)
            flush();
    }

    void appendPadLines(std::uint64_t count)
    {
        static const std::string block = [] {
            std::string lines;
            for (int i = 0; i < lineWidth; ++i)
                lines += padLine;
            return lines;
        }();
        while (count > 0 && !m_failed) {
            // At most 24 lines go per append, so 50 pad lines go as 24, 24 and 2.
            const std::uint64_t part = std::min<std::uint64_t>(count, lineWidth);
            append(block.data(), part * padLineSize);
            count -= part;
        }
    }

    void flush()
    {
        if (m_failed || m_used == 0)
            return;
        // After a short write m_failed stays set, and later appends and flushes write nothing.
        if (m_file.write(m_buffer.get(), static_cast<qint64>(m_used)) != static_cast<qint64>(m_used))
            m_failed = true;
        m_used = 0;
    }

private:
    static constexpr std::size_t capacity = 1 << 20;
    static constexpr std::size_t slack = 16;

    QFile &m_file;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
    bool m_failed = false;
};

// The byte loop: one listing line per byte, each CR ending a text line.
class ListingBody {
public:
    ListingBody(ListingOutput &output, bool lineSplit)
        : m_output(output)
        , m_lineSplit(lineSplit)
    {
    }

    void take(const unsigned char *bytes, std::size_t size)
    {
        for (std::size_t at = 0; at < size; ++at) {
            // m_skipNext survives between calls, so a CR that ends one chunk still drops the first
            // byte of the next. The dropped byte is whatever follows the CR, LF or not.
            if (m_skipNext) {
                m_skipNext = false; // the byte after a CR is not part of the text
                continue;
            }
            const unsigned char value = bytes[at];
            // The CR itself gets no character line.
            if (value == '\r') {
                WordWrap();
                m_skipNext = true;
                continue;
            }
            m_output.appendCharacterLine(value);
            ++m_length;
        }
    }

    // The last text line is padded with one blank line per character it holds.
    void finish() { m_output.appendPadLines(m_length); }

private:
    // Ends the current text line.
    void WordWrap()
    {
        if (m_lineSplit)
            m_output.appendPadLines(lineWidth - m_length % lineWidth);
        m_length = 0;
    }

    ListingOutput &m_output;
    const bool m_lineSplit;
    std::uint64_t m_length = 0;
    bool m_skipNext = false;
};

bool isSameFile(const QString &first, const QString &second)
{
    std::error_code error;
    // With the error_code overload, a path that does not exist yet gives false, so a new listing
    // is never taken for the input.
    return std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(first).toStdString()),
                                       std::filesystem::path(QFile::encodeName(second).toStdString()),
                                       error);
}

ListingResult failure(ListingStep step, const QString &cause)
{
    return ListingResult{step, cause};
}

ListingResult openInput(QFile &input, const QString &path)
{
    // A folder counts as existing, so it is caught here before the exists check below.
    if (QFileInfo(path).isDir())
        return failure(ListingStep::OpenInput, QStringLiteral("It is a folder."));
    input.setFileName(path);
    if (!input.exists()) {
        // A file that does not exist yet is converted as an empty one.
        QFile created(path);
        // NewOnly fails if the file appeared in the meantime; created closes at the end of the
        // block, leaving an empty file to open below.
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return failure(ListingStep::OpenInput, created.errorString());
    }
    if (!input.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failure(ListingStep::OpenInput, input.errorString());
    return {};
}

} // namespace

QString ListingResult::message() const
{
    switch (failedStep) {
    case ListingStep::None: return QStringLiteral("The listing was written.");
    case ListingStep::OpenInput: return QStringLiteral("Cannot open the input file: %1").arg(cause);
    case ListingStep::CreateListing: return QStringLiteral("Cannot create the listing: %1").arg(cause);
    case ListingStep::Read: return QStringLiteral("Cannot read the input file: %1").arg(cause);
    case ListingStep::Write: return QStringLiteral("Cannot write the listing: %1").arg(cause);
    case ListingStep::Close: return QStringLiteral("Cannot close the listing: %1").arg(cause);
    }
    return cause;
}

ListingResult AsmListingWriter::writeListing(const QString &inputPath, const QString &listingPath,
                                             bool lineSplit)
{
    QFile input;
    if (ListingResult opened = openInput(input, inputPath); !opened.ok())
        return opened;

    // Checked after the input surely exists and before the Truncate open below, which would empty
    // the input if both paths were one file.
    if (isSameFile(inputPath, listingPath))
        return failure(ListingStep::CreateListing, QStringLiteral("It is the input file itself."));
    QFile listing(listingPath);
    if (!listing.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return failure(ListingStep::CreateListing, listing.errorString());

    ListingOutput output(listing);
    output.append(header, sizeof header - 1);

    ListingBody body(output, lineSplit);
    // The size is read once. If the file grows meanwhile, the extra bytes are left out; if it
    // shrinks, read returns 0 and the Read step fails.
    const qint64 inputSize = input.size();
    auto chunk = std::make_unique<unsigned char[]>(chunkSize);
    for (qint64 remaining = inputSize; remaining > 0 && !output.failed();) {
        const qint64 wanted = std::min(remaining, chunkSize);
        const qint64 got = input.read(reinterpret_cast<char *>(chunk.get()), wanted);
        if (got <= 0) {
            // What was converted before the failure stays in the listing.
            output.flush();
            return failure(ListingStep::Read, got < 0 ? input.errorString()
                                                      : QStringLiteral("The file became shorter while it was read."));
        }
        body.take(chunk.get(), static_cast<std::size_t>(got));
        remaining -= got;
    }
    // The last text line is padded by its length whether or not lines are split.
    body.finish();
    output.append(trailer, sizeof trailer - 1);
    output.flush();
    if (output.failed())
        return failure(ListingStep::Write, listing.errorString());

    input.close();
    listing.close();
    // Closing can fail too, so the error is checked after it.
    if (listing.error() != QFileDevice::NoError)
        return failure(ListingStep::Close, listing.errorString());
    return {};
}
