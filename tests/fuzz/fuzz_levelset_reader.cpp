// Any bytes as a levelset: the reader answers with levels or a message that
// names a line, and reading each level it counted succeeds.
#include "fuzz_check.h"
#include "levelset_reader.h"

#include <QBuffer>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer counted(&bytes);
    counted.open(QIODevice::ReadOnly);
    const LevelsetReader::Count count = LevelsetReader::countLevels(counted);
    FUZZ_CHECK(count.levels >= 0);
    FUZZ_CHECK(count.error.isEmpty() || count.error.startsWith(QLatin1String("Line ")));

    // The last level counted reads back; one past it meets what ended the count.
    for (const int number : {count.levels, count.levels + 1}) {
        QBuffer read(&bytes);
        read.open(QIODevice::ReadOnly);
        const LevelsetReader::Level level = LevelsetReader::readLevel(read, number);
        if (number < 1)
            FUZZ_CHECK(level.error.startsWith(QLatin1String("There is no level")));
        else if (number <= count.levels)
            FUZZ_CHECK(level.error.isEmpty());
        else if (!count.error.isEmpty())
            FUZZ_CHECK(level.error == count.error);
        else
            FUZZ_CHECK(level.error.contains(QLatin1String(" levels, not ")));
    }
    return 0;
}
