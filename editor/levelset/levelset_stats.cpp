#include "levelset/levelset_stats.h"

#include "levelset/levelset_reader.h"
#include "levelset/written_record.h"
#include "printed_name.h"
#include "model/level_counts.h"
#include "model/tile_kind.h"
#include "regular_file.h"

#include <QBuffer>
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

// Each level's counts as the reading comes to them; a record as Export
// writes it is counted from its bytes, its tiles never made.
class CountingVisitor : public LevelsetReader::Visitor {
public:
    explicit CountingVisitor(Table &table)
        : m_table(table)
    {
    }

    bool wantsTiles() const override { return false; }

    bool header(const LevelsetReader::Header &) override
    {
        m_table.levelsetStarts.push_back(static_cast<qint64>(m_table.counts.size()) + 1);
        return true;
    }

    bool record(const LevelsetReader::Record &record) override
    {
        // Levels before the first header are a levelset of their own.
        if (m_table.levelsetStarts.empty())
            m_table.levelsetStarts.push_back(1);
        const auto counts = record.written ? WrittenRecord::counts(record.written) : LevelCounts::of(record.tiles);
        std::array<quint8, 6> &kept = m_table.counts.emplace_back();
        std::copy(counts.begin(), counts.end(), kept.begin());
        return true;
    }

private:
    Table &m_table;
};

} // namespace

Table of(const QString &path)
{
    Table table;
    QFile file;
    if (const RegularFile::Opened opened = RegularFile::openInto(file, path, O_RDONLY, QIODevice::ReadOnly | QIODevice::Unbuffered);
        !opened.ok()) {
        table.error = QStringLiteral("Cannot open %1: %2.").arg(printedName(path), opened.problem);
        return table;
    }
    // No record is shorter than 16 lines of 28 bytes: room for them all at once.
    table.counts.reserve(static_cast<std::size_t>(std::min<qint64>(file.size() / 448 + 1, qint64(1) << 22)));
    CountingVisitor visitor(table);
    const LevelsetReader::Result read = LevelsetReader::read(file, visitor);
    table.error = read.error;
    table.errorLine = read.errorLine;
    if (!table.error.isEmpty()) {
        table.counts = {};
        table.levelsetStarts = {};
    }
    return table;
}

bool Table::writeTo(QIODevice &device) const
{
    QByteArray heading = "level\tlevelset";
    for (const TileKindFacts &facts : tileKinds)
        heading += '\t' + QByteArray(facts.name);
    heading += '\n';
    if (device.write(heading) != heading.size())
        return false;
    // Two numbers of at most 20 digits and six counts of two, with their tabs and the line end.
    constexpr qsizetype longestLine = 2 * 21 + 6 * 3 + 1;
    QByteArray block(qsizetype(1) << 16, Qt::Uninitialized);
    char *at = block.data();
    DecimalCounter level;
    DecimalCounter levelset;
    std::size_t nextLevelset = 0;
    for (std::size_t number = 1; number <= counts.size(); ++number) {
        while (nextLevelset < levelsetStarts.size() && levelsetStarts[nextLevelset] <= static_cast<qint64>(number)) {
            levelset.increment();
            ++nextLevelset;
        }
        if (block.data() + block.size() - at < longestLine) {
            if (device.write(block.constData(), at - block.constData()) != at - block.constData())
                return false;
            at = block.data();
        }
        level.increment();
        at = level.put(at);
        *at++ = '\t';
        at = levelset.put(at);
        for (const quint8 count : counts[number - 1]) {
            *at++ = '\t';
            at = putCount(at, count);
        }
        *at++ = '\n';
    }
    return device.write(block.constData(), at - block.constData()) == at - block.constData();
}

QByteArray Table::text() const
{
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    writeTo(buffer);
    return text;
}

} // namespace LevelsetStats
