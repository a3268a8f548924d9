// A sentence told to a screen reader: shown as a notification that stands in
// a status bar, in the window that has the keyboard, once for each sentence,
// the same sentence again too; nothing is seen on the screen.
#include "accessibility_on.h"
#include "announcement.h"
#include "qt_desktop_services.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// "Role of the shown object|its name|the role of its parent", for each object shown.
QStringList shown;

void listen(QAccessibleEvent *event)
{
    QAccessibleInterface *face = event->accessibleInterface();
    if (event->type() != QAccessible::ObjectShow || !face || face->role() != QAccessible::Notification)
        return;
    const QAccessibleInterface *parent = face->parent();
    shown << QStringLiteral("%1|%2|%3")
                 .arg(face->role() == QAccessible::Notification ? "Notification" : "other", face->text(QAccessible::Name),
                      parent && parent->role() == QAccessible::StatusBar ? "StatusBar" : "other");
}

} // namespace

class AnnouncementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QAccessible::installUpdateHandler(listen);
        turnAccessibilityOn();
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    void init() { shown.clear(); }

    void eachSentenceIsShownInAStatusBar()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QPushButton("Paint", &window));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QImage before = window.grab().toImage();
        QtDesktopServices desktop("tessary", {1, 0, 0});
        desktop.announce("Fill: 12 cells TimeInc.");
        desktop.announce("Fill: 12 cells TimeInc.");
        desktop.announce("Undone: Fill.");
        QCOMPARE(shown, (QStringList{"Notification|Fill: 12 cells TimeInc.|StatusBar", "Notification|Fill: 12 cells TimeInc.|StatusBar",
                                     "Notification|Undone: Fill.|StatusBar"}));
        // Nothing to see, nothing in the way of the pointer or the keyboard.
        QCOMPARE(window.grab().toImage(), before);
        QVERIFY(window.focusWidget() && window.focusWidget()->objectName() != Announcement::objectName);
    }

    // A box over the window hears it, not the window below.
    void aBoxThatHasTheKeyboardTellsIt()
    {
        QWidget window;
        window.show();
        QDialog box(&window);
        box.setModal(true);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QtDesktopServices desktop("tessary", {1, 0, 0});
        desktop.setDialogParent(&window);
        desktop.announce("There is no level 40: the levels are 1 to 30.");
        QVERIFY(box.findChild<QWidget *>(Announcement::objectName));
        QVERIFY(!window.findChild<QWidget *>(Announcement::objectName, Qt::FindDirectChildrenOnly));
        QCOMPARE(shown.size(), 1);
    }
};

QTEST_MAIN(AnnouncementTest)
#include "tst_announcement.moc"
