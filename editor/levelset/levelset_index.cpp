/*
 * Reads a levelset file once to keep where each level begins, then reads levels back from those
 * places when they are wanted. `build` opens the file, takes its stamp, reserves room for the
 * positions and runs `IndexVisitor` through `LevelsetReader::read`; on an error or a cancel it
 * empties both lists. `levelsetOf` and `numberInLevelset` find a level's levelset by binary search
 * over the first level numbers of each levelset. `read` and `readRun` seek to stored positions,
 * and `change` checks the stamp against the file still held open.
 */
#include "levelset/levelset_index.h"

#include "levelset/levelset_reader.h"
#include "printed_name.h"
#include "regular_file.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Keeps only where each record starts and which level number begins each levelset; asking for no
// tiles leaves the reader free not to make them.
class IndexVisitor : public LevelsetReader::CancellableVisitor {
public:
    IndexVisitor(std::vector<LevelsetReader::Position> &records, std::vector<qint64> &levelsetStarts,
                 const ReadProgress &progress, qint64 size)
        : CancellableVisitor(progress, size)
        , m_records(records)
        , m_levelsetStarts(levelsetStarts)
    {
    }

    bool header(const LevelsetReader::Header &) override
    {
        // A header's levelset begins with the next level: with 5 records already kept, it begins
        // at level 6.
        m_levelsetStarts.push_back(static_cast<qint64>(m_records.size()) + 1);
        return true;
    }

    bool record(const LevelsetReader::Record &record) override
    {
        // Levels before the first header form a levelset of their own that begins at level 1. Once
        // the list is not empty, this is not pushed again.
        if (m_levelsetStarts.empty())
            m_levelsetStarts.push_back(1);
        // The line is kept one lower than the reader gives it; `readRun` adds the one back when it
        // names the line.
        m_records.push_back({record.offset, record.line - 1});
        return true;
    }

    bool wantsTiles() const override { return false; }

private:
    std::vector<LevelsetReader::Position> &m_records;
    std::vector<qint64> &m_levelsetStarts;
};

// The tiles of the records read, up to as many as are wanted.
class RunVisitor : public LevelsetReader::Visitor {
public:
    explicit RunVisitor(std::size_t wanted)
        : m_wanted(wanted)
    {
        levels.reserve(wanted);
    }

    bool record(const LevelsetReader::Record &record) override
    {
        levels.push_back({record.tiles, {}});
        // Returning false stops the read once `wanted` levels are kept, so a run ends at its last
        // level even without a limit.
        return levels.size() < m_wanted;
    }

    std::vector<LevelsetReader::Level> levels;

private:
    const std::size_t m_wanted;
};

} // namespace

LevelsetIndex::~LevelsetIndex() = default;

std::optional<QString> LevelsetIndex::Built::whyNoLevel(const QString &path) const
{
    // A fault in reading or in a line comes first. A cancelled read has its lists emptied by
    // `build`, so it is not reported as holding no level.
    if (!error.isEmpty())
        return LevelsetReader::errorIn(path, error, errorLine);
    if (!cancelled && index.levels() == 0)
        return QStringLiteral("%1 holds no level.").arg(printedName(path));
    return std::nullopt;
}

