#include "tile_pictures.h"

#include "pixel_canvas.h"

#include <algorithm>

namespace {

const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor midGrey(128, 128, 128);

constexpr int iconWidth = 50;
constexpr int iconHeight = 38;

// The clock that TimeInc and TimeDec share: a box with cut corners spanning
// columns 4 to 18 and rows 13 to 24, four hour marks and one hand.
void drawClock(PixelCanvas &canvas)
{
    canvas.horizontalLine(5, 17, 13, black);
    canvas.horizontalLine(5, 17, 24, black);
    canvas.verticalLine(4, 14, 23, black);
    canvas.verticalLine(18, 14, 23, black);

    canvas.set(11, 15, black); // twelve
    canvas.set(16, 18, black); // three
    canvas.set(11, 22, black); // six
    canvas.set(6, 18, black);  // nine

    canvas.line(11, 18, 14, 21, black);
}

// An outlined triangle whose base spans columns 22 to 32 on `baseRow` and whose
// apex lies five rows away in the direction `towardsApex` (-1 up, +1 down).
void drawArrowHead(PixelCanvas &canvas, int baseRow, int towardsApex)
{
    const int apexRow = baseRow + 5 * towardsApex;
    canvas.horizontalLine(22, 32, baseRow, black);
    canvas.line(22, baseRow, 27, apexRow, black);
    canvas.line(32, baseRow, 27, apexRow, black);
}

} // namespace

namespace TilePictures {

QImage wall()
{
    return PixelCanvas(360, 290, midGrey).image();
}

QImage blank()
{
    return PixelCanvas(76, 61, white).image();
}

QImage bomb()
{
    PixelCanvas canvas(iconWidth, iconHeight, white);
    canvas.fillEllipse(3, 7, 29, 27, black);
    // The fuse rises from the body's upper right towards the spark.
    canvas.line(25, 9, 30, 4, black);
    canvas.line(26, 9, 30, 5, black);
    canvas.stamp(31, 1, {"#.#.#",
                         ".###.",
                         "#####",
                         ".#.#."},
                 black, white);
    return canvas.image();
}

QImage timeIncrease()
{
    PixelCanvas canvas(iconWidth, iconHeight, white);
    drawClock(canvas);
    canvas.fillRect(25, 9, 29, 21, black);
    drawArrowHead(canvas, 8, -1);
    return canvas.image();
}

QImage timeDecrease()
{
    PixelCanvas canvas(iconWidth, iconHeight, white);
    drawClock(canvas);
    canvas.fillRect(25, 5, 29, 17, black);
    drawArrowHead(canvas, 18, +1);
    return canvas.image();
}

QImage poison()
{
    PixelCanvas canvas(iconWidth, iconHeight, black);

    // Two crossed bones, each end forked like a knuckle.
    canvas.line(4, 4, 35, 28, white);
    canvas.line(35, 4, 4, 28, white);
    const struct { int x, y, outX, outY; } boneEnds[] = {
        {4, 4, -1, -1}, {35, 4, +1, -1}, {4, 28, -1, +1}, {35, 28, +1, +1}};
    for (const auto &end : boneEnds) {
        canvas.horizontalLine(std::min(end.x, end.x + 3 * end.outX),
                              std::max(end.x, end.x + 3 * end.outX), end.y, white);
        canvas.verticalLine(end.x, std::min(end.y, end.y + 3 * end.outY),
                            std::max(end.y, end.y + 3 * end.outY), white);
    }

    // The skull lies on top of the bones: its inside is black again.
    const QStringList skull = {
        "....#######....",
        "..##.......##..",
        ".#...........#.",
        "#.............#",
        "#..#.#...#.#..#",
        "#...#.....#...#",
        "#..#.#...#.#..#",
        "#.............#",
        "#......#......#",
        ".#....#.#....#.",
        "..#.........#..",
        "..#..#####..#..",
        "..#.#.....#.#..",
        "..#.........#..",
        "...#########...",
    };
    constexpr int skullLeft = 12;
    constexpr int skullTop = 6;
    for (int row = 0; row < skull.size(); ++row) {
        const int first = skull[row].indexOf(u'#');
        const int last = skull[row].lastIndexOf(u'#');
        canvas.horizontalLine(skullLeft + first, skullLeft + last, skullTop + row, black);
    }
    for (int row = 0; row < skull.size(); ++row)
        for (int column = 0; column < skull[row].size(); ++column)
            if (skull[row][column] == u'#')
                canvas.set(skullLeft + column, skullTop + row, white);
    return canvas.image();
}

} // namespace TilePictures
