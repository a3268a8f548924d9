#include "picture/level_sheet.h"

#include "picture/level_picture.h"

#include <QPainter>

namespace LevelSheet {

namespace {

constexpr int margin = 8;
constexpr int swatch = 12;
constexpr int columnsOfLevels = 8;
constexpr QRgb background = 0xFFFFFFFF;
constexpr QRgb ink = 0xFF000000;

// One row of swatches, each with its kind's name, across `width` pixels.
int legendHeight(const QFontMetrics &metrics)
{
    return std::max(swatch, metrics.height()) + margin;
}

void drawLegend(QPainter &painter, int top)
{
    const QFontMetrics metrics = painter.fontMetrics();
    int left = margin;
    for (const TileKindFacts &facts : tileKinds) {
        painter.fillRect(left, top, swatch, swatch, QColor::fromRgb(facts.colour));
        painter.setPen(QColor::fromRgb(ink));
        painter.drawRect(left, top, swatch - 1, swatch - 1);
        left += swatch + 4;
        const QString name = QString::fromLatin1(facts.name);
        painter.drawText(left, top + metrics.ascent(), name);
        left += metrics.horizontalAdvance(name) + 2 * margin;
    }
}

int legendWidth(const QFontMetrics &metrics)
{
    int width = margin;
    for (const TileKindFacts &facts : tileKinds)
        width += swatch + 4 + metrics.horizontalAdvance(QString::fromLatin1(facts.name)) + 2 * margin;
    return width;
}

} // namespace

QImage drawLevel(const TileGrid::Tiles &tiles)
{
    constexpr int pitch = levelCellPixels + 1;
    const QFont font;
    const QFontMetrics metrics(font);
    const int gridWidth = TileGrid::columns * pitch + 1;
    const int gridHeight = TileGrid::rows * pitch + 1;
    QImage picture(std::max(gridWidth + 2 * margin, legendWidth(metrics)), gridHeight + 2 * margin + legendHeight(metrics),
                   QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setFont(font);
    LevelPicture::drawCells(painter, margin, margin, levelCellPixels, tiles);
    drawLegend(painter, margin + gridHeight + margin);
    return picture;
}

QImage drawSheet(int count, const std::function<LevelsetReader::Level(int number)> &level)
{
    const QFont font;
    const QFontMetrics metrics(font);
    const QImage first = LevelPicture::draw(level(1));
    const int cellWidth = first.width() + margin;
    const int cellHeight = first.height() + metrics.height() + margin;
    const int columns = std::min(count, columnsOfLevels);
    const int rows = (count + columns - 1) / columns;
    QImage sheet(std::max(margin + columns * cellWidth, legendWidth(metrics)),
                 margin + rows * cellHeight + legendHeight(metrics), QImage::Format_RGB32);
    sheet.fill(background);
    QPainter painter(&sheet);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(ink));
    for (int number = 1; number <= count; ++number) {
        const int left = margin + (number - 1) % columns * cellWidth;
        const int top = margin + (number - 1) / columns * cellHeight;
        painter.drawText(left, top + metrics.ascent(), QString::number(number));
        painter.drawImage(left, top + metrics.height(), number == 1 ? first : LevelPicture::draw(level(number)));
    }
    drawLegend(painter, margin + rows * cellHeight);
    return sheet;
}

} // namespace LevelSheet
