#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QVariant>

#include <optional>

// Where a window opens: the place it was closed at, as kept in the
// settings, when its title bar would lie on a screen there; else the usual
// place. The place is that of the window's inside, so that a window
// manager's frame around it moves nothing from one start to the next.
namespace WindowPlace {

// `stored` as read from the settings, whatever it holds.
QPoint chosen(const QVariant &stored, const QList<QRect> &screens, const QPoint &usual);
// A box's kept place and size (its inside), as read from the settings:
// taken when its title bar lies on a screen and it is no larger than the
// largest screen; else nothing.
std::optional<QRect> chosenArea(const QVariant &stored, const QList<QRect> &screens);
// Where a box of `size` opens beside `window` (its frame) on `screen`: to
// its right, else to its left, else as far right as the screen allows.
QPoint beside(const QRect &window, const QSize &size, const QRect &screen);

} // namespace WindowPlace
