// Any bytes as a levelset: the reader answers with levels or a message that
// names a line; each level it counted reads back, by its number and from
// where it begins; and a reading that stops between records goes on there
// to the same end; and lines ended by CR LF read as the same lines ended by
// LF alone do, so that records as written, read whole, agree with records
// read line by line.
#include "fuzz_check.h"
#include "levelset/levelset_reader.h"

#include <QBuffer>

#include <cstdint>

namespace {

// The first records, as the reading told them.
bool everyCrBeforeLf(const QByteArray &bytes)
{
    for (qsizetype at = bytes.indexOf('\r'); at >= 0; at = bytes.indexOf('\r', at + 1))
        if (at + 1 == bytes.size() || bytes[at + 1] != '\n')
            return false;
    return true;
}

class FirstRecords : public LevelsetReader::Visitor {
public:
    bool record(const LevelsetReader::Record &record) override
    {
        if (records.size() < 4)
            records.push_back(record);
        return true;
    }
    std::vector<LevelsetReader::Record> records;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer counted(&bytes);
    counted.open(QIODevice::ReadOnly);
    const LevelsetReader::Summary summary = LevelsetReader::summarize(counted);
    const QString &error = summary.result.error;
    FUZZ_CHECK(summary.levels >= 0);
    FUZZ_CHECK(error.isEmpty() || error.startsWith(QLatin1String("Line ")));
    qint64 levels = 0;
    for (const LevelsetReader::Levelset &levelset : summary.levelsets) {
        FUZZ_CHECK(levelset.firstLevel == levels + 1);
        levels += levelset.levels;
    }
    FUZZ_CHECK(levels == summary.levels);

    // The last level counted reads back; one past it meets what ended the count.
    const qint64 last = std::min<qint64>(summary.levels, 1 << 20);
    for (const qint64 number : {last, last + 1}) {
        QBuffer read(&bytes);
        read.open(QIODevice::ReadOnly);
        const LevelsetReader::Level level = LevelsetReader::readLevel(read, static_cast<int>(number));
        if (number < 1)
            FUZZ_CHECK(level.error.startsWith(QLatin1String("There is no level")));
        else if (number <= summary.levels)
            FUZZ_CHECK(level.error.isEmpty());
        else if (!error.isEmpty())
            FUZZ_CHECK(level.error == error);
        else
            FUZZ_CHECK(level.error.contains(QLatin1String(" levels, not ")));
    }

    // Each record reads back from where it begins.
    FirstRecords first;
    QBuffer visited(&bytes);
    visited.open(QIODevice::ReadOnly);
    LevelsetReader::read(visited, first);
    for (const LevelsetReader::Record &record : first.records) {
        const LevelsetReader::Level again = LevelsetReader::readLevelAt(visited, {record.offset, record.line - 1});
        FUZZ_CHECK(again.error.isEmpty() && again.tiles == record.tiles);
        FUZZ_CHECK(record.end > record.offset && record.end <= bytes.size());
    }

    // Where no CR stands alone, CR LF made LF keeps every line as it was.
    if (everyCrBeforeLf(bytes)) {
        QByteArray lf = bytes;
        lf.replace("\r\n", "\n");
        QBuffer lineByLine(&lf);
        lineByLine.open(QIODevice::ReadOnly);
        FirstRecords firstOfLf;
        const LevelsetReader::Result lfResult = LevelsetReader::read(lineByLine, firstOfLf);
        FUZZ_CHECK(lfResult.error == error && lfResult.end.line == summary.result.end.line);
        FUZZ_CHECK(firstOfLf.records.size() == first.records.size());
        for (std::size_t at = 0; at < first.records.size(); ++at)
            FUZZ_CHECK(firstOfLf.records[at].line == first.records[at].line
                       && firstOfLf.records[at].tiles == first.records[at].tiles);
    }

    // Read in two parts where the first ends between records, the same.
    if (summary.ok() && !first.records.empty()) {
        const qint64 middle = first.records.front().end;
        QBuffer parts(&bytes);
        parts.open(QIODevice::ReadOnly);
        LevelsetReader::Summary split;
        LevelsetReader::summarizeFurther(split, parts, {}, middle);
        if (split.result.resumable) {
            FUZZ_CHECK(parts.seek(split.result.end.offset));
            LevelsetReader::summarizeFurther(split, parts, split.result.end);
            FUZZ_CHECK(split.ok() && split.levels == summary.levels);
            FUZZ_CHECK(split.result.end.line == summary.result.end.line);
            FUZZ_CHECK(split.levelsets.size() == summary.levelsets.size());
        }
    }
    return 0;
}
