#include "model/level_counts.h"

#include "model/tile_kind.h"

namespace LevelCounts {

Counts of(const TileGrid::Tiles &tiles)
{
    Counts counts{};
    for (const auto &row : tiles)
        for (const TileKind kind : row)
            ++counts[static_cast<std::size_t>(kind)];
    return counts;
}

} // namespace LevelCounts
