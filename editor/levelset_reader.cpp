/*
 * Reads a levelset by cutting the device's bytes into lines in one reused buffer and handing each
 * line to a parser that knows headers, comments, end markers and 16-line level records. LineReader
 * fills its buffer a block at a time and gives each line as a view into that buffer, so a view
 * holds only until the next call to next(). parse() numbers the lines from 1 and stops at the
 * first error, which comes back as text that begins with that line's number. RecordParser builds
 * the record in progress and calls its callback once per complete record. The callback's answer
 * decides whether reading goes on: readIn() stops at the level it wants, while countIn() and
 * readLevels() read to the end.
 */
#include "levelset_reader.h"

#include "level_record.h"

#include "regular_file.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace LevelsetReader {

namespace {

using LevelRecord::Block;

// A record line has 27 characters; a line longer than this is no line of a
// levelset at all, and refusing it at once keeps any file quick to answer.
constexpr qint64 longestLine = 1 << 16;

// Gives the names used in error messages; the return after the switch gives an empty name for a
// value outside the enumerators.
QString kindName(TileKind kind)
{
    switch (kind) {
    case TileKind::Wall: return QStringLiteral("Wall");
    case TileKind::Bomb: return QStringLiteral("Bomb");
    case TileKind::TimeInc: return QStringLiteral("TimeInc");
    case TileKind::TimeDec: return QStringLiteral("TimeDec");
    case TileKind::Poison: return QStringLiteral("Poison");
    case TileKind::Blank: return QStringLiteral("Blank");
    }
    return {};
}

// Only ASCII space, tab, CR and LF count as space; a form feed or vertical tab stays part of the
// text.
bool isSpace(char character)
{
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

// Trims by moving the view's bounds, so nothing is copied; an all-space line comes back empty,
// which take() skips as blank.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The pattern must already be lower case, because only A to Z in `text` is folded, by adding 32;
// so ".END" and "End" both match ".end". Lengths are compared first because std::equal with three
// iterators reads as many characters of `lowerCase` as `text` holds.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase)
{
    return text.size() == lowerCase.size()
        && std::equal(text.begin(), text.end(), lowerCase.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? char(a + 32) : a) == b;
           });
}

