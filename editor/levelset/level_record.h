#pragma once

#include "model/tile_kind.h"

#include <array>
#include <optional>

// How a level record codes its tiles. The record holds the grid twice, in
// two blocks, each of 7 row lines and a zero line; Wall and Bomb have other
// codes in the second block than in the first.
namespace LevelRecord {

enum class Block { First, Second };

constexpr int linesPerBlock = 8;
constexpr int lineCount = 2 * linesPerBlock;

// The one-digit code of a kind in a block.
constexpr char code(TileKind kind, Block block)
{
    const TileKindFacts &facts = factsOf(kind);
    return block == Block::First ? facts.firstBlockCode : facts.secondBlockCode;
}

namespace detail {

// For each block, the kind of each digit, or -1: the reader looks up every
// digit of a levelset here.
inline constexpr auto kindsOfDigits = [] {
    std::array<std::array<signed char, 10>, 2> kinds{};
    for (auto &block : kinds)
        block.fill(-1);
    for (const TileKindFacts &facts : tileKinds) {
        kinds[0][static_cast<std::size_t>(facts.firstBlockCode - '0')] = static_cast<signed char>(facts.kind);
        kinds[1][static_cast<std::size_t>(facts.secondBlockCode - '0')] = static_cast<signed char>(facts.kind);
    }
    return kinds;
}();

} // namespace detail

// The kind a digit codes in a block; nothing for a digit that is no code there.
constexpr std::optional<TileKind> kindOfCode(char digit, Block block)
{
    if (digit < '0' || digit > '9')
        return std::nullopt;
    const int kind = detail::kindsOfDigits[block == Block::First ? 0 : 1][static_cast<std::size_t>(digit - '0')];
    if (kind < 0)
        return std::nullopt;
    return static_cast<TileKind>(kind);
}

} // namespace LevelRecord
