#pragma once

#include <array>
#include <cstddef>

enum class TileKind { Wall, Bomb, TimeInc, TimeDec, Poison, Blank };

// Everything the editor knows of one kind of tile, in one place: the writer
// and the reader take its codes, the palette its picture, the window its
// names, key and colour from here.
struct TileKindFacts {
    TileKind kind;
    const char *name;         // as users read it, in messages and tips
    char firstBlockCode;      // its digit in the first block of a level record
    char secondBlockCode;     // and in the second
    const char *picture;      // the palette's picture, a resource
    unsigned colour;          // 0xRRGGBB, for small pictures of whole levels
    int key;                  // the number key that selects it
    const char *pictureBox;   // the palette control beside its option button
    const char *optionButton; // the option button that selects it
};

// In the palette's order, top to bottom, which is also the order of the keys.
inline constexpr std::array<TileKindFacts, 6> tileKinds{{
    {TileKind::Wall, "Wall", '1', '2', ":/tiles/wall.bmp", 0x808080, 1, "Wallpic", "opWall"},
    {TileKind::Bomb, "Bomb", '3', '4', ":/tiles/bomb.bmp", 0x000000, 2, "BombPic", "opBomb"},
    {TileKind::TimeInc, "TimeInc", '5', '5', ":/tiles/time_inc.bmp", 0x00A000, 3, "TimeInc", "opTimeInc"},
    {TileKind::TimeDec, "TimeDec", '6', '6', ":/tiles/time_dec.bmp", 0xE07000, 4, "TimeDec", "opTimeDec"},
    {TileKind::Poison, "Poison", '7', '7', ":/tiles/poison.bmp", 0x9000C0, 5, "poisonpic", "opPoison"},
    {TileKind::Blank, "Blank", '0', '0', ":/tiles/blank.bmp", 0xFFFFFF, 6, "blank", "opBlank"},
}};

// factsOf() finds a kind's facts by its value.
static_assert([] {
    for (std::size_t at = 0; at < tileKinds.size(); ++at)
        if (static_cast<std::size_t>(tileKinds[at].kind) != at)
            return false;
    return true;
}());

constexpr const TileKindFacts &factsOf(TileKind kind)
{
    return tileKinds[static_cast<std::size_t>(kind)];
}

inline constexpr std::array<TileKind, 6> allTileKinds = {
    TileKind::Wall, TileKind::Bomb, TileKind::TimeInc,
    TileKind::TimeDec, TileKind::Poison, TileKind::Blank,
};
