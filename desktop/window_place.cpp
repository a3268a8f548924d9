#include "window_place.h"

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

} // namespace WindowPlace
