#include "window/tile_palette.h"

#include "picture/tile_images.h"

#include <QString>

TilePalette::TilePalette()
{
    for (const PaletteEntry &entry : paletteEntries)
        m_images[static_cast<std::size_t>(entry.kind)] = TileImages::image(entry.kind);
}

const QImage &TilePalette::image(TileKind kind) const
{
    return m_images[static_cast<std::size_t>(kind)];
}
