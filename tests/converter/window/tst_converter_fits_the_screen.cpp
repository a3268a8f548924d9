// At 200 % on a 1280 x 800 screen, Glyphon's window and its About box open
// wholly on the screen, the window manager's frame too, wherever the
// window was last closed.
#include "window/about_box.h"
#include "window/converter_window.h"
#include "assembly/glyphon_settings.h"
#include "fake_desktop_services.h"
#include "screen_fit.h"
#include "small_screen.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class ConverterFitsTheScreenTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    ScreenFit::Keeper m_keeper;

private slots:
    void initTestCase()
    {
        // The whole test case stops here unless the primary screen offers 640 x 400 logical
        // pixels, which is 1280 x 800 at 200 %.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(640, 400));
        // Installed once on the application, so the keeper sees the events of every window that
        // each row creates later.
        qApp->installEventFilter(&m_keeper);
    }

    void windowAndBoxOpenOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("kept");
        // A null point leaves the remembered place unset; QPoint(0, 0) is also null, so this table
        // cannot express a remembered place at the origin.
        QTest::newRow("the usual place") << QPoint();
        QTest::newRow("kept on a larger screen, off this one") << QPoint(1500, 900);
    }

    void windowAndBoxOpenOnTheScreen()
    {
        QFETCH(QPoint, kept);
        FakeDesktopServices desktop;
        if (!kept.isNull())
            desktop.rememberedPlace = kept;
        // Both rows use the same settings file path inside the one temporary directory.
        GlyphonSettings settings(m_dir.filePath("glyphon.ini"));
        ConverterWindow window(desktop, settings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // On failure the message gives the frame geometry, which includes the window manager's
        // frame, as x,y widthxheight.
        QVERIFY2(onTheScreen(window), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(window.frameGeometry().x())
                                                     .arg(window.frameGeometry().y()).arg(window.frameGeometry().width())
                                                     .arg(window.frameGeometry().height())));
        AboutBox about(desktop);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QVERIFY(onTheScreen(about));
    }
};

QUARNIX_SMALL_SCREEN_MAIN(ConverterFitsTheScreenTest)

#include "tst_converter_fits_the_screen.moc"
