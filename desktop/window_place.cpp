#include "window_place.h"

#include <algorithm>
#include <limits>

namespace WindowPlace {

QPoint chosen(const QVariant &stored, const QList<QRect> &screens, const QPoint &usual)
{
    if (stored.typeId() != QMetaType::QPoint)
        return usual;
    const QPoint place = stored.toPoint();
    // A little inside the corner, where the title bar can be taken hold of;
    // reckoned wide, as a kept place may be any number at all.
    const qint64 x = qint64(place.x()) + 40;
    const qint64 y = qint64(place.y()) + 10;
    for (const QRect &screen : screens)
        if (x >= screen.left() && x <= screen.right() && y >= screen.top() && y <= screen.bottom())
            return place;
    return usual;
}

std::optional<QRect> chosenArea(const QVariant &stored, const QList<QRect> &screens)
{
    if (stored.typeId() != QMetaType::QRect)
        return std::nullopt;
    const QRect area = stored.toRect();
    // Reckoned wide from the corners: a kept rectangle may hold any numbers at all.
    const qint64 width = qint64(area.right()) - area.left() + 1;
    const qint64 height = qint64(area.bottom()) - area.top() + 1;
    if (width <= 0 || height <= 0)
        return std::nullopt;
    bool fits = false;
    for (const QRect &screen : screens)
        fits = fits || (width <= screen.width() && height <= screen.height());
    // Without a place on a screen, the usual one is taken instead: a sign of nothing kept.
    const QPoint nowhere(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
    if (!fits || chosen(QVariant(area.topLeft()), screens, nowhere) == nowhere)
        return std::nullopt;
    return area;
}

QPoint beside(const QRect &window, const QSize &size, const QRect &screen)
{
    constexpr int gap = 8;
    const int top = std::clamp(window.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    if (window.right() + gap + size.width() <= screen.right() + 1)
        return {window.right() + 1 + gap, top};
    if (window.left() - gap - size.width() >= screen.left())
        return {window.left() - gap - size.width(), top};
    return {std::max(screen.left(), screen.right() + 1 - size.width()), top};
}

} // namespace WindowPlace
