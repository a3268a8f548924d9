#include "screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace ScreenFit {

QRect fitted(const QRect &inside, const QMargins &frame, const QRect &available)
{
    const QRect room = available.marginsRemoved(frame);
    const QSize size = inside.size().boundedTo(room.size()).expandedTo(QSize(1, 1));
    // The top left corner wins where the window is larger than the screen: the title bar stays on it.
    const int left = std::max(room.left(), std::min(inside.left(), room.right() + 1 - size.width()));
    const int top = std::max(room.top(), std::min(inside.top(), room.bottom() + 1 - size.height()));
    return QRect(QPoint(left, top), size);
}

QMargins frameOf(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    const QMargins own(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                       frame.bottom() - inside.bottom());
    if (window.isVisible() && !own.isNull())
        return own;
    // Not shown yet, the window manager has put nothing around it.
    const int border = 4;
    return QMargins(border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border);
}

QRect availableAt(const QRect &inside)
{
    const QScreen *best = QGuiApplication::primaryScreen();
    int most = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shared = screen->geometry().intersected(inside);
        if (shared.width() * shared.height() > most) {
            most = shared.width() * shared.height();
            best = screen;
        }
    }
    return best ? best->availableGeometry() : QRect();
}

bool Keeper::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    const Qt::WindowType type = window->windowType();
    if (!window->isWindow() || (type != Qt::Window && type != Qt::Dialog))
        return false;
    const QRect available = window->screen() ? window->screen()->availableGeometry() : availableAt(window->geometry());
    if (available.isEmpty())
        return false;
    QRect place = fitted(window->geometry(), frameOf(*window), available);
    // A form of a fixed size keeps it; the window arranges for that itself.
    place.setSize(place.size().expandedTo(window->minimumSize()));
    if (place != window->geometry())
        window->setGeometry(place);
    return false;
}

} // namespace ScreenFit
