#pragma once

#include "model/tile_grid.h"

#include <cstddef>
#include <optional>
#include <vector>

// How the parts of one version of a levelset came from those of an older
// one. Levels are known by their tiles; headers are all alike.
//  1. The parts that stayed, in order: the common runs of the two (see
//     common_runs.h).
//  2. A part found unchanged elsewhere, whose older part did not stay,
//     was moved.
//  3. In each gap between parts that stayed, the parts left over were
//     changed there, in order: a level that took the tiles of another
//     is that level changed, not a copy.
//  4. A newer level equal to an older one that stayed is a copy of it.
//  5. A level still left was moved and changed from the older level left
//     that has most tiles alike, when at least half of the cells where
//     either has a tile of its own are. A tile that most levels hold at a
//     cell (Blank, and a border that every level has) is none of its own.
//     A header still left was moved from the first older header left.
//  6. What is still left was deleted or added.
namespace LevelMatching {

// One part: a level's tiles, or a header (no tiles). The tiles are the
// caller's, and must outlive the match.
struct Item {
    const TileGrid::Tiles *tiles = nullptr;
    bool header() const { return tiles == nullptr; }
};

struct Origin {
    enum class Kind { Kept, Moved, Changed, Copied, Added };
    Kind kind = Kind::Added;
    std::size_t old = 0;  // the older part it comes from; not for Added
    bool inOrder = false; // it stayed in the order of the parts that stayed (1 and 3)
};

struct Matched {
    std::vector<Origin> newer;    // one for each newer part
    std::vector<bool> oldDeleted; // one for each older part
    // The newer part that each older part became, where one did (not a copy).
    std::vector<std::optional<std::size_t>> becameOf;
};

Matched match(const std::vector<Item> &older, const std::vector<Item> &newer);
// With the pairs of places (older, newer) `stayed`, in order on both
// sides, taken as parts that stayed (kept or changed), whatever they hold.
Matched match(const std::vector<Item> &older, const std::vector<Item> &newer,
              const std::vector<std::pair<std::size_t, std::size_t>> &stayed);
// Two versions matched to the base they both began from, so that the two
// agree on which parts stayed in order where they can. A level moved by one
// place can be read as that level moved or its neighbour; read one way on
// one side and the other way on the other, a level moved on both sides
// would seem moved on one only. Of the parts that both sides hold, the
// longest run in order on all three is found from each side's run; where it
// is longer than the run both matchings share, both are matched again
// keeping it.
struct Sides {
    Matched ours;
    Matched theirs;
};
Sides matchSides(const std::vector<Item> &base, const std::vector<Item> &ours, const std::vector<Item> &theirs);

// Levels alone.
Matched match(const std::vector<TileGrid::Tiles> &older, const std::vector<TileGrid::Tiles> &newer);

} // namespace LevelMatching
