#pragma once

#include "model/tile_grid.h"

#include <cstddef>
#include <optional>
#include <vector>

// How the levels of one version of a levelset came from those of an older
// one: the longest run of levels that stayed as they were and in order;
// a level found elsewhere unchanged was moved (or copied, when the level it
// copies stayed too); the levels left over in a gap between those that
// stayed are taken as changed there, in order; a level left then is taken
// as moved and changed from the older level left that has most tiles
// other than Blank alike, when at least half of the cells where either has
// one are; what is still left is deleted or added.
namespace LevelMatching {

struct Origin {
    enum class Kind { Kept, Moved, Changed, Copied, Added };
    Kind kind = Kind::Added;
    std::size_t old = 0; // the older level it comes from, from 0; not for Added
};

struct Matched {
    std::vector<Origin> newer;        // one for each newer level
    std::vector<bool> oldDeleted;     // one for each older level
    // The newer level that each older level became, where one did (not a copy).
    std::vector<std::optional<std::size_t>> becameOf;
};

Matched match(const std::vector<TileGrid::Tiles> &older, const std::vector<TileGrid::Tiles> &newer);

} // namespace LevelMatching
