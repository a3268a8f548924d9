#include "tile_palette.h"

#include <QString>

namespace {

QString resourceName(TileKind kind)
{
    switch (kind) {
    case TileKind::Wall: return QStringLiteral(":/tiles/wall.bmp");
    case TileKind::Bomb: return QStringLiteral(":/tiles/bomb.bmp");
    case TileKind::TimeInc: return QStringLiteral(":/tiles/time_inc.bmp");
    case TileKind::TimeDec: return QStringLiteral(":/tiles/time_dec.bmp");
    case TileKind::Poison: return QStringLiteral(":/tiles/poison.bmp");
    case TileKind::Blank: return QStringLiteral(":/tiles/blank.bmp");
    }
    return {};
}

} // namespace

TilePalette::TilePalette()
{
    for (TileKind kind : allTileKinds)
        m_images[static_cast<std::size_t>(kind)] = QImage(resourceName(kind));
}

const QImage &TilePalette::image(TileKind kind) const
{
    return m_images[static_cast<std::size_t>(kind)];
}
