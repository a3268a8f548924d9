// At 200 % on a 1280 x 800 screen (640 x 400 of the program's pixels), every
// window and box of the editor opens wholly on the screen, its window
// manager's frame too: the window scrolls its form, the boxes are moved
// and made smaller, a kept place off the screen is brought back.
#include "editor_window_driving.h"
#include "fake_desktop_services.h"
#include "message_box_fit.h"
#include "picture_chooser.h"
#include "screen_fit.h"
#include "small_screen.h"
#include "window/keys_box.h"
#include "window/rewrite_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace EditorWindowDriving;

namespace {

QString placeOf(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect screen = window.screen()->availableGeometry();
    return QStringLiteral("%1 x %2 at %3, %4 on %5 x %6")
        .arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y()).arg(screen.width()).arg(screen.height());
}

} // namespace

class FitsTheScreenTest : public QObject {
    Q_OBJECT

private:
    CurrentTestFolder m_folder;
    ScreenFit::Keeper m_keeper;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(640, 400));
        qApp->installEventFilter(&m_keeper);
    }
    void init() { QVERIFY(m_folder.enter()); }
    void cleanup() { QVERIFY(m_folder.leave()); }

    // The window's form is larger than the screen: it scrolls, and the
    // status line and the menus stay in sight.
    void theWindowScrollsItsForm()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, m_folder.pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);
        QVERIFY2(onTheScreen(window), qPrintable(placeOf(window)));
        QVERIFY(window.findChild<QScrollArea *>("formscroll"));
        QVERIFY(window.statusBar()->isVisible());
        QVERIFY(window.rect().contains(window.statusBar()->geometry()));
        // The grid reached by Tab is scrolled into sight.
        QWidget *grid = tabToGrid(window);
        QVERIFY(grid);
        const QRect seen = window.findChild<QScrollArea *>("formscroll")->viewport()->rect();
        QVERIFY(seen.intersects(QRect(grid->mapTo(window.findChild<QScrollArea *>("formscroll")->viewport(), QPoint()), grid->size())));
    }

    // A kept place off the screen, or a box larger than it, is brought onto it.
    void boxesOpenOnTheScreen_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("Help > Keys") << "keys";
        QTest::newRow("Rewrite Levelset, kept far off the screen") << "rewrite";
        QTest::newRow("Open Level") << "openlevel";
        QTest::newRow("a long message") << "message";
    }

    void boxesOpenOnTheScreen()
    {
        QFETCH(QString, box);
        FakeDesktopServices desktop;
        answerStartUp(desktop, m_folder.pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);
        std::unique_ptr<QWidget> shown;
        if (box == "keys") {
            trigger(window, "mnukeys");
            shown.reset(window.findChild<KeysBox *>());
        } else if (box == "rewrite") {
            desktop.boxPlaces.insert("rewrite", QRect(5000, 3000, 900, 700));
            desktop.fileToReadAnswers << m_folder.pathOf("set.z80");
            trigger(window, "mnurewrite");
            shown.reset(window.findChild<RewriteBox *>("RewriteBox"));
        } else if (box == "openlevel") {
            auto *chooser = new PictureChooser("Open Level", "Choose a level.", 40,
                                               [](int) { return QImage(97, 57, QImage::Format_RGB32); }, &window);
            chooser->resize(1600, 1200);
            chooser->show();
            shown.reset(chooser);
        } else {
            QString text = "Built 120 files:";
            for (int file = 1; file <= 120; ++file)
                text += QStringLiteral("\nLEVELS%1.8xp").arg(file);
            auto *message = new QMessageBox(QMessageBox::Information, "Glyphon", text, QMessageBox::Ok, &window);
            MessageBoxFit::fitScreen(*message);
            message->show();
            shown.reset(message);
        }
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        QVERIFY2(onTheScreen(*shown), qPrintable(placeOf(*shown)));
    }
};

QUARNIX_SMALL_SCREEN_MAIN(FitsTheScreenTest)

#include "tst_fits_the_screen.moc"
