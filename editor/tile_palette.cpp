/*
 * Loads each kind's picture from its resource into the slot its enum value numbers, and image()
 * returns it by reference.
 */
#include "tile_palette.h"

#include <QString>

TilePalette::TilePalette()
{
    for (const TileKindFacts &facts : tileKinds)
        m_images[static_cast<std::size_t>(facts.kind)] = QImage(QString::fromLatin1(facts.picture));
}

const QImage &TilePalette::image(TileKind kind) const
{
    return m_images[static_cast<std::size_t>(kind)];
}
