#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

// Windows and boxes open wholly on the screen that shows them: at 200 % or
// on a small screen, a window's frame (its inside, and the border and title
// bar a window manager puts around it) is moved onto the screen's free
// area and, where it is larger, made as large as that area allows.
namespace ScreenFit {

// `inside` (a window's inside, in screen coordinates) moved, and shrunk
// where it must, so that with `frame` around it it lies within `available`.
QRect fitted(const QRect &inside, const QMargins &frame, const QRect &available);
// The border and title bar around `window`: its own once it is shown, else the usual ones.
QMargins frameOf(const QWidget &window);
// The free area of the screen that shows most of `inside`, or of the primary screen.
QRect availableAt(const QRect &inside);

// Fits each window and box of the program as it is shown; one that cannot
// be made smaller (a form of a fixed size) is only moved, its top left
// corner on the screen.
class Keeper : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace ScreenFit
