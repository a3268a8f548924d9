#pragma once

// Driving the editor window in its tests as a user does: clicks, drags and
// keys on its inside, and what it shows read back.
#include "window/editor_window.h"
#include "counting.h"
#include "fake_desktop_services.h"
#include "test_files.h"
#include "picture/tile_images.h"
#include "window/picture_box.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>

namespace EditorWindowDriving {

inline const QString askCall = "askText|Number of Levels|Quarnix Level Editor v1.0";
inline const QString saveCall = "chooseSaveFile|z80 Files (*.z80)|1|*.z80|Export Levelset.";

inline QList<PictureBox *> cellViews(const EditorWindow &window)
{
    return window.findChildren<PictureBox *>("Picture1");
}

// Where a control stands on the window's inside, in logical pixels.
inline QRect placeOnForm(const QWidget *control)
{
    return QRect(control->mapTo(control->window()->findChild<QWidget *>("levelgrid")->parentWidget(), QPoint()),
                 control->size());
}

// The cell's place on the window's inside, in logical pixels.
inline QPoint cellCentre(int row, int column)
{
    return QPoint(100 + 30 * column + 16, 100 + 30 * row + 16);
}

// Clicks whatever lies on top at a point of the window's inside.
inline void clickAt(EditorWindow &window, QPoint point)
{
    QWidget *target = window.centralWidget()->childAt(point);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window.centralWidget(), point));
}

inline void click(QWidget &window, const char *name)
{
    auto *widget = window.findChild<QWidget *>(name);
    QVERIFY2(widget, name);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Presses a mouse button at one point of the window's inside, moves to the
// others and releases it at the last, as a user drags. The moves go to the
// cell view that took the press, as the mouse grab sends them there.
inline void drag(EditorWindow &window, const QList<QPoint> &points, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *canvas = window.centralWidget();
    QWidget *pressed = canvas->childAt(points.first());
    QVERIFY(pressed);
    const auto send = [&](QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
        const QPointF local = pressed->mapFrom(canvas, point);
        QMouseEvent event(type, local, pressed->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : button,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(pressed, &event);
    };
    send(QEvent::MouseButtonPress, points.first(), button);
    for (const QPoint &point : points.mid(1))
        send(QEvent::MouseMove, point, button);
    send(QEvent::MouseButtonRelease, points.last(), Qt::NoButton);
}

// The kinds of a grid row: # for the kind asked about, . for Blank, ? else.
inline QString rowOf(const EditorWindow &window, int row, TileKind kind)
{
    QString kinds;
    for (int column = 0; column < 12; ++column) {
        const auto found = window.document().grid().kindAt(row, column);
        kinds += found == kind ? u'#' : found == TileKind::Blank ? u'.' : u'?';
    }
    return kinds;
}

// Shortcuts reach only the active window.
inline void showActive(EditorWindow &window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Tab until the level grid has the focus, as a keyboard user reaches it; the grid.
inline QWidget *tabToGrid(EditorWindow &window)
{
    QWidget *grid = window.findChild<QWidget *>("levelgrid");
    for (int tab = 0; tab < 20 && QApplication::focusWidget() != grid; ++tab)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
    return QApplication::focusWidget() == grid ? grid : nullptr;
}

inline void trigger(EditorWindow &window, const char *action)
{
    auto *found = window.findChild<QAction *>(action);
    QVERIFY2(found, action);
    found->trigger();
}

inline QImage tilePicture(TileKind kind)
{
    return TileImages::image(kind);
}

inline QString levelNumber(const EditorWindow &window)
{
    return window.findChild<QLabel *>("levelnumber")->text();
}

// Waits until the window's levelset is counted.
inline void waitForCount(const EditorWindow &window)
{
    ::waitForCount(window.document());
}

// A desktop whose start-up questions answer "5" and the given levelset.
inline void answerStartUp(FakeDesktopServices &desktop, const QString &path)
{
    desktop.textAnswers << "5";
    desktop.saveFileAnswers << path;
}

// The folder of a test's files, empty and the current folder while each
// test runs: a cancelled save dialog answers "*.z80", a relative name.
class CurrentTestFolder {
public:
    QString path() const { return m_dir.path(); }
    QString pathOf(const QString &name) const { return m_dir.filePath(name); }
    bool enter()
    {
        m_previous = QDir::currentPath();
        return m_dir.isValid() && QDir::setCurrent(m_dir.path()) && TestFiles::empty(m_dir.path());
    }
    bool leave() { return QDir::setCurrent(m_previous); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

} // namespace EditorWindowDriving
