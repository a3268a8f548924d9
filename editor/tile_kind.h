#pragma once

#include <array>

enum class TileKind { Wall, Bomb, TimeInc, TimeDec, Poison, Blank };

inline constexpr std::array<TileKind, 6> allTileKinds = {
    TileKind::Wall, TileKind::Bomb, TileKind::TimeInc,
    TileKind::TimeDec, TileKind::Poison, TileKind::Blank,
};
