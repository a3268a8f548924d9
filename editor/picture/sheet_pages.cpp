/*
 * Lays a levelset out on paged devices. geometryOf works out, from the device's printable area in
 * points, a column width, a cell size and the number of rows per page. draw then walks the pages,
 * scales the painter from points to device units, and draws a header, the legend and that page's
 * levels, read through Source in one call per page. sourceOf binds Source's callbacks to a
 * LevelsetIndex by reference. After painting ends, draw asks whether the file changed, treats any
 * level that could not be read as a change, and reports Failed; a progress callback can cancel
 * before the first page or after any page.
 */
#include "picture/sheet_pages.h"

#include "model/level_counts.h"
#include "picture/level_picture.h"
#include "picture/tile_images.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>

namespace SheetPages {

namespace {

// Everything is laid out in points, from the top-left corner of the page's
// printable area; text sizes are given in the same units.
constexpr int headerHeight = 30;
constexpr int legendHeight = 26;
constexpr int captionHeight = 14;
constexpr int countsLineHeight = 11;
constexpr int gap = 12;
// Caps the cell size in points, so levels on a wide page do not grow past 12.
constexpr int largestCell = 12;

struct Geometry {
    QSizeF area;       // the printable area
    int columnWidth = 0;
    int cellSize = 0;  // of a level's cell
    int levelHeight = 0;
    int rows = 0;      // of levels on a page
};

Geometry geometryOf(const QPagedPaintDevice &device)
{
    Geometry geometry;
    geometry.area = device.pageLayout().paintRect(QPageLayout::Point).size();
    // Three equal columns share the area's width, the remainder dropped.
    geometry.columnWidth = static_cast<int>(geometry.area.width()) / columns;
    // This inverts the picture width columns * (cell + 1) + 1 so that it fits within the column
    // less its gap, then clamps the cell size to between 1 and 12 points.
    geometry.cellSize = std::clamp((geometry.columnWidth - gap - 1) / TileGrid::columns - 1, 1, largestCell);
    const int pictureHeight = TileGrid::rows * (geometry.cellSize + 1) + 1;
    // Each level takes a caption line, its picture, two lines of counts and a gap.
    geometry.levelHeight = captionHeight + pictureHeight + 2 * countsLineHeight + gap;
    // At least one row, so perPage in draw is never zero and the page count's division is always
    // defined.
    geometry.rows = std::max(1, (static_cast<int>(geometry.area.height()) - headerHeight - legendHeight) / geometry.levelHeight);
    return geometry;
}

QFont fontOf(int size, bool bold = false)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

void drawHeader(QPainter &painter, const Source &source, const Geometry &geometry, int page, int pages)
{
    const int width = static_cast<int>(geometry.area.width());
    painter.setFont(fontOf(14, true));
    // The title takes the left two thirds of the line, and the date and page number are
    // right-aligned in the right two thirds.
    painter.drawText(QRect(0, 0, width * 2 / 3, 20), Qt::AlignLeft | Qt::AlignVCenter, source.title);
    painter.setFont(fontOf(9));
    painter.drawText(QRect(width / 3, 0, width * 2 / 3, 20), Qt::AlignRight | Qt::AlignVCenter,
                     source.date.isEmpty() ? QStringLiteral("page %1 of %2").arg(page).arg(pages)
                                           : QStringLiteral("%1 · page %2 of %3").arg(source.date).arg(page).arg(pages));
    // A rule at 24 points sits under the 20-point text line, inside the 30-point header.
    painter.drawLine(0, 24, width, 24);
}

void drawLegend(QPainter &painter, int top)
{
    painter.setFont(fontOf(9));
    int left = 0;
    for (const TileKindFacts &facts : tileKinds) {
        // A 14-point tile image comes first, then the 12-point cell one point lower so it is
        // centred beside the image, then the name from 32 points in.
        painter.drawImage(QRect(left, top, 14, 14), TileImages::image(facts.kind));
        // The cell as the levels show it, its mark too: the key to them in grey.
        LevelPicture::drawCell(painter, QRect(left + 16, top + 1, 12, 12), facts.kind);
        painter.drawRect(left + 16, top + 1, 12, 12);
        const QString name = QString::fromLatin1(facts.name);
        painter.drawText(QRect(left + 32, top, 80, 14), Qt::AlignLeft | Qt::AlignVCenter, name);
        // The step uses the name's measured width, not the 80-point box it is drawn in.
        left += 32 + painter.fontMetrics().horizontalAdvance(name) + 14;
    }
}

QString captionOf(const Source &source, qint64 number)
{
    // A caption given by the source always wins over the numbered one.
    if (source.caption)
        return source.caption(number);
    if (source.levelsets < 2)
        return QStringLiteral("Level %1").arg(number);
    return QStringLiteral("Level %1 · levelset %2").arg(number).arg(source.levelsetOf(number));
}

void drawLevel(QPainter &painter, const Source &source, const Geometry &geometry, qint64 number,
               const LevelsetReader::Level &level, QPoint at)
{
    painter.setFont(fontOf(10, true));
    painter.drawText(QRect(at.x(), at.y(), geometry.columnWidth - gap, captionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     captionOf(source, number));
    const int pictureTop = at.y() + captionHeight;
    const int pictureHeight = TileGrid::rows * (geometry.cellSize + 1) + 1;
    // The overlay is drawn only on levels that were read. An unread level gets the crossed picture
    // at the same cell size, so the layout stays the same.
    if (level.error.isEmpty()) {
        LevelPicture::drawCells(painter, at.x(), pictureTop, geometry.cellSize, level.tiles);
        if (source.overlay)
            source.overlay(painter, number, QPoint(at.x(), pictureTop), geometry.cellSize);
    } else
        painter.drawImage(QPoint(at.x(), pictureTop), LevelPicture::draw(level, geometry.cellSize));
    painter.setFont(fontOf(8));
    QStringList lines;
    if (level.error.isEmpty()) {
        // The summary is split at ", " into its first three items and the rest, filling the two
        // count lines that geometryOf reserved. With three items or fewer, the second line is
        // empty.
        const QStringList counts = LevelCounts::summary(level.tiles).split(QStringLiteral(", "));
        lines << counts.mid(0, 3).join(QStringLiteral(", ")) << counts.mid(3).join(QStringLiteral(", "));
    } else {
        lines << QStringLiteral("cannot be read:") << level.error;
    }
    // Each line is cut with an ellipsis to the column's width less its gap, so it never runs into
    // the next column.
    for (int line = 0; line < lines.size(); ++line)
        painter.drawText(QRect(at.x(), pictureTop + pictureHeight + 1 + line * countsLineHeight, geometry.columnWidth - gap,
                               countsLineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, painter.fontMetrics().elidedText(lines[line], Qt::ElideRight, geometry.columnWidth - gap));
}

} // namespace

Source sourceOf(const QString &path, const LevelsetIndex &index)
{
    const QFileInfo file(path);
    // The lambdas hold the index by reference, which is why it must outlive the source; caption
    // and overlay are left empty.
    return {file.fileName(),
            file.lastModified().date().toString(Qt::ISODate),
            index.levels(),
            index.levelsets(),
            [&index](qint64 first, qint64 count) { return index.readRun(first, count); },
            [&index](qint64 number) { return index.levelsetOf(number); },
            [&index] { return index.change(); },
            {},
            {}};
}

int levelsPerPage(const QPagedPaintDevice &device)
{
    return columns * geometryOf(device).rows;
}

void useA4(QPagedPaintDevice &device)
{
    // Portrait A4 with 12 mm on every side.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                                     QPageLayout::Millimeter));
}

Drawing draw(QPagedPaintDevice &device, const Source &source, const PageProgress &progress)
{
    const Geometry geometry = geometryOf(device);
    const int perPage = levelsPerPage(device);
    // The page count is rounded up, and at least one page is drawn, so an empty levelset still
    // gets a header and a legend: 50 levels at 15 per page give 4 pages.
    const qint64 pages = std::max<qint64>(1, (source.count + perPage - 1) / perPage);
    const Drawing cannotPaint{Drawing::Outcome::Failed, QStringLiteral("The pages cannot be drawn.")};
    QPainter painter;
    if (!painter.begin(&device))
        return cannotPaint;
    bool unread = false;
    // Asking with page 0 lets the caller cancel before anything is drawn.
    if (progress && !progress(0, pages)) {
        painter.end();
        return {Drawing::Outcome::Cancelled, {}};
    }
    for (qint64 page = 0; page < pages; ++page) {
        if (page > 0 && !device.newPage())
            return cannotPaint;
        // A point is 1/72 inch, so at 300 dpi one point spans about 4.17 device units. The
        // transform is set anew on each page, so nothing left in it by an earlier page or an
        // overlay carries over.
        painter.resetTransform();
        painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
        painter.setPen(Qt::black);
        drawHeader(painter, source, geometry, static_cast<int>(page + 1), static_cast<int>(pages));
        drawLegend(painter, headerHeight);
        // Level numbers start at 1: the first level on page 2 is perPage + 1.
        const qint64 first = page * perPage + 1;
        // The last page's read may return fewer than perPage levels, and only those are drawn.
        const std::vector<LevelsetReader::Level> levels = source.levels(first, perPage);
        for (std::size_t at = 0; at < levels.size(); ++at) {
            // Once set, this stays true for the rest of the drawing, so the check after the last
            // page sees any unread level on any page.
            unread = unread || !levels[at].error.isEmpty();
            // Levels fill each row from left to right, below the header and the legend.
            drawLevel(painter, source, geometry, first + static_cast<qint64>(at), levels[at],
                      QPoint(static_cast<int>(at) % columns * geometry.columnWidth,
                             headerHeight + legendHeight + static_cast<int>(at) / columns * geometry.levelHeight));
        }
        if (progress && !progress(page + 1, pages)) {
            painter.end();
            return {Drawing::Outcome::Cancelled, {}};
        }
    }
    // Painting must end cleanly before the file is checked for a change; a failed end fails the
    // drawing.
    if (!painter.end())
        return cannotPaint;
    if (const std::optional<QString> change = source.change())
        return {Drawing::Outcome::Failed, QStringLiteral("%1 changed while its pages were drawn: %2.").arg(source.title, *change)};
    // The file was whole when it was indexed: a level that cannot be read now was changed since.
    if (unread)
        return {Drawing::Outcome::Failed, QStringLiteral("%1 changed while its pages were drawn: levels indexed in it "
                                                         "can no longer be read.").arg(source.title)};
    // An empty Drawing means Done with no problem.
    return {};
}

} // namespace SheetPages
