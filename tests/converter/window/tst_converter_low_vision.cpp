// What a designer with low vision sees of Glyphon: with a dark or
// high-contrast palette of the system, each field keeps a frame that
// stands out, so that an empty Output File can still be found.
#include "window/converter_window.h"
#include "assembly/glyphon_settings.h"
#include "dark_palette.h"
#include "fake_desktop_services.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class ConverterLowVisionTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void eachFieldShowsItsFrame_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("the usual palette") << QApplication::palette();
        QTest::newRow("a dark high-contrast palette") << darkHighContrastPalette();
    }

    // The frame's pixels against the field's inside and the window around it.
    void eachFieldShowsItsFrame()
    {
        QFETCH(QPalette, palette);
        const PaletteInUse inUse(palette);
        FakeDesktopServices desktop;
        GlyphonSettings settings(m_dir.filePath("glyphon.ini"));
        ConverterWindow window(desktop, settings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const char *name : {"Text1", "Text2"}) {
            auto *field = window.findChild<QLineEdit *>(name);
            QVERIFY2(field, name);
            const QRect around = field->geometry().adjusted(-3, -3, 3, 3);
            const QImage seen = field->parentWidget()->grab(around).toImage();
            const int middle = seen.height() / 2;
            const int outside = qGray(seen.pixel(0, middle));
            const int inside = qGray(seen.pixel(seen.width() / 2, middle));
            int strongest = 0;
            for (int x = 1; x < 8; ++x)
                strongest = std::max(strongest, std::min(std::abs(qGray(seen.pixel(x, middle)) - outside),
                                                         std::abs(qGray(seen.pixel(x, middle)) - inside)));
            QVERIFY2(strongest > 60, qPrintable(QStringLiteral("%1: frame %2 against %3 outside, %4 inside")
                                                    .arg(name).arg(strongest).arg(outside).arg(inside)));
        }
    }
};

QTEST_MAIN(ConverterLowVisionTest)
#include "tst_converter_low_vision.moc"