// Decodes in the local 8-bit encoding, so a refused value is shown as it was typed.
QString quoted(std::string_view text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// Follows the lines of a levelset and tells each complete record. Lines are
// looked at in place: nothing is allocated per line.
class RecordParser {
public:
    // Answers whether to read on.
    using RecordRead = std::function<bool(const TileGrid::Tiles &)>;

    explicit RecordParser(RecordRead recordRead)
        : m_recordRead(std::move(recordRead))
    {
    }

    QString error() const { return m_error; }
    int headers() const { return m_headers; }
    QString declaredCount() const { return m_declaredCount; }
    // Both line numbers stay 0 until a header or record line is met, since real lines are numbered
    // from 1.
    qint64 firstHeaderLine() const { return m_firstHeaderLine; }
    qint64 firstLevelLine() const { return m_firstLevelLine; }

    // False once the parser has failed or been told to stop.
    bool take(std::string_view rawLine, qint64 number)
    {
        // Every test below uses the trimmed line; the raw line is kept only for the count, which
        // may keep its inner and trailing spaces.
        const std::string_view line = trimmed(rawLine);
        // The first non-blank line after a header is taken as its count, whatever it holds, even a
        // comment or a record line; only blank lines before it are passed over.
        if (m_countLineFollows && !line.empty()) {
            m_countLineFollows = false; // the count as the user typed it, whatever it holds
            // The prefix is cut only where it starts the raw line exactly. With it, the rest is
            // kept untrimmed: ".db 12  " gives "12  ". Without it, "  .db 5" is kept whole as the
            // trimmed ".db 5".
            const std::string_view count = rawLine.substr(0, 4) == ".db " ? rawLine.substr(4) : line;
            m_declaredCount = QString::fromLocal8Bit(count.data(), static_cast<qsizetype>(count.size()));
            return true;
        }
        // Blank lines and comments are skipped anywhere, even inside a record, where m_position is
        // left as it was.
        if (line.empty() || line.front() == ';')
            return true;
        // End markers are skipped too and do not stop reading; lines after them are still parsed.
        if (equalsIgnoringCase(line, ".end") || equalsIgnoringCase(line, "end"))
            return true;
        // The header must match exactly once trimmed. Other spacing or case falls through to the
        // record test below, so ".db \"QRXLVL\", 0" fails as a line of 2 values.
        if (line == R"(.db "QRXLVL",0)") {
            // m_position counts the lines of the record in progress, so a header is only taken
            // between records.
            if (m_position != 0)
                return fail(number, QStringLiteral("a header stands inside the level record that begins at line %1.")
                                        .arg(QString::number(m_firstLine)));
            m_countLineFollows = true;
            // Every header is counted, but only the first one's line is kept, while each header's
            // count line overwrites m_declaredCount, so it ends as the last one's.
            if (m_headers++ == 0)
                m_firstHeaderLine = number;
            return true;
        }
        // A record line is ".db" in any case followed by one space or tab; ".dbx" and a bare ".db"
        // are refused.
        if (line.size() < 4 || !equalsIgnoringCase(line.substr(0, 3), ".db") || (line[3] != ' ' && line[3] != '\t'))
            return fail(number, QStringLiteral("it is neither a line of a level nor of a header or comment."));
        std::array<std::string_view, TileGrid::columns> values;
        std::size_t count = 0;
        std::string_view rest = line.substr(4);
        // Splits at every comma and counts every field, but keeps only the first 12 (trimmed), so
        // the message can give the real number: "1,2" counts 2, and a trailing comma adds an empty
        // last field.
        for (;;) {
            const std::size_t comma = rest.find(',');
            if (count < values.size())
                values[count] = trimmed(rest.substr(0, comma));
            ++count;
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
        if (count != values.size())
            return fail(number, QStringLiteral("a line of a level holds 12 values, this one %1.")
                                    .arg(QString::number(count)));
        return takeRecordLine(values, number);
    }

    // Tells whether the file ended between records.
    bool finish(qint64 lastLine)
    {
        // Only a record in progress is checked here: any other state ends without an error.
        if (m_position != 0)
            return fail(lastLine, QStringLiteral("the file ends inside the level record that begins at line %1.")
                                      .arg(QString::number(m_firstLine)));
        return true;
    }

private:
    bool takeRecordLine(const std::array<std::string_view, TileGrid::columns> &values, qint64 number)
    {
        // The line where the record in progress began, named in the messages of its later lines.
        if (m_position == 0)
            m_firstLine = number;
        // Set once, at the first record line of the file.
        if (m_firstLevelLine == 0)
            m_firstLevelLine = number;
        // The first linesPerBlock lines of a record are its first block, the rest its second.
        // `row` is the line within its block, and the line at index TileGrid::rows is the block's
        // line of zeros.
        const Block block = m_position < LevelRecord::linesPerBlock ? Block::First : Block::Second;
        const int row = m_position % LevelRecord::linesPerBlock;
        const bool zeroLine = row == TileGrid::rows;
        for (int column = 0; column < TileGrid::columns; ++column) {
            const std::string_view value = values[static_cast<std::size_t>(column)];
            // Each field must be one digit after trimming, so "12" and "" are refused, even on the
            // line of zeros.
            if (value.size() != 1 || value[0] < '0' || value[0] > '9')
                return fail(number, QStringLiteral("\"%1\" in column %2 is no tile code.")
                                        .arg(quoted(value), QString::number(column + 1)));
            // The line of zeros is only checked for zeros and sets no tile.
            if (zeroLine) {
                if (value[0] != '0')
                    return fail(number, QStringLiteral("the line that ends a block of a level must hold 12 zeros."));
                continue;
            }
            // Which digits are valid depends on the block, as kindOfCode() decides.
            const std::optional<TileKind> kind = LevelRecord::kindOfCode(value[0], block);
            if (!kind)
                return fail(number, QStringLiteral("%1 in column %2 is no tile code of the %3 block.")
                                        .arg(QString(QChar::fromLatin1(value[0])), QString::number(column + 1),
                                             block == Block::First ? QStringLiteral("first")
                                                                   : QStringLiteral("second")));
            // The first block fills m_tiles; the second must give the same kind in the same cell.
            // A mismatch names m_firstLine + row, which is the first block's line when no blank or
            // comment lines stand inside the record.
            TileKind &tile = m_tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (block == Block::First)
                tile = *kind;
            else if (tile != *kind)
                return fail(number, QStringLiteral("column %1 is %2 here but %3 in the first block (line %4).")
                                        .arg(QString::number(column + 1), kindName(*kind), kindName(tile),
                                             QString::number(m_firstLine + row)));
        }
        // The position goes back to 0 before the callback runs, so the parser stands between
        // records whatever the callback answers, and finish() then passes.
        if (++m_position < LevelRecord::lineCount)
            return true;
        m_position = 0;
        // A false answer makes take() return false with m_error still empty, and parse() hands
        // that empty text back: stopping is not failing.
        return m_recordRead(m_tiles);
    }

    // Keeps only the latest error, led by the line's number, and returns false so that callers can
    // return its result directly.
    bool fail(qint64 number, const QString &why)
    {
        m_error = QStringLiteral("Line %1: %2").arg(QString::number(number), why);
        return false;
    }

    RecordRead m_recordRead;
    TileGrid::Tiles m_tiles{};
    // Lines taken of the record in progress; 0 between records.
    int m_position = 0;
    qint64 m_firstLine = 0;
    // Set by a header and cleared by the next non-blank line, which is taken as the count.
    bool m_countLineFollows = false;
    int m_headers = 0;
    QString m_declaredCount;
    qint64 m_firstHeaderLine = 0;
    qint64 m_firstLevelLine = 0;
    QString m_error;
};

// Splits what a device gives into lines ended by CR LF, LF or CR alone, a
// block at a time. A line is looked at in place in the buffer.
class LineReader {
public:
    // Line: `line` views the buffer until the next call. End: nothing is left. TooLong: a line
    // passed longestLine. ReadError: the device's read failed.
    enum class Status { Line, End, TooLong, ReadError };

    explicit LineReader(QIODevice &device)
        : m_device(device)
        , m_buffer(std::make_unique_for_overwrite<char[]>(capacity))
    {
    }

    Status next(std::string_view &line)
    {
        for (;;) {
            // The LF after a CR can arrive with the next block, so the pair is settled only once a
            // byte is there. An LF right after a CR is dropped, so CR LF ends one line and adds no
            // empty one.
            if (m_skipLineFeed && m_start < m_end) {
                m_skipLineFeed = false; // the LF of a CR LF
                if (m_buffer[m_start] == '\n')
                    m_scanned = ++m_start;
            }
            const char *begin = m_buffer.get() + m_start;
            const char *stop = m_buffer.get() + m_end;
            // The search begins at m_scanned, past bytes already known to hold no line end, so
            // each byte is searched once even when a long line spans many reads.
            const char *lineEnd = std::find_if(begin + (m_scanned - m_start), stop,
                                               [](char c) { return c == '\n' || c == '\r'; });
            // Tested before the line end is used, so an overlong line is refused even when its end
            // is already in the buffer. Because of this bound, the unfinished line that readMore()
            // keeps is at most longestLine, which leaves at least blockSize free.
            if (lineEnd - begin > longestLine)
                return Status::TooLong;
            if (lineEnd != stop) {
                line = std::string_view(begin, static_cast<std::size_t>(lineEnd - begin));
                m_skipLineFeed = *lineEnd == '\r';
                m_start = m_scanned = static_cast<std::size_t>(lineEnd - m_buffer.get()) + 1;
                return Status::Line;
            }
            m_scanned = m_end;
            // At the end of the device a last line without a line end is still given, and a file
            // that ends in a line end gives no empty line after it.
            if (m_atEnd) {
                if (m_start == m_end)
                    return Status::End;
                line = std::string_view(begin, m_end - m_start);
                m_start = m_scanned = m_end;
                return Status::Line;
            }
            if (!readMore())
                return Status::ReadError;
        }
    }

    QString errorString() const { return m_device.errorString(); }

private:
    static constexpr std::size_t blockSize = 1 << 16;
    static constexpr std::size_t capacity = std::size_t(longestLine) + blockSize;

    bool readMore()
    {
        // The unfinished line moves to the front; it is at most longestLine long.
        std::memmove(m_buffer.get(), m_buffer.get() + m_start, m_end - m_start);
        m_end -= m_start;
        m_scanned -= m_start;
        m_start = 0;
        // A read of 0 bytes is taken as the end of the device; m_atEnd is set only then.
        const qint64 got = m_device.read(m_buffer.get() + m_end, static_cast<qint64>(capacity - m_end));
        if (got < 0)
            return false;
        m_atEnd = got == 0;
        m_end += static_cast<std::size_t>(got);
        return true;
    }

    QIODevice &m_device;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_start = 0;
    std::size_t m_scanned = 0;
    std::size_t m_end = 0;
    bool m_atEnd = false;
    bool m_skipLineFeed = false;
};

// Feeds the device's lines to the parser until it stops; gives back the error.
QString parse(QIODevice &device, RecordParser &parser)
{
    // Every line the reader gives is numbered, blank and comment lines included. A stop after the
    // last line given is reported as number + 1, the line being read.
    LineReader reader(device);
    qint64 number = 0;
    std::string_view line;
    for (;;) {
        switch (reader.next(line)) {
        case LineReader::Status::Line:
            if (!parser.take(line, ++number))
                return parser.error();
            continue;
        case LineReader::Status::End:
            // finish() sets the error when the file ends inside a record; otherwise the error
            // stays empty.
            parser.finish(number);
            return parser.error();
        case LineReader::Status::TooLong:
            return QStringLiteral("Line %1: it is longer than %2 characters, far longer than any line of a levelset.")
                .arg(QString::number(number + 1), QString::number(longestLine));
        case LineReader::Status::ReadError:
            return QStringLiteral("Line %1: the file cannot be read past this point: %2")
                .arg(QString::number(number + 1), reader.errorString());
        }
    }
}

QString parse(const QString &path, RecordParser &parser)
{
    // The descriptor is handed to QFile, which closes it with the file from then on; when QFile
    // refuses it, it is closed here.
    const RegularFile::Opened opened = RegularFile::open(path, O_RDONLY);
    QFile file;
    if (!opened.ok())
        return QStringLiteral("Cannot open %1: %2.").arg(path, opened.problem);
    // Unbuffered, since LineReader reads in its own large blocks.
    if (!file.open(opened.descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(opened.descriptor);
        return QStringLiteral("Cannot open %1: %2.").arg(path, file.errorString());
    }
    return parse(file, parser);
}

// Source is a path or a device; the matching parse() is chosen at compile time.
template<typename Source>
Count countIn(Source &source)
{
    Count count;
    // Never stops early, so every record is checked; on an error the count holds the records read
    // before it.
    RecordParser parser([&count](const TileGrid::Tiles &) {
        ++count.levels;
        return true;
    });
    count.error = parse(source, parser);
    count.headers = parser.headers();
    count.declaredCount = parser.declaredCount();
    count.firstHeaderLine = parser.firstHeaderLine();
    count.firstLevelLine = parser.firstLevelLine();
    return count;
}

template<typename Source>
Level readIn(Source &source, const QString &name, int number)
{
    Level level;
    // Refused before any reading, since records are counted from 1.
    if (number < 1) {
        level.error = QStringLiteral("There is no level %1: levels are counted from 1.").arg(number);
        return level;
    }
    int seen = 0;
    // Stops the parser at the wanted record, so nothing after it is read or checked: for number 3
    // the first two records are passed over and the third is kept.
    RecordParser parser([&](const TileGrid::Tiles &tiles) {
        if (++seen < number)
            return true;
        level.tiles = tiles;
        return false;
    });
    level.error = parse(source, parser);
    // An empty error means either the level was found or the file ended cleanly first; this tells
    // the two apart.
    if (level.error.isEmpty() && seen < number)
        level.error = QStringLiteral("%1 holds %2 levels, not %3.")
                          .arg(name, QString::number(seen), QString::number(number));
    return level;
}

} // namespace

Count countLevels(const QString &path)
{
    return countIn(path);
}

Count countLevels(QIODevice &device)
{
    return countIn(device);
}

Levels readLevels(const QString &path)
{
    Levels levels;
    RecordParser parser([&levels](const TileGrid::Tiles &tiles) {
        levels.levels.push_back(tiles);
        return true;
    });
    levels.error = parse(path, parser);
    // All or nothing: on an error the levels read before it are dropped.
    if (!levels.error.isEmpty())
        levels.levels.clear();
    return levels;
}

Level readLevel(const QString &path, int number)
{
    return readIn(path, path, number);
}

Level readLevel(QIODevice &device, int number)
{
    // A device has no path, so its messages name it in general terms.
    return readIn(device, QStringLiteral("The levelset"), number);
}

} // namespace LevelsetReader
