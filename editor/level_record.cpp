#include "level_record.h"

namespace LevelRecord {

namespace {

// For each block, the kind of each digit, or -1: the reader looks up every
// digit of a levelset here.
constexpr auto kindsOfDigits = [] {
    std::array<std::array<int, 10>, 2> kinds{};
    for (auto &block : kinds)
        block.fill(-1);
    for (const TileKindFacts &facts : tileKinds) {
        kinds[0][static_cast<std::size_t>(facts.firstBlockCode - '0')] = static_cast<int>(facts.kind);
        kinds[1][static_cast<std::size_t>(facts.secondBlockCode - '0')] = static_cast<int>(facts.kind);
    }
    return kinds;
}();

} // namespace

char code(TileKind kind, Block block)
{
    const TileKindFacts &facts = factsOf(kind);
    return block == Block::First ? facts.firstBlockCode : facts.secondBlockCode;
}

std::optional<TileKind> kindOfCode(char digit, Block block)
{
    if (digit < '0' || digit > '9')
        return std::nullopt;
    const int kind = kindsOfDigits[block == Block::First ? 0 : 1][static_cast<std::size_t>(digit - '0')];
    if (kind < 0)
        return std::nullopt;
    return static_cast<TileKind>(kind);
}

} // namespace LevelRecord
