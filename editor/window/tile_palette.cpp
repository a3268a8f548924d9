/*
 * Builds, once per palette, each tile kind's plain picture and a copy marked in its lower right
 * corner, then hands out references to both by kind.
 */
#include "window/tile_palette.h"

#include "picture/level_picture.h"
#include "picture/tile_images.h"

#include <QPainter>

#include <QString>

TilePalette::TilePalette()
{
    for (const PaletteEntry &entry : paletteEntries) {
        const std::size_t at = static_cast<std::size_t>(entry.kind);
        m_images[at] = TileImages::image(entry.kind);
        // Kinds without a mark (Wall, Blank) are shown as they are.
        m_marked[at] = m_images[at].convertToFormat(QImage::Format_RGB32);
        if (entry.kind == TileKind::Wall || entry.kind == TileKind::Blank)
            continue;
        QPainter painter(&m_marked[at]);
        // The badge is 9/20 of the width, at least 6 pixels: a 32 by 32 picture gets a 14-pixel
        // badge at x and y 18.
        const int side = std::max(6, m_marked[at].width() * 9 / 20);
        const QRect badge(m_marked[at].width() - side, m_marked[at].height() - side, side, side);
        // The white square reaches one pixel further up and left, parting the mark from the
        // picture.
        painter.fillRect(badge.adjusted(-1, -1, 0, 0), Qt::white);
        LevelPicture::drawCell(painter, badge, entry.kind);
    }
}

const QImage &TilePalette::markedImage(TileKind kind) const
{
    return m_marked[static_cast<std::size_t>(kind)];
}

const QImage &TilePalette::image(TileKind kind) const
{
    return m_images[static_cast<std::size_t>(kind)];
}
