/*
 * Speaks a sentence to a screen reader through accessibility events. An invisible one-pixel holder
 * under the top-level window reports itself as a status bar, and its single child reports itself
 * as a notification whose accessible name is the sentence. say installs the factory that supplies
 * these interfaces, creates the pair on first use per window, stores the sentence as a property,
 * and shows the notification again so the toolkit reports its showing.
 */
#include "announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

constexpr const char *holderName = "announcements";
constexpr const char *sentenceProperty = "sentence";

// What stands for a status bar: a reader names nothing it holds by its role.
class Holder : public QWidget {
public:
    explicit Holder(QWidget *window)
        : QWidget(window)
    {
        setObjectName(QLatin1String(holderName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        // The holder sits at the top left, one pixel in size, lowered beneath its siblings and
        // ignoring the mouse, so it stays out of the way of the window's controls.
        setGeometry(0, 0, 1, 1);
        lower();
    }
};

class Notification : public QWidget {
public:
    explicit Notification(QWidget *holder)
        : QWidget(holder)
    {
        setObjectName(QLatin1String(Announcement::objectName));
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        // Shown only with a sentence: not with the holder, empty.
        hide();
    }
};

class HolderAccessible : public QAccessibleWidget {
public:
    explicit HolderAccessible(QWidget *holder)
        : QAccessibleWidget(holder, QAccessible::StatusBar)
    {
    }
};

class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QWidget *notification)
        : QAccessibleWidget(notification, QAccessible::Notification)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        // The name is read from the property that say sets, so each showing carries the latest
        // sentence.
        if (kind == QAccessible::Name)
            return widget()->property(sentenceProperty).toString();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *interfaces(const QString &, QObject *object)
{
    // Only these two widget types get their own interfaces; returning null leaves every other
    // object to the toolkit's usual ones.
    if (auto *holder = dynamic_cast<Holder *>(object))
        return new HolderAccessible(holder);
    if (auto *notification = dynamic_cast<Notification *>(object))
        return new NotificationAccessible(notification);
    return nullptr;
}

} // namespace

namespace Announcement {

void say(QWidget *window, const QString &sentence)
{
    // The function-local static installs the factory once per process, on the first call, even
    // when that call has no window or no sentence.
    static const bool installed = [] {
        QAccessible::installFactory(interfaces);
        return true;
    }();
    Q_UNUSED(installed);
    if (!window || sentence.isEmpty())
        return;
    // Announcements always go to the top-level window, so every widget of a window shares one
    // holder.
    window = window->window();
    auto *holder = window->findChild<Holder *>(QLatin1String(holderName), Qt::FindDirectChildrenOnly);
    if (!holder) {
        holder = new Holder(window);
        new Notification(holder);
    }
    holder->show();
    auto *notification = holder->findChild<Notification *>();
    notification->setProperty(sentenceProperty, sentence);
    // Shown anew for every sentence: its showing, which the toolkit tells, is what a reader speaks.
    notification->hide();
    notification->show();
}

} // namespace Announcement
