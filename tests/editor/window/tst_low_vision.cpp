// What a designer with low vision or eyes that tell colours apart poorly
// sees of the editor window: the keyboard's cell stands out against every
// kind, in colour and as protanopia and deuteranopia see it; the level
// magnified in a window of its own, which paints as the grid does.
#include "editor_window_driving.h"
#include "dark_palette.h"
#include "fake_desktop_services.h"
#include "window/cursor_frame.h"
#include "window/fitted_button.h"
#include "window/magnified_grid.h"
#include "window/picture_box.h"
#include "picture/level_picture.h"

#include <QApplication>
#include <QMap>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <array>
#include <functional>
#include <cmath>

using namespace EditorWindowDriving;

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Colour vision deficiency at full severity, on linear RGB (Machado,
// Oliveira and Fernandes, 2009).
constexpr Matrix fullColour{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix protanopia{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix deuteranopia{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};

double linear(int channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The relative luminance of `colour` as an eye with `sight` sees it.
double luminance(QRgb colour, const Matrix &sight)
{
    const std::array<double, 3> rgb{linear(qRed(colour)), linear(qGreen(colour)), linear(qBlue(colour))};
    std::array<double, 3> seen{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            seen[row] += sight[row][column] * rgb[column];
    for (double &channel : seen)
        channel = std::clamp(channel, 0.0, 1.0);
    return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

double contrast(QRgb a, QRgb b, const Matrix &sight)
{
    const double one = luminance(a, sight);
    const double other = luminance(b, sight);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// The colour most of the pixels in the band `inset` to `inset + 3` pixels
// inside `cell` have: what lies along the frame's inner ring.
QRgb alongTheFrame(const QImage &image, const QRect &cell, int inset)
{
    QMap<QRgb, int> counted;
    const QRect outer = cell.adjusted(inset, inset, -inset, -inset);
    const QRect inner = outer.adjusted(3, 3, -3, -3);
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x)
            if (!inner.contains(x, y))
                ++counted[image.pixel(x, y)];
    QRgb most = 0;
    for (auto entry = counted.cbegin(); entry != counted.cend(); ++entry)
        if (entry.value() > counted.value(most))
            most = entry.key();
    return most;
}

} // namespace

class LowVisionTest : public QObject {
    Q_OBJECT

private:
    CurrentTestFolder m_folder;

private slots:
    void init() { QVERIFY(m_folder.enter()); }
    void cleanup() { QVERIFY(m_folder.leave()); }

    void theCursorStandsOutOnEveryKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Matrix>("sight");
        for (const TileKindFacts &facts : tileKinds)
            for (const auto &[name, sight] : {std::pair{"in colour", fullColour}, {"protanopia", protanopia},
                                               {"deuteranopia", deuteranopia}})
                QTest::addRow("%s, %s", facts.name, name) << static_cast<int>(facts.kind) << sight;
    }

    // On a level all of one kind, one of the frame's rings keeps 3:1
    // against the cell it frames.
    void theCursorStandsOutOnEveryKind()
    {
        QFETCH(int, kind);
        QFETCH(Matrix, sight);
        FakeDesktopServices desktop;
        answerStartUp(desktop, m_folder.pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);
        QWidget *grid = tabToGrid(window);
        QVERIFY(grid);
        QTest::keyClick(&window, Qt::Key_0 + factsOf(static_cast<TileKind>(kind)).key);
        QTest::keyClick(&window, Qt::Key_F); // Fill: the whole level of that kind
        QTest::keyClick(grid, Qt::Key_Space);
        for (int step = 0; step < 3; ++step) {
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Right);
        }
        auto *cursor = window.findChild<CursorFrame *>("gridcursor");
        QVERIFY(cursor && cursor->isVisible());
        const QImage seen = grid->grab().toImage();
        const QRect cell = cursor->geometry();
        QCOMPARE(seen.pixel(cell.left(), cell.center().y()), CursorFrame::outerColour);
        QCOMPARE(seen.pixel(cell.left() + CursorFrame::ringWidth, cell.center().y()), CursorFrame::innerColour);
        const QRgb framed = alongTheFrame(seen, cell, 2 * CursorFrame::ringWidth);
        const double best = std::max(contrast(CursorFrame::innerColour, framed, sight),
                                     contrast(CursorFrame::outerColour, framed, sight));
        QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1:1 against #%2").arg(best).arg(framed, 6, 16, QChar(u'0'))));
    }

    // With a large system font the form keeps its places, and its buttons
    // their whole text.
    void aLargeFontClipsNoButton_data()
    {
        QTest::addColumn<qreal>("points");
        QTest::newRow("the usual size") << 9.0;
        QTest::newRow("16 points") << 16.0;
        QTest::newRow("24 points") << 24.0;
    }

    void aLargeFontClipsNoButton()
    {
        QFETCH(qreal, points);
        const QFont usual = QApplication::font();
        QFont large = usual;
        large.setPointSizeF(points);
        QApplication::setFont(large);
        const auto restore = qScopeGuard([&usual] { QApplication::setFont(usual); });
        FakeDesktopServices desktop;
        answerStartUp(desktop, m_folder.pathOf("set.z80"));
        EditorWindow window(desktop);
        for (const char *name : {"Command1", "clearlevel"}) {
            auto *button = window.findChild<FittedButton *>(name);
            QVERIFY2(button, name);
            const QFontMetrics metrics(button->shownFont());
            QVERIFY2(metrics.horizontalAdvance(button->text()) <= button->width() - 8 && metrics.height() <= button->height(),
                     qPrintable(QStringLiteral("%1 at %2 points in %3 x %4").arg(button->text()).arg(button->shownFont().pointSizeF())
                                    .arg(button->width()).arg(button->height())));
        }
    }

    // View > Marks in the Grid puts each kind's mark on its pictures in the
    // grid: TimeInc's plus and TimeDec's minus apart in grey, where the
    // pictures differ by a small arrow; unchecked, the pictures as they are.
    void marksInTheGridSetTheTimesApart()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, m_folder.pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);
        QTest::keyClick(&window, Qt::Key_3);
        clickAt(window, cellCentre(0, 0));
        QTest::keyClick(&window, Qt::Key_4);
        clickAt(window, cellCentre(0, 1));
        const QList<PictureBox *> cells = cellViews(window);
        QCOMPARE(*cells[0]->image(), tilePicture(TileKind::TimeInc));
        trigger(window, "mnumarks");
        QCOMPARE(desktop.announced.last(), QString("Marks in the grid."));
        const QImage timeInc = *cells[0]->image();
        const QImage timeDec = *cells[1]->image();
        // The mark in the kind's own fill, as in the pictures, and in grey
        // the plus's upright where TimeDec's minus has none.
        const auto counted = [](const QImage &image, const std::function<bool(QRgb)> &which) {
            int found = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    found += which(image.pixel(x, y));
            return found;
        };
        const auto fillOf = [](TileKind kind) { return QColor::fromRgb(factsOf(kind).colour).rgb(); };
        QVERIFY(counted(timeInc, [&](QRgb pixel) { return pixel == fillOf(TileKind::TimeInc); }) >= 20);
        QVERIFY(counted(timeDec, [&](QRgb pixel) { return pixel == fillOf(TileKind::TimeDec); }) >= 20);
        const auto ink = [](QRgb pixel) { return qGray(pixel) < 60; };
        QVERIFY(counted(timeInc, ink) > counted(tilePicture(TileKind::TimeInc).convertToFormat(QImage::Format_RGB32), ink));
        trigger(window, "mnumarks");
        QCOMPARE(*cells[0]->image(), tilePicture(TileKind::TimeInc));
    }

    // Whatever the system's palette, the chosen kind shows as a dark dot on
    // a light option button, and the grid's lines stand out from its cells.
    void theFormReadsInAnyPalette_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("the usual palette") << QApplication::palette();
        QTest::newRow("a dark high-contrast palette") << darkHighContrastPalette();
    }

    void theFormReadsInAnyPalette()
    {
        QFETCH(QPalette, palette);
        const PaletteInUse inUse(palette);
        FakeDesktopServices desktop;
        answerStartUp(desktop, m_folder.pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);
        const QImage chosen = window.findChild<QWidget *>("opBomb")->grab().toImage();
        const QImage other = window.findChild<QWidget *>("opWall")->grab().toImage();
        int dark = 0, light = 0, dot = 0;
        for (int y = 0; y < chosen.height(); ++y)
            for (int x = 0; x < chosen.width(); ++x) {
                dark += qGray(chosen.pixel(x, y)) < 80;
                light += qGray(chosen.pixel(x, y)) > 200;
                dot += std::abs(qGray(chosen.pixel(x, y)) - qGray(other.pixel(x, y))) > 100;
            }
        QVERIFY2(dark >= 4 && light >= 20 && dot >= 4, qPrintable(QStringLiteral("%1 dark, %2 light, %3 of the dot").arg(dark).arg(light).arg(dot)));
        const QList<PictureBox *> cells = cellViews(window);
        const QImage cell = cells[14]->grab().toImage();
        QVERIFY(std::abs(qGray(cell.pixel(0, cell.height() / 2)) - qGray(cell.pixel(cell.width() / 2, cell.height() / 2))) > 150);
    }

    void theMagnifiedGridZoomsWithinItsScales_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("scale");
        QTest::newRow("opened") << QStringList{"mnumagnified"} << MagnifiedGrid::leastScale;
        QTest::newRow("Zoom In opens it a step larger") << QStringList{"mnuzoomin"} << MagnifiedGrid::leastScale + 1;
        QTest::newRow("no larger than the largest") << QStringList(8, "mnuzoomin") << MagnifiedGrid::mostScale;
        QTest::newRow("no smaller than the smallest") << QStringList{"mnuzoomin", "mnuzoomout", "mnuzoomout"}
                                                       << MagnifiedGrid::leastScale;
    }

    void theMagnifiedGridZoomsWithinItsScales()
    {
        QFETCH(QStringList, actions);
        QFETCH(int, scale);
        FakeDesktopServices desktop;
        answerStartUp(desktop, m_folder.pathOf("set.z80"));
        EditorWindow window(desktop);
        for (const QString &action : actions)
            trigger(window, qPrintable(action));
        auto *magnified = window.findChild<MagnifiedGrid *>("MagnifiedGrid");
        QVERIFY(magnified && magnified->isVisible());
        QCOMPARE(magnified->scale(), scale);
        QCOMPARE(desktop.announced.last(), QStringLiteral("Magnified grid, %1 times.").arg(scale));
        QCOMPARE(magnified->canvas()->width(), magnified->cellRect(0, TileGrid::columns - 1).right() + 2);
    }

    // A click in the magnified grid paints with the tool chosen and takes
    // the keyboard's cell there; both windows show it, each cell in its
    // kind's colour, the cursor framed.
    void theMagnifiedGridPaintsAsTheGridDoes()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, m_folder.pathOf("set.z80"));
        EditorWindow window(desktop);
        trigger(window, "mnuzoomin");
        auto *magnified = window.findChild<MagnifiedGrid *>("MagnifiedGrid");
        QVERIFY(magnified);
        const QRect cell = magnified->cellRect(4, 9);
        QTest::mouseClick(magnified->canvas(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(window.document().grid().kindAt(4, 9), TileKind::Bomb);
        QCOMPARE(window.document().cursor(), QPoint(9, 4));
        const QImage seen = magnified->canvas()->grab().toImage();
        QCOMPARE(seen.pixel(cell.left(), cell.center().y()), CursorFrame::outerColour);
        QCOMPARE(seen.pixel(cell.center() + QPoint(cell.width() / 3, cell.height() / 3)),
                 QColor::fromRgb(factsOf(TileKind::Bomb).colour).rgb());
        const QRect blank = magnified->cellRect(0, 0);
        QCOMPARE(seen.pixel(blank.center()), QColor::fromRgb(factsOf(TileKind::Blank).colour).rgb());
        // A right click paints Blank, as in the grid.
        QTest::mouseClick(magnified->canvas(), Qt::RightButton, {}, cell.center());
        QCOMPARE(window.document().grid().kindAt(4, 9), TileKind::Blank);
    }
};

QTEST_MAIN(LowVisionTest)
#include "tst_low_vision.moc"
