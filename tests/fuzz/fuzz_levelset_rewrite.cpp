// Any bytes as a levelset, and a short list of rewriting commands taken from
// the same bytes: the commands are done or refused, and what the rewrite
// writes reads back whole, with the levels the commands should leave, in
// their order, each with its tiles.
//
// The input: one byte N, then N pairs of bytes (a command and its level),
// then the levelset.
#include "fuzz_work_folder.h"
#include "levelset/levelset_reader.h"
#include "levelset/levelset_rewrite.h"

#include <QBuffer>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

class AllLevels : public LevelsetReader::Visitor {
public:
    bool record(const LevelsetReader::Record &record) override
    {
        levels.push_back(record.tiles);
        return true;
    }
    std::vector<TileGrid::Tiles> levels;
};

TileGrid::Tiles uniform(TileKind kind)
{
    TileGrid::Tiles tiles{};
    for (auto &row : tiles)
        row.fill(kind);
    return tiles;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzWorkFolder::make();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t commands = std::min<std::size_t>(data[0] % 8, (size - 1) / 2);
    const std::uint8_t *command = data + 1;
    const std::uint8_t *levelset = command + 2 * commands;
    const QString path =
        FuzzWorkFolder::write(QStringLiteral("levels.z80"), levelset, static_cast<std::size_t>(data + size - levelset));
    LevelsetRewrite::Opened opened = LevelsetRewrite::open(path);
    if (!opened.rewrite) {
        FUZZ_CHECK(!opened.error.isEmpty());
        return 0;
    }
    LevelsetRewrite &rewrite = *opened.rewrite;
    // The levels the commands should leave, in order.
    std::vector<TileGrid::Tiles> expected;
    for (qint64 number = 1; number <= rewrite.levels(); ++number) {
        const LevelsetReader::Level level = rewrite.level(number);
        FUZZ_CHECK(level.error.isEmpty());
        expected.push_back(level.tiles);
    }
    std::vector<std::vector<TileGrid::Tiles>> undone;
    for (std::size_t at = 0; at < commands; ++at) {
        const qint64 levels = rewrite.levels();
        const qint64 number = command[2 * at + 1] % (levels + 2); // 0 and one past the last are refused
        const auto index = static_cast<std::size_t>(number - 1);
        const bool exists = number >= 1 && number <= levels;
        std::vector<TileGrid::Tiles> after = expected;
        bool done = false;
        switch (command[2 * at] % 8) {
        case 0:
            done = rewrite.replace(number, uniform(TileKind::Poison));
            if (exists)
                after[index] = uniform(TileKind::Poison);
            break;
        case 1:
            done = rewrite.remove(number);
            if (exists)
                after.erase(after.begin() + static_cast<std::ptrdiff_t>(index));
            break;
        case 2:
        case 3: {
            // Past a level the two change places; past a header the order stays.
            const qint64 moved = command[2 * at] % 8 == 2 ? rewrite.moveUp(number) : rewrite.moveDown(number);
            done = moved != 0;
            FUZZ_CHECK(!done || (moved >= 1 && moved <= levels && std::abs(moved - number) <= 1));
            if (done && moved != number)
                std::swap(after[index], after[static_cast<std::size_t>(moved - 1)]);
            break;
        }
        case 4:
            done = rewrite.duplicate(number);
            if (exists)
                after.insert(after.begin() + static_cast<std::ptrdiff_t>(index) + 1, after[index]);
            break;
        case 5:
            done = rewrite.setCounts();
            break;
        case 6:
            done = rewrite.join();
            break;
        default:
            done = rewrite.undo();
            if (done) {
                after = undone.back();
                undone.pop_back();
            }
            break;
        }
        // A refusal says why and changes nothing.
        FUZZ_CHECK(done || !rewrite.errorString().isEmpty());
        if (done && command[2 * at] % 8 != 7)
            undone.push_back(expected);
        if (done)
            expected = after;
        FUZZ_CHECK(rewrite.levels() == static_cast<qint64>(expected.size()));
    }

    QByteArray written;
    QBuffer output(&written);
    output.open(QIODevice::WriteOnly);
    FUZZ_CHECK(rewrite.write(output));
    output.close();
    QBuffer input(&written);
    input.open(QIODevice::ReadOnly);
    AllLevels read;
    const LevelsetReader::Result result = LevelsetReader::read(input, read);
    FUZZ_CHECK(result.error.isEmpty());
    FUZZ_CHECK(read.levels == expected);
    return 0;
}
