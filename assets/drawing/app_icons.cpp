#include "app_icons.h"

#include "notepad_picture.h"
#include "tile_pictures.h"

#include <QPainter>

namespace AppIcons {

namespace {

// The part of a tile picture a grid cell shows.
QImage cellOf(const QImage &tile)
{
    return tile.copy(0, 0, 31, 31);
}

} // namespace

const QList<int> &sizes()
{
    static const QList<int> all{16, 32, 48, 64, 128, 256};
    return all;
}

// A level of 4 x 4 cells: a wall all round, a bomb and poison inside, with
// one-pixel lines between the cells as in the editor's grid.
QImage tessary(int size)
{
    const QImage wall = cellOf(TilePictures::wall());
    const QImage blank = cellOf(TilePictures::blank());
    const QImage bomb = cellOf(TilePictures::bomb());
    const QImage poison = cellOf(TilePictures::poison());
    const QImage *level[4][4] = {
        {&wall, &wall, &wall, &wall},
        {&wall, &bomb, &blank, &wall},
        {&wall, &blank, &poison, &wall},
        {&wall, &wall, &wall, &wall},
    };

    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    const int cell = (size - 1) / 4;
    const int origin = (size - (4 * cell + 1)) / 2;
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, size < 31 * 4);
    painter.fillRect(origin, origin, 4 * cell + 1, 4 * cell + 1, Qt::black);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            painter.drawImage(QRect(origin + column * cell + 1, origin + row * cell + 1, cell - 1, cell - 1),
                              *level[row][column]);
    return icon;
}

// The notepad, enlarged by whole pixels where it fits and centred.
QImage glyphon(int size)
{
    const QImage notepad = drawNotepadPicture();
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    const int scale = size / notepad.height();
    const QSize shown = scale >= 1 ? notepad.size() * scale : notepad.size().scaled(size, size, Qt::KeepAspectRatio);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1);
    painter.drawImage(QRect(QPoint((size - shown.width()) / 2, (size - shown.height()) / 2), shown), notepad);
    return icon;
}

} // namespace AppIcons
