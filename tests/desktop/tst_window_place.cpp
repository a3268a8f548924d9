// A kept window place is taken only where a screen shows its title bar,
// whatever number or text the settings file holds.
#include "window_place.h"

#include <QTest>

#include <limits>

class WindowPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void keptPlaceIsTakenOnlyOnAScreen_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QPoint>("chosen");
        constexpr int most = std::numeric_limits<int>::max();
        constexpr int least = std::numeric_limits<int>::min();
        const QPoint usual(77, 127);
        QTest::newRow("on the first screen") << QVariant(QPoint(120, 80)) << QPoint(120, 80);
        QTest::newRow("on the second screen") << QVariant(QPoint(1700, 300)) << QPoint(1700, 300);
        QTest::newRow("between the screens' heights") << QVariant(QPoint(1700, 900)) << usual;
        QTest::newRow("title bar off the right edge") << QVariant(QPoint(3000, 80)) << usual;
        QTest::newRow("far off") << QVariant(QPoint(-5000, 20000)) << usual;
        QTest::newRow("at the largest numbers") << QVariant(QPoint(most, most)) << usual;
        QTest::newRow("at the smallest numbers") << QVariant(QPoint(least, least)) << usual;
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
};

QTEST_APPLESS_MAIN(WindowPlaceTest)
#include "tst_window_place.moc"
