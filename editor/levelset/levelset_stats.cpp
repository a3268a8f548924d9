#include "levelset/levelset_stats.h"

#include "levelset/levelset_reader.h"
#include "model/level_counts.h"
#include "model/tile_kind.h"

namespace LevelsetStats {

namespace {

void appendNumber(QByteArray &text, qint64 number)
{
    char digits[20];
    int size = 0;
    do {
        digits[size++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (size > 0)
        text += digits[--size];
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
        ++m_levelset;
        return true;
    }

    bool record(const LevelsetReader::Record &record) override
    {
        // Levels before the first header are a levelset of their own.
        if (m_levelset == 0)
            m_levelset = 1;
        appendNumber(m_text, ++m_levels);
        m_text += '\t';
        appendNumber(m_text, m_levelset);
        for (const int count : LevelCounts::of(record.tiles)) {
            m_text += '\t';
            appendNumber(m_text, count);
        }
        m_text += '\n';
        return true;
    }

private:
    QByteArray &m_text;
    qint64 m_levels = 0;
    qint64 m_levelset = 0;
};

} // namespace

Table of(const QString &path)
{
    Table table;
    table.text = "level\tlevelset";
    for (const TileKindFacts &facts : tileKinds)
        table.text += '\t' + QByteArray(facts.name);
    table.text += '\n';
    TableVisitor visitor(table.text);
    table.error = LevelsetReader::read(path, visitor).error;
    if (!table.error.isEmpty())
        table.text.clear();
    return table;
}

} // namespace LevelsetStats
