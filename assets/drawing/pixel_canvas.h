#pragma once

#include <QColor>
#include <QImage>
#include <QStringList>

// Pixel-exact drawing on a 24-bit image: every primitive sets whole pixels, with
// no antialiasing, so the pictures hold only the colours they are drawn in.
class PixelCanvas {
public:
    PixelCanvas(int width, int height, QColor background);

    void set(int x, int y, QColor colour);
    void fillRect(int left, int top, int right, int bottom, QColor colour);
    void horizontalLine(int left, int right, int y, QColor colour);
    void verticalLine(int x, int top, int bottom, QColor colour);
    void line(int x0, int y0, int x1, int y1, QColor colour);
    // Fills the ellipse inscribed in the box from (left, top) to (right, bottom), inclusive.
    void fillEllipse(int left, int top, int right, int bottom, QColor colour);
    // Draws a pattern of rows at (left, top): '#' is `ink`, '.' is `paper`.
    void stamp(int left, int top, const QStringList &rows, QColor ink, QColor paper);

    QImage image() const { return m_image; }

private:
    QImage m_image;
};
