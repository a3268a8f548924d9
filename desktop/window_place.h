#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QVariant>

// Where a window opens: the place it was closed at, as kept in the
// settings, when its title bar would lie on a screen there; else the usual
// place. The place is that of the window's inside, so that a window
// manager's frame around it moves nothing from one start to the next.
namespace WindowPlace {

// `stored` as read from the settings, whatever it holds.
QPoint chosen(const QVariant &stored, const QList<QRect> &screens, const QPoint &usual);

} // namespace WindowPlace
