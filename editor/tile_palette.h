#pragma once

#include "tile_kind.h"

#include <QImage>

#include <array>

// The six tile pictures, as the palette and the grid's cells show them.
class TilePalette {
public:
    TilePalette();
    TilePalette(const TilePalette &) = delete;
    TilePalette &operator=(const TilePalette &) = delete;

    const QImage &image(TileKind kind) const;

private:
    std::array<QImage, tileKinds.size()> m_images;
};
