#include "picture/diff_sheet.h"

#include "levelset/level_matching.h"
#include "picture/level_picture.h"

namespace DiffSheet {

namespace {

constexpr QRgb frameColour = 0xFFE00000;

// What is drawn over one level: the cells changed, with what they were, or a cross.
struct Marks {
    std::optional<TileGrid::Tiles> was; // for a changed level
    bool deleted = false;
};

} // namespace

Sheet draw(const LevelsetParts &older, const LevelsetParts &newer, LevelSheet::Layout layout)
{
    layout.scale = std::max(layout.scale, leastScale);
    const std::vector<TileGrid::Tiles> oldTiles = older.levelTiles();
    const std::vector<TileGrid::Tiles> newTiles = newer.levelTiles();
    const LevelMatching::Matched matched = LevelMatching::match(oldTiles, newTiles);
    std::vector<LevelSheet::Entry> entries;
    std::vector<Marks> marks;
    using Kind = LevelMatching::Origin::Kind;
    for (std::size_t now = 0; now < newTiles.size(); ++now) {
        const LevelMatching::Origin &origin = matched.newer[now];
        QString caption;
        Marks mark;
        if (origin.kind == Kind::Changed) {
            caption = origin.old == now ? QStringLiteral("%1").arg(now + 1)
                                        : QStringLiteral("%1 (was %2)").arg(now + 1).arg(origin.old + 1);
            mark.was = oldTiles[origin.old];
        } else if (origin.kind == Kind::Added || origin.kind == Kind::Copied) {
            caption = QStringLiteral("%1 added").arg(now + 1);
        } else {
            continue;
        }
        entries.push_back({{newTiles[now], {}}, caption});
        marks.push_back(mark);
    }
    for (std::size_t old = 0; old < oldTiles.size(); ++old)
        if (matched.oldDeleted[old]) {
            entries.push_back({{oldTiles[old], {}}, QStringLiteral("%1 deleted").arg(old + 1)});
            marks.push_back({std::nullopt, true});
        }
    if (entries.size() > std::size_t(LevelSheet::mostLevels))
        return {QImage(), entries.size()};
    const int pitch = layout.scale + 1;
    return {LevelSheet::drawSheet(entries, layout, [&](QPainter &painter, std::size_t entry, QPoint corner) {
        const Marks &mark = marks[entry];
        const TileGrid::Tiles &tiles = entries[entry].level.tiles;
        painter.setPen(QPen(QColor::fromRgb(frameColour), 2));
        if (mark.deleted) {
            const QPoint far = corner + QPoint(TileGrid::columns * pitch, TileGrid::rows * pitch);
            painter.drawLine(corner, far);
            painter.drawLine(QPoint(corner.x(), far.y()), QPoint(far.x(), corner.y()));
            return;
        }
        if (!mark.was)
            return;
        const int small = std::max(3, layout.scale / 3);
        for (int row = 0; row < TileGrid::rows; ++row)
            for (int column = 0; column < TileGrid::columns; ++column) {
                const TileKind was = (*mark.was)[row][column];
                if (was == tiles[row][column])
                    continue;
                const QRect cell(corner.x() + 1 + column * pitch, corner.y() + 1 + row * pitch, layout.scale, layout.scale);
                LevelPicture::drawCell(painter, QRect(cell.topLeft(), QSize(small, small)), was);
                painter.setPen(QPen(QColor::fromRgb(frameColour), 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(cell.adjusted(1, 1, -1, -1));
            }
    }), entries.size()};
}

} // namespace DiffSheet
