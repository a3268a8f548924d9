#pragma once

#include "levelset/level_record.h"
#include "model/tile_grid.h"

#include <cstddef>
#include <array>
#include <string_view>

// A level record exactly as Export Level writes it: 16 lines of ".db ",
// 12 codes with commas and CR LF, the blocks agreeing. Nearly every record
// of a levelset looks so, and one is checked and read as a whole, far
// quicker than line by line; anything else is left to the line reader,
// which also tells what is wrong.
namespace WrittenRecord {

constexpr std::size_t lineSize = 29; // with its CR LF
constexpr std::size_t size = LevelRecord::lineCount * lineSize;

// Where a column's code stands in a record line.
constexpr std::size_t codeAt(std::size_t column) { return 4 + 2 * column; }

// Whether a line, without its line end, is a record line as written: ".db "
// and 12 digits with commas between, "1,2,3,4,5,6,7,8,9,0,1,2". Nearly every
// line of a levelset is, whatever its line ends.
bool isLine(std::string_view line);

// Whether the record at the start of `bytes`, of which there are at least
// `size`, is a level record as written.
bool matches(const char *bytes);
// The tiles of a record that matches().
TileGrid::Tiles tiles(const char *bytes);
// How many cells of each kind a record that matches() holds, by kind.
std::array<int, tileKinds.size()> counts(const char *bytes);

} // namespace WrittenRecord
