#pragma once

#include "tile_kind.h"

#include <QImage>

#include <array>

// The six tile pictures and the one selected kind. Grid cells point at these
// image objects; a cell's kind is found by asking which of them it points at.
class TilePalette {
public:
    TilePalette();
    TilePalette(const TilePalette &) = delete;
    TilePalette &operator=(const TilePalette &) = delete;

    const QImage &image(TileKind kind) const;

    TileKind selectedKind() const { return m_selected; }
    void select(TileKind kind) { m_selected = kind; }

private:
    std::array<QImage, allTileKinds.size()> m_images;
    TileKind m_selected = TileKind::Bomb;
};
