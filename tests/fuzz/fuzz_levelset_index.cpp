// Any bytes as a levelset for Open Level: the index is built or refused with
// a reason; each level it knows reads back, by its place, as the reader
// reads it by its number, and belongs to a levelset the index counts.
#include "fuzz_work_folder.h"
#include "levelset/levelset_index.h"
#include "levelset/levelset_reader.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzWorkFolder::make();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = FuzzWorkFolder::write(QStringLiteral("levels.z80"), data, size);
    const LevelsetIndex::Built built = LevelsetIndex::build(path);
    const LevelsetReader::Summary summary = LevelsetReader::summarize(path);
    if (!built.error.isEmpty()) {
        FUZZ_CHECK(!summary.result.error.isEmpty());
        return 0;
    }
    const LevelsetIndex &index = built.index;
    FUZZ_CHECK(summary.result.error.isEmpty());
    FUZZ_CHECK(index.levels() == summary.levels);
    FUZZ_CHECK(index.levelsets() == static_cast<int>(summary.levelsets.size()));
    for (qint64 number = 1; number <= std::min<qint64>(index.levels(), 40); ++number) {
        const LevelsetReader::Level atItsPlace = index.read(number);
        const LevelsetReader::Level byNumber = LevelsetReader::readLevel(path, number);
        FUZZ_CHECK(atItsPlace.error.isEmpty() && byNumber.error.isEmpty());
        FUZZ_CHECK(atItsPlace.tiles == byNumber.tiles);
        FUZZ_CHECK(index.levelsetOf(number) >= 1 && index.levelsetOf(number) <= index.levelsets());
        FUZZ_CHECK(index.numberInLevelset(number) >= 1 && index.numberInLevelset(number) <= number);
    }
    FUZZ_CHECK(!index.read(0).error.isEmpty() && !index.read(index.levels() + 1).error.isEmpty());
    return 0;
}
