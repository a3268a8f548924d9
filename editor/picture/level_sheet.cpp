/*
 * Renders levels as images for the command line. drawLevel shows one level at levelCellPixels per
 * cell over a legend row. drawSheet places many captioned level pictures in rows under a title
 * line and above the legend. Every size is worked out from constants, the layout and text widths
 * before anything is painted, so the image is allocated once at full size. The vector-of-levels
 * form of drawSheet numbers the levels from 1 and hands them to the Entry form, which can also
 * call an overlay for each picture.
 */
#include "picture/level_sheet.h"

#include "picture/level_picture.h"

#include <QPainter>

namespace LevelSheet {

namespace {

// Side of a legend swatch, in pixels.
constexpr int swatch = 12;
constexpr QRgb background = 0xFFFFFFFF;
constexpr QRgb ink = 0xFF000000;

QFont sheetFont()
{
    QFont font;
    // The text is 4 pixels under the fixed line height, so it fits inside each textLinePixels
    // line.
    font.setPixelSize(textLinePixels - 4);
    return font;
}

// One row of swatches, each with its kind's name.
void drawLegend(QPainter &painter, int top)
{
    // Widths come from the painter's current font. drawLevel and drawSheet set sheetFont before
    // calling this, which matches the metrics that legendWidth measures with.
    const QFontMetrics metrics = painter.fontMetrics();
    int left = margin;
    for (const TileKindFacts &facts : tileKinds) {
        LevelPicture::drawCell(painter, QRect(left, top, swatch, swatch), facts.kind);
        painter.setPen(QColor::fromRgb(ink));
        // A rectangle swatch - 1 wide, drawn with a one-pixel pen, covers exactly the swatch's 12
        // pixels.
        painter.drawRect(left, top, swatch - 1, swatch - 1);
        left += swatch + 4;
        const QString name = QString::fromLatin1(facts.name);
        // The baseline is placed at the ascent below `top`, so the text's top lines up with the
        // swatch's top.
        painter.drawText(left, top + metrics.ascent(), name);
        left += metrics.horizontalAdvance(name) + 2 * margin;
    }
}

// Adds up the same steps drawLegend takes, so the image is always wide enough for the whole legend
// row.
int legendWidth(const QFontMetrics &metrics)
{
    int width = margin;
    for (const TileKindFacts &facts : tileKinds)
        width += swatch + 4 + metrics.horizontalAdvance(QString::fromLatin1(facts.name)) + 2 * margin;
    return width;
}

int legendHeight()
{
    // The legend row is as tall as the taller of a swatch and a text line, with a margin below it.
    return std::max(swatch, textLinePixels) + margin;
}

} // namespace

QImage drawLevel(const TileGrid::Tiles &tiles)
{
    // At 24-pixel cells the pitch is 25, and the grid is columns * 25 + 1 pixels wide.
    constexpr int pitch = levelCellPixels + 1;
    const QFont font = sheetFont();
    const QFontMetrics metrics(font);
    const int gridWidth = TileGrid::columns * pitch + 1;
    const int gridHeight = TileGrid::rows * pitch + 1;
    // The picture takes whichever is wider, the grid with its margins or the legend.
    QImage picture(std::max(gridWidth + 2 * margin, legendWidth(metrics)), gridHeight + 2 * margin + legendHeight(),
                   QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setFont(font);
    LevelPicture::drawCells(painter, margin, margin, levelCellPixels, tiles);
    drawLegend(painter, margin + gridHeight + margin);
    return picture;
}

QImage drawSheet(const std::vector<LevelsetReader::Level> &levels, const Layout &layout)
{
    std::vector<Entry> entries;
    entries.reserve(levels.size());
    for (std::size_t at = 0; at < levels.size(); ++at)
        entries.push_back({levels[at], QString::number(at + 1)});
    return drawSheet(entries, layout);
}

QImage drawSheet(const std::vector<Entry> &entries, const Layout &layout, const Overlay &overlay)
{
    const int count = static_cast<int>(entries.size());
    const QFont font = sheetFont();
    const QFontMetrics metrics(font);
    const int pictureWidth = TileGrid::columns * (layout.scale + 1) + 1;
    const int pictureHeight = TileGrid::rows * (layout.scale + 1) + 1;
    const int cellWidth = pictureWidth + margin;
    const int cellHeight = textLinePixels + pictureHeight + margin;
    // There is at least one column even when there are no entries, and never more columns than
    // entries: 3 entries with 8 layout columns give 3 columns in 1 row.
    const int columns = std::max(1, std::min(count, layout.columns));
    // The number of rows is rounded up: 20 entries in 8 columns give 3 rows. No entries give 0
    // rows, leaving just the title and the legend.
    const int rows = (count + columns - 1) / columns;
    const int titleHeight = textLinePixels + margin;
    QImage sheet(std::max({margin + columns * cellWidth, legendWidth(metrics), 2 * margin + metrics.horizontalAdvance(layout.title)}),
                 margin + titleHeight + rows * cellHeight + legendHeight(), QImage::Format_RGB32);
    // An image too large to allocate comes back null and is returned as it is.
    if (sheet.isNull())
        return sheet;
    sheet.fill(background);
    QPainter painter(&sheet);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(ink));
    painter.drawText(margin, margin + metrics.ascent(), layout.title);
    for (int at = 0; at < count; ++at) {
        // Entry 9 in 8 columns stands in column 1 of row 1.
        const int left = margin + at % columns * cellWidth;
        const int top = margin + titleHeight + at / columns * cellHeight;
        const Entry &entry = entries[static_cast<std::size_t>(at)];
        painter.drawText(left, top + metrics.ascent(), entry.caption);
        painter.drawImage(left, top + textLinePixels, LevelPicture::draw(entry.level, layout.scale));
        // The overlay runs between save and restore, so any pen, font or transform it sets never
        // reaches the next caption.
        if (overlay) {
            painter.save();
            overlay(painter, static_cast<std::size_t>(at), QPoint(left, top + textLinePixels));
            painter.restore();
        }
    }
    // The legend goes directly below the last row of levels.
    drawLegend(painter, margin + titleHeight + rows * cellHeight);
    return sheet;
}

} // namespace LevelSheet
