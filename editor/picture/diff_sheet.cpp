/*
 * Compares two versions of a levelset level by level and draws what differs. changes() matches old
 * tiles to new, drops the levels kept as they were, and lists the rest with captions, deleted
 * levels last. draw() lays them out on one sheet and pagesOf() feeds them to printable pages; both
 * draw drawMarks over each picture.
 */
#include "picture/diff_sheet.h"

#include "levelset/level_matching.h"
#include "picture/level_picture.h"

#include <QPainterPath>

namespace DiffSheet {

namespace {

constexpr QRgb frameColour = 0xFFE00000;

// Numbers are shown counting from 1. A changed level now at index 11 that was at 9 reads "12 (was
// 10)"; one that stayed at 11 reads just "12". Kept gives an empty caption, but changes() skips
// kept levels.
QString captionOf(const LevelMatching::Origin &origin, std::size_t now)
{
    using Kind = LevelMatching::Origin::Kind;
    const qint64 number = static_cast<qint64>(now) + 1;
    const qint64 old = static_cast<qint64>(origin.old) + 1;
    switch (origin.kind) {
    case Kind::Changed:
        return old == number ? QString::number(number) : QStringLiteral("%1 (was %2)").arg(number).arg(old);
    case Kind::Moved:
        return QStringLiteral("%1 moved from %2").arg(number).arg(old);
    case Kind::Copied:
        return QStringLiteral("%1 a copy of %2").arg(number).arg(old);
    case Kind::Added:
        return QStringLiteral("%1 added").arg(number);
    case Kind::Kept:
        break;
    }
    return {};
}

// The marks of one change over its picture, whose top left corner is
// `corner`, cells `scale` pixels (or points) square and one apart.
void drawMarks(QPainter &painter, const Change &change, QPoint corner, int scale)
{
    // Each cell is `scale` wide, with a one-pixel line before it. With scale 12 a cell starts
    // every 13 pixels, and a whole level spans 156 by 91.
    const int pitch = scale + 1;
    // Pen, brush and clip are put back at the end, so the caller's painter is left as it was.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A deleted level is crossed by the two diagonals of its whole picture.
    if (change.deleted) {
        painter.setPen(QPen(QColor::fromRgb(frameColour), 2));
        const QPoint far = corner + QPoint(TileGrid::columns * pitch, TileGrid::rows * pitch);
        painter.drawLine(corner, far);
        painter.drawLine(QPoint(corner.x(), far.y()), QPoint(far.x(), corner.y()));
    } else if (change.was) {
        for (int row = 0; row < TileGrid::rows; ++row)
            for (int column = 0; column < TileGrid::columns; ++column) {
                const TileKind was = (*change.was)[row][column];
                if (was == change.tiles[row][column])
                    continue;
                const QRect cell(corner.x() + 1 + column * pitch, corner.y() + 1 + row * pitch, scale, scale);
                // The older kind in the lower right half, with its own mark,
                // as large as the newer one's: readable where a corner was not.
                QPainterPath half;
                // QRect's right and bottom are its last pixels, so the triangle is pushed out by
                // one to cover them. Its slanted edge runs from the cell's top right corner to its
                // bottom left corner.
                half.moveTo(cell.topRight() + QPoint(1, 0));
                half.lineTo(cell.bottomRight() + QPoint(1, 1));
                half.lineTo(cell.bottomLeft() + QPoint(0, 1));
                half.closeSubpath();
                painter.setClipPath(half);
                LevelPicture::drawCell(painter, cell, was);
                painter.setClipping(false);
                painter.setPen(QPen(Qt::white, 1));
                // The white diagonal marks where the newer kind ends and the older one begins.
                painter.drawLine(cell.topRight(), cell.bottomLeft());
                // The frame stands on the lines around the cell, clear of both kinds.
                painter.setPen(QPen(QColor::fromRgb(frameColour), 2));
                painter.drawRect(QRectF(cell).adjusted(-0.5, -0.5, 0.5, 0.5));
            }
    }
    painter.restore();
}

} // namespace

std::vector<Change> changes(const LevelsetParts &older, const LevelsetParts &newer)
{
    const std::vector<TileGrid::Tiles> oldTiles = older.levelTiles();
    const std::vector<TileGrid::Tiles> newTiles = newer.levelTiles();
    const LevelMatching::Matched matched = LevelMatching::match(oldTiles, newTiles);
    std::vector<Change> found;
    // Newer levels come first, in their own order. The deleted ones follow in the older version's
    // order.
    for (std::size_t now = 0; now < newTiles.size(); ++now) {
        const LevelMatching::Origin &origin = matched.newer[now];
        if (origin.kind == LevelMatching::Origin::Kind::Kept)
            continue;
        Change change{newTiles[now], captionOf(origin, now), std::nullopt, false};
        if (origin.kind == LevelMatching::Origin::Kind::Changed)
            change.was = oldTiles[origin.old];
        found.push_back(std::move(change));
    }
    for (std::size_t old = 0; old < oldTiles.size(); ++old)
        if (matched.oldDeleted[old])
            found.push_back({oldTiles[old], QStringLiteral("%1 deleted").arg(old + 1), std::nullopt, true});
    return found;
}

Sheet draw(const LevelsetParts &older, const LevelsetParts &newer, LevelSheet::Layout layout)
{
    layout.scale = std::max(layout.scale, leastScale);
    const std::vector<Change> found = changes(older, newer);
    // With too many levels there is no image, but the count is still returned, so the caller can
    // say how many levels there are.
    if (found.size() > std::size_t(LevelSheet::mostLevels))
        return {QImage(), found.size()};
    std::vector<LevelSheet::Entry> entries;
    entries.reserve(found.size());
    for (const Change &change : found)
        entries.push_back({{change.tiles, {}}, change.caption});
    return {LevelSheet::drawSheet(entries, layout,
                                  [&](QPainter &painter, std::size_t entry, QPoint corner) {
                                      drawMarks(painter, found[entry], corner, layout.scale);
                                  }),
            found.size()};
}

SheetPages::Source pagesOf(const std::vector<Change> &changes, const QString &title)
{
    SheetPages::Source source;
    source.title = title;
    source.count = static_cast<qint64>(changes.size());
    source.levels = [&changes](qint64 first, qint64 count) {
        std::vector<LevelsetReader::Level> levels;
        // Level numbers start at 1, and a request past the end is cut short: first 7 and count 6
        // over 10 changes gives levels 7 to 10.
        for (qint64 number = first; number < first + count && number <= static_cast<qint64>(changes.size()); ++number)
            levels.push_back({changes[static_cast<std::size_t>(number - 1)].tiles, {}});
        return levels;
    };
    source.caption = [&changes](qint64 number) { return QStringLiteral("Level %1").arg(changes[static_cast<std::size_t>(number - 1)].caption); };
    source.overlay = [&changes](QPainter &painter, qint64 number, QPoint corner, int cellSize) {
        drawMarks(painter, changes[static_cast<std::size_t>(number - 1)], corner, cellSize);
    };
    source.change = [] { return std::optional<QString>(); };
    return source;
}

} // namespace DiffSheet
