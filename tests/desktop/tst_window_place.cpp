// A kept window place is taken only where a screen shows its title bar,
// whatever number or text the settings file holds.
#include "window_place.h"

#include <QTest>

#include <limits>

// Each test gives WindowPlace two screens side by side: 1600x900 at the origin and 1280x800 from x
// 1600, so the second ends at x 2879 and y 799.
class WindowPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void keptPlaceIsTakenOnlyOnAScreen_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QPoint>("chosen");
        // At the ends of int's range a point must still be refused, whatever arithmetic the check
        // does on it.
        constexpr int most = std::numeric_limits<int>::max();
        constexpr int least = std::numeric_limits<int>::min();
        // This is the same fallback the test function passes, so a row that expects it shows the
        // stored value was refused.
        const QPoint usual(77, 127);
        QTest::newRow("on the first screen") << QVariant(QPoint(120, 80)) << QPoint(120, 80);
        QTest::newRow("on the second screen") << QVariant(QPoint(1700, 300)) << QPoint(1700, 300);
        // x 1700 is past the first screen's 1599 and y 900 is past the second's 799, so no single
        // screen holds the point.
        QTest::newRow("between the screens' heights") << QVariant(QPoint(1700, 900)) << usual;
        QTest::newRow("title bar off the right edge") << QVariant(QPoint(3000, 80)) << usual;
        QTest::newRow("far off") << QVariant(QPoint(-5000, 20000)) << usual;
        QTest::newRow("at the largest numbers") << QVariant(QPoint(most, most)) << usual;
        QTest::newRow("at the smallest numbers") << QVariant(QPoint(least, least)) << usual;
        // An empty QVariant, a string and a plain int are all refused, even a string that spells a
        // point.
        QTest::newRow("nothing kept") << QVariant() << usual;
        QTest::newRow("a text") << QVariant(QString("120 80")) << usual;
        QTest::newRow("a number") << QVariant(12) << usual;
    }

    void keptPlaceIsTakenOnlyOnAScreen()
    {
        QFETCH(QVariant, stored);
        QFETCH(QPoint, chosen);
        const QList<QRect> screens{QRect(0, 0, 1600, 900), QRect(1600, 0, 1280, 800)};
        QCOMPARE(WindowPlace::chosen(stored, screens, QPoint(77, 127)), chosen);
    }

    // A box's kept place and size are taken when its title bar lies on a
    // screen and it fits on one.
    void keptBoxAreaIsTakenOnlyWhereItFits_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("taken");
        constexpr int most = std::numeric_limits<int>::max();
        QTest::newRow("on the first screen") << QVariant(QRect(100, 50, 400, 500)) << true;
        // This is exactly the second screen's rectangle, so a box as large as a screen still fits.
        QTest::newRow("on the second screen, as large as it") << QVariant(QRect(1600, 0, 1280, 800)) << true;
        // 1700x1000 is larger than both 1600x900 and 1280x800.
        QTest::newRow("larger than any screen") << QVariant(QRect(0, 0, 1700, 1000)) << false;
        QTest::newRow("title bar off every screen") << QVariant(QRect(-900, 50, 400, 500)) << false;
        QTest::newRow("no size") << QVariant(QRect(100, 50, 0, 500)) << false;
        // These corners make an 11x11 rectangle at the far end of int's range.
        QTest::newRow("at the largest numbers") << QVariant(QRect(QPoint(most - 10, most - 10), QPoint(most, most))) << false;
        // QRect keeps the corners as given, so the width is 100 - 500 + 1 = -399.
        QTest::newRow("corners the wrong way round") << QVariant(QRect(QPoint(500, 500), QPoint(100, 50))) << false;
        QTest::newRow("a point") << QVariant(QPoint(100, 50)) << false;
        QTest::newRow("nothing kept") << QVariant() << false;
    }

    void keptBoxAreaIsTakenOnlyWhereItFits()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, taken);
        const QList<QRect> screens{QRect(0, 0, 1600, 900), QRect(1600, 0, 1280, 800)};
        const std::optional<QRect> area = WindowPlace::chosenArea(stored, screens);
        QCOMPARE(area.has_value(), taken);
        // Only a taken area is compared, and it must be the stored rectangle unchanged.
        if (taken)
            QCOMPARE(*area, stored.toRect());
    }

    // A box opens to the right of its window, else to its left, else as far
    // right as the screen allows; its top is the window's, kept on the screen.
    void boxOpensBesideItsWindow_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("place");
        const QSize box(300, 400);
        // The right edge is 740, so the box starts 8 pixels out at 748 and ends at 1048.
        QTest::newRow("room on the right") << QRect(100, 50, 640, 480) << QPoint(748, 50);
        // On the right the box would end at 1648, past 1600, so it goes left at 700 - 8 - 300 =
        // 392.
        QTest::newRow("room on the left only") << QRect(700, 50, 640, 480) << QPoint(392, 50);
        // The right side would end at 1808 and the left would start at -108, so x is 1600 - 300 =
        // 1300.
        QTest::newRow("room on neither side") << QRect(200, 50, 1300, 480) << QPoint(1300, 50);
        // From y 700 the box would end at 1100, past 900, so its top moves to 900 - 400 = 500.
        QTest::newRow("a window low on the screen") << QRect(100, 700, 640, 180) << QPoint(748, 500);
    }

    void boxOpensBesideItsWindow()
    {
        QFETCH(QRect, window);
        QFETCH(QPoint, place);
        QCOMPARE(WindowPlace::beside(window, QSize(300, 400), QRect(0, 0, 1600, 900)), place);
    }
};

// QTEST_APPLESS_MAIN creates no application object; every screen here is a plain rectangle.
QTEST_APPLESS_MAIN(WindowPlaceTest)
#include "tst_window_place.moc"
