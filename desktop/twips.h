#pragma once

#include <QRect>

// Window geometry is laid out in twips; at 15 twips to a logical pixel Qt's
// high-DPI scaling maps it onto the screen.
constexpr int twipsPerPixel = 15;

constexpr int pixelsFromTwips(int twips)
{
    return twips / twipsPerPixel;
}

constexpr QRect rectFromTwips(int left, int top, int width, int height)
{
    return QRect(pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width), pixelsFromTwips(height));
}

constexpr int twipsFromPixels(int pixels)
{
    return pixels * twipsPerPixel;
}
