/*
 * Caps the radio indicator's width and height at one pixel less than the given width, passing
 * every other metric through unchanged.
 */
#include "window/option_button_style.h"

#include <algorithm>

OptionButtonStyle::OptionButtonStyle(int widest)
    : m_widest(widest)
{
}

int OptionButtonStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight)
        return std::min(size, m_widest - 1);
    return size;
}
