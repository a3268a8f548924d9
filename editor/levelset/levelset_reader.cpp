/*
 * Parses levelset text and reports each header (an identifier line, then its count line) and each
 * complete level record to a Visitor. readLines drives LevelsetLines over a device. It first
 * offers the buffered bytes to takeWrittenRecord, which takes a whole record in its written layout
 * at once, and otherwise feeds one line at a time to Parser::take. The Parser keeps the state
 * across lines: the line number, the position inside the current record, a header still waiting
 * for its count, and the first error. Each Result tells where reading ended and whether a later
 * read may resume there. The public entry points pair read() with their own visitors:
 * SummaryVisitor counts, LevelFinder stops at one record, and OneRecord expects exactly one.
 */
#include "levelset/levelset_reader.h"

#include "levelset/header_text.h"
#include "levelset/level_record.h"
#include "levelset/levelset_lines.h"
#include "levelset/written_record.h"
#include "printed_name.h"
#include "regular_file.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <unistd.h>

namespace LevelsetReader {

namespace {

using LevelRecord::Block;

constexpr std::size_t columns = TileGrid::columns;
using Codes = std::array<char, columns>;

bool isSpace(char character)
{
    // Only space, tab, CR and LF count as blanks.
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase)
{
    return text.size() == lowerCase.size()
        && std::equal(text.begin(), text.end(), lowerCase.begin(), [](char a, char b) {
               // Only ASCII A to Z are folded, by adding 32, so `lowerCase` must already be lower
               // case. Example: ".END" matches ".end".
               return (a >= 'A' && a <= 'Z' ? char(a + 32) : a) == b;
           });
}

QString fromLocal(std::string_view text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

QString number(qint64 value)
{
    return QString::number(value);
}

// A line git writes where the lines of two sides clash: seven of <, =, > or |,
// alone or with a blank and a label.

// Follows the lines of a levelset and tells the visitor each header and
// each complete record. Lines are looked at in place.
class Parser {
public:
    // Line numbers continue from `from.line`, so a read resumed at a Position counts lines as in
    // the whole file.
    Parser(Visitor &visitor, Position from)
        : m_visitor(visitor)
        , m_wantsTiles(visitor.wantsTiles())
        , m_line(from.line)
    {
    }

    QString error() const { return m_error; }
    qint64 errorLine() const { return m_errorLine; }
    bool stopped() const { return m_stopped; }
    // True only when no record is partly taken and no header waits for its count. Only then may a
    // whole written record be taken, or reading end or resume.
    bool betweenRecords() const { return m_position == 0 && !m_countLineFollows; }
    qint64 lines() const { return m_line; }

    // Takes a whole record as Export Level writes it from the bytes ahead,
    // which start at `offset`; false, taking nothing, when they hold anything
    // else, or when the parser stopped at it.
    bool takeWrittenRecord(std::string_view ahead, qint64 offset, bool &goOn)
    {
        if (!betweenRecords() || ahead.size() < WrittenRecord::size || !WrittenRecord::matches(ahead.data()))
            return false;
        // Tiles are decoded only for visitors that want them; SummaryVisitor does not.
        if (m_wantsTiles)
            m_record.tiles = WrittenRecord::tiles(ahead.data());
        // m_line is the last line taken, so the record begins on the next one, and all its lines
        // are counted at once.
        m_record.line = m_line + 1;
        m_record.offset = offset;
        m_record.end = offset + static_cast<qint64>(WrittenRecord::size);
        // `written` points into the reader's buffer only while the visitor runs, and is cleared
        // right after the call.
        m_record.written = ahead.data();
        m_line += LevelRecord::lineCount;
        goOn = tell(m_visitor.record(m_record));
        m_record.written = nullptr;
        return true;
    }

    // False once the parser has failed or been told to stop.
    bool take(const LevelsetLines::Line &line)
    {
        ++m_line;
        // Lines in the written layout skip the comma parsing. A line expected to hold a count must
        // still go through takeAnyLine.
        if (!m_countLineFollows && WrittenRecord::isLine(line.text)) {
            Codes codes;
            for (std::size_t column = 0; column < columns; ++column)
                codes[column] = line.text[WrittenRecord::codeAt(column)];
            return takeRecordLine(codes, line);
        }
        return takeAnyLine(line);
    }

    // Tells whether the file ended where it may.
    bool finish()
    {
        if (m_countLineFollows)
            return fail(m_header.line, QStringLiteral("the header ends the file without its count line."));
        if (m_position != 0)
            return fail(m_line, QStringLiteral("the file ends inside the level record that begins at line %1.")
                                    .arg(number(m_record.line)));
        return true;
    }

private:
    bool takeAnyLine(const LevelsetLines::Line &line)
    {
        // The trimmed text is used only for deciding what a line is. The count is cut from the
        // untrimmed line, so its offsets match the file's bytes.
        const std::string_view text = trimmed(line.text);
        // The count's line is the first after the identifier that is no comment.
        if (m_countLineFollows && !text.empty() && text.front() != ';') {
            m_countLineFollows = false;
            const HeaderText::CountValue count = HeaderText::countValue(line.text);
            m_header.countLine = m_line;
            m_header.countOffset = line.offset + static_cast<qint64>(count.offset);
            m_header.countEnd = m_header.countOffset + static_cast<qint64>(count.size);
            m_header.countNeedsBlank = count.needsBlank;
            // The header part reaches from its identifier line through its count line, including
            // any comment lines between them.
            m_header.end = line.end;
            m_header.declaredCount = fromLocal(line.text.substr(count.offset, count.size));
            return tell(m_visitor.header(m_header));
        }
        // Blank and comment lines are skipped; LevelsetParts keeps them as the next part's notes.
        if (text.empty() || text.front() == ';')
            return true;
        // End lines, in any case, are accepted anywhere and ignored.
        if (equalsIgnoringCase(text, ".end") || equalsIgnoringCase(text, "end"))
            return true;
        // The identifier must be the whole trimmed line. A header starting in the middle of a
        // record's lines is an error.
        if (text == HeaderText::identifierLine) {
            if (m_position != 0)
                return fail(m_line, QStringLiteral("a header stands inside the level record that begins at line %1.")
                                        .arg(number(m_record.line)));
            m_countLineFollows = true;
            m_header = Header{};
            m_header.line = m_line;
            m_header.offset = line.offset;
            return true;
        }
        // A merge that did not know levelsets left git's markers of the lines that clashed.
        if (isConflictMarker(line.text))
            return fail(m_line, QStringLiteral("it is one of git's conflict markers, left by a merge of lines: run "
                                               "tessary --git-setup, then git checkout -m on the levelset to merge it "
                                               "again by level and cell."));
        // A level line starts with ".db", in any case, followed by a space or tab.
        if (text.size() < 4 || !equalsIgnoringCase(text.substr(0, 3), ".db") || (text[3] != ' ' && text[3] != '\t'))
            return fail(m_line, QStringLiteral("it is neither a line of a level nor of a header or comment."));

        std::array<std::string_view, columns> values;
        std::size_t count = 0;
        std::string_view rest = text.substr(4);
        // Values past the columns are still counted, so the error gives the real number. Example:
        // a line of 13 values stores the first 12 and reports 13.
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
            return fail(m_line, QStringLiteral("a line of a level holds 12 values, this one %1.").arg(number(count)));
        Codes codes;
        for (std::size_t column = 0; column < columns; ++column) {
            const std::string_view value = values[column];
            // This only checks that each value is a single digit; takeRecordLine checks whether
            // the code is valid for its block.
            if (value.size() != 1 || value[0] < '0' || value[0] > '9')
                return fail(m_line, QStringLiteral("\"%1\" in column %2 is no tile code.")
                                        .arg(fromLocal(value), number(qint64(column) + 1)));
            codes[column] = value[0];
        }
        return takeRecordLine(codes, line);
    }

    bool takeRecordLine(const Codes &codes, const LevelsetLines::Line &line)
    {
        // The first line of a record fixes where the record begins, in lines and in bytes.
        if (m_position == 0) {
            m_record.line = m_line;
            m_record.offset = line.offset;
        }
        // Positions below linesPerBlock belong to the first block and the rest to the second; row
        // is the position within the block. Example: position linesPerBlock + 2 is row 2 of the
        // second block.
        const Block block = m_position < LevelRecord::linesPerBlock ? Block::First : Block::Second;
        const int row = m_position % LevelRecord::linesPerBlock;
        // The row just past the tile rows closes its block and must be all zeros.
        if (row == TileGrid::rows) {
            if (std::any_of(codes.begin(), codes.end(), [](char digit) { return digit != '0'; }))
                return fail(m_line, QStringLiteral("the line that ends a block of a level must hold 12 zeros."));
        } else {
            auto &tiles = m_record.tiles[static_cast<std::size_t>(row)];
            for (std::size_t column = 0; column < columns; ++column) {
                // A code's meaning depends on its block. The second block must give each cell the
                // same kind as the first block did.
                const std::optional<TileKind> kind = LevelRecord::kindOfCode(codes[column], block);
                if (!kind)
                    return fail(m_line, QStringLiteral("%1 in column %2 is no tile code of the %3 block.")
                                            .arg(QString(QChar::fromLatin1(codes[column])), number(qint64(column) + 1),
                                                 block == Block::First ? QStringLiteral("first")
                                                                       : QStringLiteral("second")));
                if (block == Block::First)
                    tiles[column] = *kind;
                else if (tiles[column] != *kind)
                    return fail(m_line, QStringLiteral("column %1 is %2 here but %3 in the first block (line %4).")
                                            .arg(number(qint64(column) + 1), QLatin1String(factsOf(*kind).name),
                                                 QLatin1String(factsOf(tiles[column]).name),
                                                 number(m_record.line + row)));
            }
        }
        // After lineCount lines the record is complete: the position resets, the record's end is
        // this line's end, and the visitor is told.
        if (++m_position < LevelRecord::lineCount)
            return true;
        m_position = 0;
        m_record.end = line.end;
        return tell(m_visitor.record(m_record));
    }

    bool tell(bool goOn)
    {
        // A stop asked for by the visitor is kept apart from an error, so readLines can report it
        // as stopped.
        m_stopped = !goOn;
        return goOn;
    }

    bool fail(qint64 line, const QString &why)
    {
        // Only the first failure is kept, because take() returns false and reading ends there.
        m_error = QStringLiteral("Line %1: %2").arg(number(line), why);
        m_errorLine = line;
        return false;
    }

    Visitor &m_visitor;
    const bool m_wantsTiles;
    qint64 m_line;
    int m_position = 0;
    Record m_record;
    bool m_countLineFollows = false;
    Header m_header;
    bool m_stopped = false;
    QString m_error;
    qint64 m_errorLine = 0;
};

// Declared here so the helpers below can call it before its definition further on.
Result readLines(QIODevice &device, Visitor &visitor, Position from, qint64 limit, qint64 blockSize);

QString cannotOpen(const QString &path, const QString &why)
{
    return QStringLiteral("Cannot open %1: %2.").arg(printedName(path), why);
}

// Opens a file to read, a regular file only.
bool openToRead(QFile &file, const QString &path, QString &error)
{
    const RegularFile::Opened opened =
        RegularFile::openInto(file, path, O_RDONLY, QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!opened.ok())
        error = cannotOpen(path, opened.problem);
    return opened.ok();
}

class SummaryVisitor : public Visitor {
public:
    // The callback is held by reference, so it must outlive the visitor, as it does within
    // summarizeFurther.
    SummaryVisitor(Summary &summary, const std::function<bool(qint64)> &progress)
        : m_summary(summary)
        , m_progress(progress)
    {
    }

    // Without a callback, reading never stops for progress.
    bool progress(qint64 offset) override { return !m_progress || m_progress(offset); }
    bool wantsTiles() const override { return false; }

    bool header(const Header &header) override
    {
        // Each header opens a new entry. The third value is the number the next level will have,
        // counting from 1; for example, after 5 levels it is 6.
        m_summary.levelsets.push_back({header, 0, m_summary.levels + 1, 0});
        return true;
    }

    bool record(const Record &record) override
    {
        if (m_summary.levelsets.empty())
            m_summary.levelsets.push_back({Header{}, 0, 1, 0});
        // The first record of an entry sets the entry's first level line.
        if (m_summary.levelsets.back().levels == 0)
            m_summary.levelsets.back().firstLevelLine = record.line;
        ++m_summary.levelsets.back().levels;
        ++m_summary.levels;
        return true;
    }

private:
    Summary &m_summary;
    const std::function<bool(qint64)> &m_progress;
};

// Stops at the record it was told to find.
class LevelFinder : public Visitor {
public:
    explicit LevelFinder(qint64 wanted)
        : m_wanted(wanted)
    {
    }

    bool record(const Record &record) override
    {
        // Example: with wanted 3, the first two records return true and the third stops the reader
        // with its tiles kept.
        if (++m_seen < m_wanted)
            return true;
        tiles = record.tiles;
        return false;
    }

    qint64 seen() const { return m_seen; }
    TileGrid::Tiles tiles{};

private:
    const qint64 m_wanted;
    qint64 m_seen = 0;
};

Level findLevel(QIODevice &device, qint64 wanted, const QString &name)
{
    Level level;
    if (wanted < 1) {
        level.error = QStringLiteral("There is no level %1: levels are counted from 1.").arg(number(wanted));
        return level;
    }
    LevelFinder finder(wanted);
    const Result result = read(device, finder);
    level.error = result.error;
    // A stop means the finder reached the level. Otherwise, with no error, the file holds fewer
    // levels than asked for.
    if (result.stopped)
        level.tiles = finder.tiles;
    else if (level.error.isEmpty())
        level.error = QStringLiteral("%1 holds %2 levels, not %3.").arg(name, number(finder.seen()), number(wanted));
    return level;
}

} // namespace

Result read(QIODevice &device, Visitor &visitor, Position from, qint64 limit)
{
    return readLines(device, visitor, from, limit, LevelsetLines::defaultBlockSize);
}

namespace {

Result readLines(QIODevice &device, Visitor &visitor, Position from, qint64 limit, qint64 blockSize)
{
    Result result;
    LevelsetLines lines(device, from.offset, limit, blockSize);
    Parser parser(visitor, from);
    LevelsetLines::Line line;
    qint64 reported = from.offset;
    // A result is resumable only when there is no error and no stop, the parser is between
    // records, and the last bytes ended a line. A later read from result.end then starts on a
    // fresh line at a record boundary.
    const auto ended = [&] {
        result.end = {lines.offset(), parser.lines()};
        result.stopped = parser.stopped();
        result.resumable = result.error.isEmpty() && !result.stopped && parser.betweenRecords() && result.endsInLineEnd;
        return result;
    };
    for (;;) {
        bool goOn = true;
        // A whole written record is tried first in the buffered bytes, and skip() moves past it.
        if (parser.takeWrittenRecord(lines.buffered(), lines.offset(), goOn)) {
            lines.skip(WrittenRecord::size);
            result.endsInLineEnd = true;
            if (!goOn)
                return ended();
        } else {
            switch (lines.next(line)) {
            case LevelsetLines::Status::Line:
                result.endsInLineEnd = line.ended;
                if (!parser.take(line)) {
                    result.error = parser.error();
                    result.errorLine = parser.errorLine();
                    return ended();
                }
                break;
            case LevelsetLines::Status::End:
                // finish() fails for a header without its count line or a record cut short;
                // otherwise the error stays empty.
                parser.finish();
                result.error = parser.error();
                result.errorLine = parser.errorLine();
                return ended();
            case LevelsetLines::Status::TooLong:
                // The line too long is the one after the last line taken.
                result.error = QStringLiteral("Line %1: it is longer than %2 characters, far longer than any line of a "
                                              "levelset.").arg(number(parser.lines() + 1), number(LevelsetLines::longestLine));
                result.errorLine = parser.lines() + 1;
                return ended();
            case LevelsetLines::Status::ReadError:
                result.error = QStringLiteral("Line %1: the file cannot be read past this point: %2")
                                   .arg(number(parser.lines() + 1), lines.errorString());
                result.errorLine = parser.lines() + 1;
                return ended();
            }
        }
        // A progress report after each megabyte read.
        if (lines.offset() - reported >= (1 << 20)) {
            reported = lines.offset();
            if (!visitor.progress(reported)) {
                result.stopped = true;
                result.end = {lines.offset(), parser.lines()};
                result.resumable = false;
                return result;
            }
        }
    }
}

} // namespace

Result read(const QString &path, Visitor &visitor)
{
    QFile file;
    Result result;
    if (!openToRead(file, path, result.error))
        return result;
    return read(file, visitor);
}

bool Summary::levelsBeforeAnyHeader() const
{
    return !levelsets.empty() && levelsets.front().header.line == 0;
}

int Summary::headers() const
{
    // The headerless entry is left out of the count.
    return static_cast<int>(levelsets.size()) - (levelsBeforeAnyHeader() ? 1 : 0);
}

Summary summarize(QIODevice &device)
{
    Summary summary;
    summarizeFurther(summary, device, {});
    return summary;
}

Summary summarize(const QString &path)
{
    Summary summary;
    QFile file;
    if (openToRead(file, path, summary.result.error))
        summarizeFurther(summary, file, {});
    return summary;
}

void summarizeFurther(Summary &summary, QIODevice &device, Position from, qint64 limit,
                      const std::function<bool(qint64)> &progress)
{
    // The visitor appends to the summary it is given, so a read resumed from an earlier result's
    // end adds to the earlier counts; only `result` is replaced.
    SummaryVisitor visitor(summary, progress);
    summary.result = read(device, visitor, from, limit);
}

Level readLevel(const QString &path, qint64 number)
{
    QFile file;
    Level level;
    if (!openToRead(file, path, level.error))
        return level;
    return findLevel(file, number, path);
}

Level readLevel(QIODevice &device, qint64 number)
{
    return findLevel(device, number, QStringLiteral("The levelset"));
}

Level readLevelAt(QIODevice &device, Position at)
{
    Level level;
    // `at` is a Position recorded by an earlier read; seeking there lets one level be read without
    // parsing what comes before it.
    if (!device.seek(at.offset)) {
        level.error = QStringLiteral("Line %1: the file cannot be read here: %2").arg(number(at.line + 1), device.errorString());
        return level;
    }
    // A record is a few hundred bytes: small reads, so that many pictures are quick to draw.
    LevelFinder finder(1);
    const Result result = readLines(device, finder, at, -1, 1 << 12);
    level.error = result.error;
    // If no record is found from there, the file no longer matches the stored Position.
    if (result.stopped)
        level.tiles = finder.tiles;
    else if (level.error.isEmpty())
        level.error = QStringLiteral("Line %1: no level begins here any more; the file has changed.").arg(number(at.line + 1));
    return level;
}

Level parseRecord(const QByteArray &text)
{
    QByteArray copy = text;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    // The visitor stops reading at any header or at a second record, keeping its own message.
    class OneRecord : public Visitor {
    public:
        bool header(const Header &header) override
        {
            error = QStringLiteral("Line %1: a header is no part of a level.").arg(number(header.line));
            return false;
        }
        bool record(const Record &record) override
        {
            if (++records == 2) {
                error = QStringLiteral("Line %1: a second level begins here; copy one level at a time.")
                            .arg(number(record.line));
                return false;
            }
            tiles = record.tiles;
            return true;
        }
        TileGrid::Tiles tiles{};
        QString error;
        int records = 0;
    } visitor;
    Level level;
    const Result result = read(device, visitor);
    // The visitor's message comes first, because a stop by the visitor leaves result.error empty.
    level.error = !visitor.error.isEmpty() ? visitor.error : result.error;
    if (level.error.isEmpty() && visitor.records == 0)
        level.error = QStringLiteral("It holds no level: a level is 16 lines of .db and 12 codes each.");
    // The tiles are set even when there is an error.
    level.tiles = visitor.tiles;
    return level;
}

QString errorIn(const QString &file, const QString &error, qint64 errorLine)
{
    // Only errors at a line get the file's name here; errors without a line, such as cannotOpen's,
    // already name it.
    return errorLine > 0 ? QStringLiteral("%1: %2").arg(printedName(file), error) : error;
}

bool isConflictMarker(std::string_view line)
{
    // A marker needs seven equal characters from "<=>|", then either the end of the line or a
    // blank. Examples: "=======" and "<<<<<<< ours" are markers, while "========" is not, since
    // its eighth character is '='.
    if (line.size() < 7 || line.find_first_not_of(line[0]) < 7 || std::string_view("<=>|").find(line[0]) == std::string_view::npos)
        return false;
    return line.size() == 7 || line[7] == ' ' || line[7] == '\r' || line[7] == '\n' || line[7] == '\t';
}

} // namespace LevelsetReader