LevelsetIndex::Built LevelsetIndex::build(const QString &path, const ReadProgress &progress)
{
    Built built;
    LevelsetIndex &index = built.index;
    index.m_file = std::make_unique<QFile>();
    const RegularFile::Opened opened =
        RegularFile::openInto(*index.m_file, path, O_RDONLY, QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!opened.ok()) {
        built.error = QStringLiteral("Cannot open %1: %2.").arg(printedName(path), opened.problem);
        return built;
    }
    index.m_path = path;
    index.m_stamp = FileStamp::of(opened.descriptor);
    // No record is shorter than 16 lines of 27 characters and a line end:
    // room for as many as the file can hold is made once, up front, instead
    // of growing the list by copies, and is kept: room never written to
    // costs address space only, not memory. Past four million levels (a
    // 2 GB file) the list grows as it goes.
    constexpr qint64 mostReserved = qint64(1) << 22;
    // A 4480-byte file reserves 4480 / 448 + 1 = 11 positions (448 is 16 lines of 28 bytes),
    // capped at 2^22.
    index.m_records.reserve(static_cast<std::size_t>(std::min(index.m_file->size() / 448 + 1, mostReserved)));
    IndexVisitor visitor(index.m_records, index.m_levelsetStarts, progress, index.m_file->size());
    const LevelsetReader::Result result = LevelsetReader::read(*index.m_file, visitor);
    built.cancelled = visitor.cancelled();
    built.error = result.error;
    built.errorLine = result.errorLine;
    // After an error or a cancel, both lists are emptied so that `levels()` is 0 and nothing
    // half-indexed is read.
    if (!built.error.isEmpty() || built.cancelled) {
        index.m_records = {};
        index.m_levelsetStarts = {};
    }
    return built;
}

int LevelsetIndex::levelsetOf(qint64 number) const
{
    // `upper_bound` counts the starts at or below `number`. With starts {1, 4, 9}, level 5 gives 2
    // (the second levelset, counting from 1). A number below every start gives 0.
    const auto after = std::upper_bound(m_levelsetStarts.begin(), m_levelsetStarts.end(), number);
    return static_cast<int>(after - m_levelsetStarts.begin());
}

qint64 LevelsetIndex::numberInLevelset(qint64 number) const
{
    const int levelset = levelsetOf(number);
    // With starts {1, 4, 9}, level 5 is 5 - 4 + 1 = 2 in its levelset. Levelset 0 leaves the
    // number as it is.
    return levelset > 0 ? number - m_levelsetStarts[static_cast<std::size_t>(levelset - 1)] + 1 : number;
}

LevelsetReader::Level LevelsetIndex::read(qint64 number) const
{
    // A number outside 1..levels() gives a Level holding only an error, rather than indexing past
    // the list.
    if (number < 1 || number > levels()) {
        LevelsetReader::Level missing;
        missing.error = QStringLiteral("There is no level %1: the file holds %2.").arg(number).arg(levels());
        return missing;
    }
    return LevelsetReader::readLevelAt(*m_file, m_records[static_cast<std::size_t>(number - 1)]);
}

std::vector<LevelsetReader::Level> LevelsetIndex::readRun(qint64 first, qint64 count) const
{
    // `last` is clipped to the file. For example, first 8, count 5 and 10 levels give last 10, a
    // run of three levels.
    const qint64 last = std::min(first + count - 1, levels());
    if (first < 1 || last < first)
        return {};
    const LevelsetReader::Position from = m_records[static_cast<std::size_t>(first - 1)];
    // The reading ends where the record after the run begins.
    const qint64 limit = last < levels() ? m_records[static_cast<std::size_t>(last)].offset : -1;
    RunVisitor run(static_cast<std::size_t>(last - first + 1));
    QString error;
    if (!m_file->seek(from.offset))
        error = QStringLiteral("Line %1: the file cannot be read here: %2").arg(from.line + 1).arg(m_file->errorString());
    else
        error = LevelsetReader::read(*m_file, run, from, limit).error;
    std::vector<LevelsetReader::Level> read = std::move(run.levels);
    // Each level of the run left without its tiles tells why.
    if (error.isEmpty())
        error = QStringLiteral("Line %1: the levels indexed here are gone; the file has changed.").arg(from.line + 1);
    // Each missing level gets empty tiles and the error, so the result always holds last - first +
    // 1 levels.
    for (qint64 number = first + static_cast<qint64>(read.size()); number <= last; ++number)
        read.push_back({{}, error});
    return read;
}

std::optional<QString> LevelsetIndex::change() const
{
    // The answer is a phrase meant to be part of a larger sentence, as `change`'s other answers
    // are.
    if (!m_stamp)
        return QStringLiteral("it cannot be told whether it changed");
    return m_stamp->changeAt(m_path, m_file->handle());
}
