#pragma once

#include "levelset/level_record.h"
#include "model/tile_grid.h"

#include <cstddef>

// A level record exactly as Export Level writes it: 16 lines of ".db ",
// 12 codes with commas and CR LF, the blocks agreeing. Nearly every record
// of a levelset looks so, and one is checked and read as a whole, far
// quicker than line by line; anything else is left to the line reader,
// which also tells what is wrong.
namespace WrittenRecord {

constexpr std::size_t lineSize = 29;
constexpr std::size_t size = LevelRecord::lineCount * lineSize;

// Whether the record at the start of `bytes`, of which there are at least
// `size`, is a level record as written.
bool matches(const char *bytes);
// The tiles of a record that matches().
TileGrid::Tiles tiles(const char *bytes);

} // namespace WrittenRecord
