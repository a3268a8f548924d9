#pragma once

#include <QImage>

// The six palette pictures of the level editor, drawn pixel by pixel.
namespace TilePictures {

QImage wall();
QImage bomb();
QImage timeIncrease();
QImage timeDecrease();
QImage poison();
QImage blank();

} // namespace TilePictures
