#include "levelset/levelset_stats.h"

#include "levelset/levelset_reader.h"
#include "model/level_counts.h"
#include "model/tile_kind.h"
#include "regular_file.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <fcntl.h>

namespace LevelsetStats {

namespace {

// A number as decimal text that counts up in place, as a level's number
// does from one line to the next, without a division.
class DecimalCounter {
public:
    void increment()
    {
        int at = m_size - 1;
        while (at >= 0 && m_digits[at] == '9')
            m_digits[at--] = '0';
        if (at >= 0) {
            ++m_digits[at];
        } else {
            std::memmove(m_digits + 1, m_digits, static_cast<std::size_t>(m_size++));
            m_digits[0] = '1';
        }
    }
    char *put(char *at) const
    {
        std::memcpy(at, m_digits, static_cast<std::size_t>(m_size));
        return at + m_size;
    }

private:
    char m_digits[20] = {'0'};
    int m_size = 1;
};

// A count of cells, 0 to 84, as its one or two digits.
char *putCount(char *at, int count)
{
    if (count >= 10)
        *at++ = static_cast<char>('0' + count / 10);
    *at++ = static_cast<char>('0' + count % 10);
    return at;
}

// Each level's line as the reading comes to it: the table grows with the
// file, a few dozen bytes a level, and is given out only when all was read.
class TableVisitor : public LevelsetReader::Visitor {
public:
    explicit TableVisitor(QByteArray &text)
        : m_text(text)
    {
    }

    bool header(const LevelsetReader::Header &) override
    {
        m_levelset.increment();
        m_inALevelset = true;
        return true;
    }

    bool record(const LevelsetReader::Record &record) override
    {
        // Levels before the first header are a levelset of their own.
        if (!m_inALevelset) {
            m_levelset.increment();
            m_inALevelset = true;
        }
        // Two numbers of at most 20 digits and six counts, with their tabs and the line end.
        char line[2 * 21 + 6 * 3 + 1];
        m_level.increment();
        char *at = m_level.put(line);
        *at++ = '\t';
        at = m_levelset.put(at);
        for (const int count : LevelCounts::of(record.tiles)) {
            *at++ = '\t';
            at = putCount(at, count);
        }
        *at++ = '\n';
        m_text.append(line, at - line);
        return true;
    }

private:
    QByteArray &m_text;
    DecimalCounter m_level;
    DecimalCounter m_levelset;
    bool m_inALevelset = false;
};

} // namespace

Table of(const QString &path)
{
    Table table;
    QFile file;
    if (const RegularFile::Opened opened = RegularFile::openInto(file, path, O_RDONLY, QIODevice::ReadOnly | QIODevice::Unbuffered);
        !opened.ok()) {
        table.error = QStringLiteral("Cannot open %1: %2.").arg(path, opened.problem);
        return table;
    }
    // Room for the whole table at once, rather than copies as it grows: a
    // record of 16 lines of 28 bytes makes a line of at most 36.
    table.text.reserve(std::min<qint64>(file.size() / 448 * 36 + 128, qint64(1) << 30));
    table.text += "level\tlevelset";
    for (const TileKindFacts &facts : tileKinds)
        table.text += '\t' + QByteArray(facts.name);
    table.text += '\n';
    TableVisitor visitor(table.text);
    table.error = LevelsetReader::read(file, visitor).error;
    if (!table.error.isEmpty())
        table.text.clear();
    return table;
}

} // namespace LevelsetStats
