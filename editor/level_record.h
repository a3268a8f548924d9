#pragma once

#include "tile_kind.h"

#include <optional>

// How a level record codes its tiles. The record holds the grid twice, in
// two blocks, each of 7 row lines and a zero line; Wall and Bomb have other
// codes in the second block than in the first.
namespace LevelRecord {

enum class Block { First, Second };

constexpr int linesPerBlock = 8;
constexpr int lineCount = 2 * linesPerBlock;

// The one-digit code of a kind in a block.
char code(TileKind kind, Block block);
// The kind a digit codes in a block; nothing for a digit that is no code there.
std::optional<TileKind> kindOfCode(char digit, Block block);

} // namespace LevelRecord
