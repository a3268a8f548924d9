// Any clipboard text pasted as a level: it is taken as one level or refused
// with the line at fault, and a level taken is copied back as the record
// Export writes, which pastes as the same level.
#include "fuzz_check.h"
#include "levelset/levelset_reader.h"
#include "levelset/record_text.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const LevelsetReader::Level level = LevelsetReader::parseRecord(text);
    if (!level.error.isEmpty()) {
        FUZZ_CHECK(level.error.startsWith(QLatin1String("Line ")) || level.error.startsWith(QLatin1String("It holds no level")));
        return 0;
    }
    const QByteArray copied = RecordText::lines(level.tiles);
    const LevelsetReader::Level again = LevelsetReader::parseRecord(copied);
    FUZZ_CHECK(again.error.isEmpty() && again.tiles == level.tiles);
    return 0;
}
