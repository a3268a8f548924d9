/*
 * Draws into an RGB888 image filled with a background colour. Every primitive comes down to set,
 * which alone writes pixels and drops any that fall outside the image, so shapes may run past the
 * edges and are clipped.
 */
#include "pixel_canvas.h"

#include <cstdlib>

PixelCanvas::PixelCanvas(int width, int height, QColor background)
    : m_image(width, height, QImage::Format_RGB888)
{
    m_image.fill(background);
}

void PixelCanvas::set(int x, int y, QColor colour)
{
    if (m_image.rect().contains(x, y))
        m_image.setPixelColor(x, y, colour);
}

void PixelCanvas::fillRect(int left, int top, int right, int bottom, QColor colour)
{
    // Bounds are inclusive at both ends; when top exceeds bottom, nothing is drawn.
    for (int y = top; y <= bottom; ++y)
        horizontalLine(left, right, y, colour);
}

void PixelCanvas::horizontalLine(int left, int right, int y, QColor colour)
{
    for (int x = left; x <= right; ++x)
        set(x, y, colour);
}

void PixelCanvas::verticalLine(int x, int top, int bottom, QColor colour)
{
    for (int y = top; y <= bottom; ++y)
        set(x, y, colour);
}

void PixelCanvas::line(int x0, int y0, int x1, int y1, QColor colour)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    // Steps with an integer error term. From (0,0) to (3,1), dx is 3, dy is -1 and error starts at
    // 2, and the pixels set are (0,0), (1,0), (2,1) and (3,1). A single step may move both x and
    // y.
    int error = dx + dy;
    for (;;) {
        set(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            return;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

void PixelCanvas::fillEllipse(int left, int top, int right, int bottom, QColor colour)
{
    const double centreX = (left + right) / 2.0;
    const double centreY = (top + bottom) / 2.0;
    // Radii are half the inclusive extent: left 3 and right 29 give centre 16 and radius 13.5, so
    // the end columns, with u about 0.96, are filled.
    const double radiusX = (right - left + 1) / 2.0;
    const double radiusY = (bottom - top + 1) / 2.0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const double u = (x - centreX) / radiusX;
            const double v = (y - centreY) / radiusY;
            if (u * u + v * v <= 1.0)
                set(x, y, colour);
        }
    }
}

void PixelCanvas::stamp(int left, int top, const QStringList &rows, QColor ink, QColor paper)
{
    for (int row = 0; row < rows.size(); ++row) {
        const QString &pattern = rows[row];
        // Any character other than '#' sets paper, and rows may differ in length.
        for (int column = 0; column < pattern.size(); ++column)
            set(left + column, top + row, pattern[column] == u'#' ? ink : paper);
    }
}
