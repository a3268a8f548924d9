#pragma once

#include "model/tile_kind.h"

#include <QImage>

#include <array>

// How the palette shows each kind: the picture box and the option button
// beside it, and where they stand on the window.
struct PaletteEntry {
    TileKind kind;
    const char *pictureBox;   // the picture box beside the option button
    const char *optionButton; // the option button that selects the kind
    int top;                  // of the picture box, in twips; the option button stands 120 lower
    int height;               // of the picture box, in twips
};

// In the order of the tile kinds, top to bottom.
inline constexpr std::array<PaletteEntry, tileKinds.size()> paletteEntries{{
    {TileKind::Wall, "Wallpic", "opWall", 1080, 615},
    {TileKind::Bomb, "BombPic", "opBomb", 1920, 615},
    {TileKind::TimeInc, "TimeInc", "opTimeInc", 2760, 615},
    {TileKind::TimeDec, "TimeDec", "opTimeDec", 3600, 615},
    {TileKind::Poison, "poisonpic", "opPoison", 4440, 495},
    {TileKind::Blank, "blank", "opBlank", 5160, 495},
}};

static_assert([] {
    for (std::size_t at = 0; at < paletteEntries.size(); ++at)
        if (paletteEntries[at].kind != tileKinds[at].kind)
            return false;
    return true;
}());

constexpr const PaletteEntry &paletteEntryOf(TileKind kind)
{
    return paletteEntries[static_cast<std::size_t>(kind)];
}

// The six tile pictures, loaded once for the palette and the grid's cells.
class TilePalette {
public:
    TilePalette();
    TilePalette(const TilePalette &) = delete;
    TilePalette &operator=(const TilePalette &) = delete;

    const QImage &image(TileKind kind) const;
    // The picture with the mark of its kind in its lower right corner, as
    // the printed pictures draw it (a dot, a plus, a minus, a cross), for
    // the grid with View > Marks in the Grid: TimeInc and TimeDec apart at
    // a glance, where the pictures differ by a small arrow.
    const QImage &markedImage(TileKind kind) const;

private:
    std::array<QImage, tileKinds.size()> m_images;
    std::array<QImage, tileKinds.size()> m_marked;
};
