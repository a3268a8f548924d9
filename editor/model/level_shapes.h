#pragma once

#include "model/tile_grid.h"

// What the tools and the level commands make of a level's tiles: new tiles
// from old, nothing else changed. Rows count from the top (0 to 6), columns
// from the left (0 to 11).
namespace LevelShapes {

using Tiles = TileGrid::Tiles;

// The 4-connected area of the kind at (row, column) takes `kind`; with
// `everywhere`, every cell of that kind in the level does.
Tiles filled(const Tiles &tiles, int row, int column, TileKind kind, bool everywhere);
// The rectangle between two corner cells, in any order, takes `kind`:
// all its cells, or with `outline` only its border.
Tiles withRectangle(const Tiles &tiles, int row, int column, int otherRow, int otherColumn, TileKind kind, bool outline);
// Whether a cell lies in that rectangle, or on its border with `outline`.
bool inRectangle(int row, int column, int cornerRow, int cornerColumn, int otherRow, int otherColumn, bool outline);

Tiles mirroredLeftRight(const Tiles &tiles);
Tiles mirroredTopBottom(const Tiles &tiles);
// Half a turn: both mirrors at once (a quarter turn does not fit 12 x 7).
Tiles rotatedHalfATurn(const Tiles &tiles);
// Every cell moves by `rows` down and `columns` right; what leaves one side
// comes in on the other.
Tiles shifted(const Tiles &tiles, int rows, int columns);

} // namespace LevelShapes
