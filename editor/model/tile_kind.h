#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One byte: a level is 84 of them, compared and hashed whole.
enum class TileKind : std::uint8_t { Wall, Bomb, TimeInc, TimeDec, Poison, Blank };

// What the editor knows of each kind of tile, in one place: the writer and
// the reader take its codes, the messages its name, the keys its number and
// the small pictures of whole levels its colour from here. How the palette
// shows a kind is the window's (window/tile_palette.h).
struct TileKindFacts {
    TileKind kind;
    const char *name;    // as users read it, in messages and tips
    char firstBlockCode; // its digit in the first block of a level record
    char secondBlockCode; // and in the second
    unsigned colour;     // 0xRRGGBB, for small pictures of whole levels: greys far apart too
    int key;             // the number key that selects it
    char letter;         // in a levelset as text (tessary --text)
};

// In the palette's order, top to bottom, which is also the order of the keys.
inline constexpr std::array<TileKindFacts, 6> tileKinds{{
    {TileKind::Wall, "Wall", '1', '2', 0x6E6E6E, 1, 'W'},
    {TileKind::Bomb, "Bomb", '3', '4', 0x000000, 2, 'B'},
    {TileKind::TimeInc, "TimeInc", '5', '5', 0x50D050, 3, '+'},
    {TileKind::TimeDec, "TimeDec", '6', '6', 0xF8C060, 4, '-'},
    {TileKind::Poison, "Poison", '7', '7', 0x600090, 5, 'P'},
    {TileKind::Blank, "Blank", '0', '0', 0xFFFFFF, 6, '.'},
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
