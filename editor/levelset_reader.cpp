#include "levelset_reader.h"

#include "level_record.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

namespace LevelsetReader {

namespace {

using LevelRecord::Block;

// Longer lines are skipped unread where they may stand (comments, the count
// line of a header) and refused elsewhere; a record line has 27 characters.
constexpr qint64 longestLine = 4096;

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

bool isSpace(char character)
{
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
               return (a >= 'A' && a <= 'Z' ? char(a + 32) : a) == b;
           });
}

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

    // False once the parser has failed or been told to stop.
    bool take(std::string_view rawLine, qint64 number, bool cutShort)
    {
        const std::string_view line = trimmed(rawLine);
        if (m_countLineFollows && !line.empty()) {
            m_countLineFollows = false; // the count as the user typed it, whatever it holds
            return true;
        }
        if (line.empty() || line.front() == ';')
            return true;
        if (cutShort)
            return fail(number, QStringLiteral("it is too long for a line of a levelset."));
        if (equalsIgnoringCase(line, ".end") || equalsIgnoringCase(line, "end"))
            return true;
        if (line == R"(.db "QRXLVL",0)") {
            if (m_position != 0)
                return fail(number, QStringLiteral("a header stands inside the level record that begins at line %1.")
                                        .arg(m_firstLine));
            m_countLineFollows = true;
            return true;
        }
        if (line.size() < 4 || !equalsIgnoringCase(line.substr(0, 3), ".db") || (line[3] != ' ' && line[3] != '\t'))
            return fail(number, QStringLiteral("it is neither a line of a level nor of a header or comment."));
        std::array<std::string_view, TileGrid::columns> values;
        std::size_t count = 0;
        std::string_view rest = line.substr(4);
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
            return fail(number, QStringLiteral("a line of a level holds 12 values, this one %1.").arg(count));
        return takeRecordLine(values, number);
    }

    // Tells whether the file ended between records.
    bool finish(qint64 lastLine)
    {
        if (m_position != 0)
            return fail(lastLine, QStringLiteral("the file ends inside the level record that begins at line %1.")
                                      .arg(m_firstLine));
        return true;
    }

private:
    bool takeRecordLine(const std::array<std::string_view, TileGrid::columns> &values, qint64 number)
    {
        if (m_position == 0)
            m_firstLine = number;
        const Block block = m_position < LevelRecord::linesPerBlock ? Block::First : Block::Second;
        const int row = m_position % LevelRecord::linesPerBlock;
        const bool zeroLine = row == TileGrid::rows;
        for (int column = 0; column < TileGrid::columns; ++column) {
            const std::string_view value = values[static_cast<std::size_t>(column)];
            if (value.size() != 1 || value[0] < '0' || value[0] > '9')
                return fail(number, QStringLiteral("\"%1\" in column %2 is no tile code.")
                                        .arg(quoted(value)).arg(column + 1));
            if (zeroLine) {
                if (value[0] != '0')
                    return fail(number, QStringLiteral("the line that ends a block of a level must hold 12 zeros."));
                continue;
            }
            const std::optional<TileKind> kind = LevelRecord::kindOfCode(value[0], block);
            if (!kind)
                return fail(number, QStringLiteral("%1 in column %2 is no tile code of the %3 block.")
                                        .arg(QChar::fromLatin1(value[0]))
                                        .arg(column + 1)
                                        .arg(block == Block::First ? QStringLiteral("first") : QStringLiteral("second")));
            TileKind &tile = m_tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (block == Block::First)
                tile = *kind;
            else if (tile != *kind)
                return fail(number, QStringLiteral("column %1 is %2 here but %3 in the first block (line %4).")
                                        .arg(column + 1)
                                        .arg(kindName(*kind), kindName(tile))
                                        .arg(m_firstLine + row));
        }
        if (++m_position < LevelRecord::lineCount)
            return true;
        m_position = 0;
        return m_recordRead(m_tiles);
    }

    bool fail(qint64 number, const QString &why)
    {
        m_error = QStringLiteral("Line %1: %2").arg(number).arg(why);
        return false;
    }

    RecordRead m_recordRead;
    TileGrid::Tiles m_tiles{};
    int m_position = 0;
    qint64 m_firstLine = 0;
    bool m_countLineFollows = false;
    QString m_error;
};

// Feeds the file's lines to the parser until it stops; gives back the error.
QString parse(const QString &path, RecordParser &parser)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open %1: %2").arg(path, file.errorString());
    qint64 number = 0;
    std::array<char, longestLine + 1> buffer;
    const auto endsLine = [&buffer](qint64 length) { return length > 0 && buffer[std::size_t(length - 1)] == '\n'; };
    while (!file.atEnd()) {
        qint64 length = file.readLine(buffer.data(), static_cast<qint64>(buffer.size()));
        if (length < 0)
            break;
        ++number;
        const std::string_view line(buffer.data(), static_cast<std::size_t>(length));
        const bool cutShort = !endsLine(length) && !file.atEnd();
        if (!parser.take(line, number, cutShort))
            return parser.error();
        // The rest of a line too long to keep is passed over.
        while (!endsLine(length) && !file.atEnd())
            length = file.readLine(buffer.data(), static_cast<qint64>(buffer.size()));
    }
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
    parser.finish(number);
    return parser.error();
}

} // namespace

Count countLevels(const QString &path)
{
    Count count;
    RecordParser parser([&count](const TileGrid::Tiles &) {
        ++count.levels;
        return true;
    });
    count.error = parse(path, parser);
    return count;
}

Level readLevel(const QString &path, int number)
{
    Level level;
    int seen = 0;
    RecordParser parser([&](const TileGrid::Tiles &tiles) {
        if (++seen < number)
            return true;
        level.tiles = tiles;
        return false;
    });
    level.error = parse(path, parser);
    if (level.error.isEmpty() && seen < number)
        level.error = QStringLiteral("%1 holds %2 levels, not %3.").arg(path).arg(seen).arg(number);
    return level;
}

} // namespace LevelsetReader
