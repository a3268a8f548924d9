#include "picture/tile_images.h"

#include <QString>

#include <array>

namespace TileImages {

namespace {

// In the order of the tile kinds.
constexpr std::array<const char *, tileKinds.size()> paths{
    ":/tiles/wall.bmp", ":/tiles/bomb.bmp", ":/tiles/time_inc.bmp",
    ":/tiles/time_dec.bmp", ":/tiles/poison.bmp", ":/tiles/blank.bmp",
};

} // namespace

QString path(TileKind kind)
{
    return QString::fromLatin1(paths[static_cast<std::size_t>(kind)]);
}

QImage image(TileKind kind)
{
    return QImage(path(kind));
}

} // namespace TileImages
