#pragma once

#include "model/tile_kind.h"

#include <QImage>

// The six tile pictures, as the palette, the grid's cells and the legend
// of a printed sheet show them.
namespace TileImages {

// The picture's resource path.
QString path(TileKind kind);
QImage image(TileKind kind);

} // namespace TileImages
