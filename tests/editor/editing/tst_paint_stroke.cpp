/*
 * Checks two parts of painting with the mouse on a TileGrid: CellLayout::indexAt, which maps a
 * point to the topmost cell under it, and PaintStroke, which writes its kind into the grid as the
 * pointer moves. The tests build the grid with buildGrid first, except the last, which shows where
 * a stroke lands when the grid was never built. The drag cases read the result back row by row
 * through rowOf, and the expected rows mark Wall with '#'.
 */
#include "editing/cell_layout.h"
#include "editing/paint_stroke.h"
#include "grid_points.h"
#include "model/tile_grid.h"

#include <QTest>

// Registers TileKind with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(TileKind)

using GridPoints::centre;
using GridPoints::rowOf;

class PaintStrokeTest : public QObject {
    Q_OBJECT

private slots:
    // Points are in twips. x 1499 and y 4695 fall just outside the grid, while 1500 and 4694 still
    // lie inside, so the edges are inclusive. Where cells overlap, the expected index is the cell
    // on top.
    void topCellIsFoundWhereCellsOverlap_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("index");
        QTest::newRow("inside cell 0") << QPoint(1500, 1500) << 0;
        QTest::newRow("strip shared with the right neighbour") << QPoint(1960, 1600) << 3;
        QTest::newRow("strip shared with the lower neighbour") << QPoint(1600, 1960) << 60;
        QTest::newRow("corner of four cells") << QPoint(1960, 1960) << 63;
        QTest::newRow("last twip of the last cell") << QPoint(6944, 4694) << 393;
        QTest::newRow("left of the grid") << QPoint(1499, 1600) << -1;
        QTest::newRow("below the grid") << QPoint(1600, 4695) << -1;
    }

    void topCellIsFoundWhereCellsOverlap()
    {
        QFETCH(QPoint, point);
        QFETCH(int, index);
        TileGrid grid;
        grid.buildGrid();
        // value_or(-1) turns "no cell" into -1 for the comparison.
        QCOMPARE(CellLayout::indexAt(grid, point.x(), point.y()).value_or(-1), index);
    }

    void dragPaintsEveryCellItPassesOnce_data()
    {
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QStringList>("rows");
        const QString empty(12, u'.');
        QTest::newRow("one fast move across a row") << QList<QPoint>{centre(2, 0), centre(2, 11)}
                                                     << QStringList{empty, empty, "############", empty, empty, empty, empty};
        QTest::newRow("a click") << QList<QPoint>{centre(0, 5)}
                                 << QStringList{".....#......", empty, empty, empty, empty, empty, empty};
        QTest::newRow("down a column, back up part way")
            << QList<QPoint>{centre(0, 3), centre(6, 3), centre(4, 3)}
            << QStringList(7, "...#........");
        // The line runs through the corners, where the lower right cell lies on top.
        QTest::newRow("diagonal") << QList<QPoint>{centre(0, 0), centre(6, 6)}
                                  << QStringList{"#...........", ".#..........", "..#.........", "...#........",
                                                 "....#.......", ".....#......", "......#....."};
        // The stroke starts left of the grid at x 0, and the line coming back in paints the cells
        // of row 0 it crosses, columns 0 to 2.
        QTest::newRow("outside the grid and back in")
            << QList<QPoint>{QPoint(0, 1600), centre(0, 2)}
            << QStringList{"###.........", empty, empty, empty, empty, empty, empty};
    }

    void dragPaintsEveryCellItPassesOnce()
    {
        QFETCH(QList<QPoint>, points);
        QFETCH(QStringList, rows);
        TileGrid grid;
        grid.buildGrid();
        PaintStroke stroke(grid, TileKind::Wall, points[0].x(), points[0].y());
        for (const QPoint &point : points.mid(1))
            stroke.moveTo(point.x(), point.y());
        QStringList painted;
        for (int row = 0; row < TileGrid::rows; ++row)
            painted << rowOf(grid, row);
        QCOMPARE(painted, rows);
        QVERIFY(stroke.changedTheGrid());
    }

    void strokeOverCellsOfItsOwnKindChangesNothing()
    {
        TileGrid grid;
        grid.buildGrid();
        PaintStroke stroke(grid, TileKind::Blank, centre(1, 1).x(), centre(1, 1).y());
        stroke.moveTo(centre(1, 9).x(), centre(1, 9).y());
        QVERIFY(!stroke.changedTheGrid());
    }

    // Without buildGrid the start point lies off any cell, yet the stroke lands on row 0, column
    // 0, and row 0, column 5 has no kind at all.
    void unbuiltGridTakesStrokesOnCellZeroAlone()
    {
        TileGrid grid;
        PaintStroke stroke(grid, TileKind::Wall, 100, 2000);
        stroke.moveTo(centre(0, 5).x(), centre(0, 5).y());
        QCOMPARE(grid.kindAt(0, 0), TileKind::Wall);
        QCOMPARE(grid.kindAt(0, 5), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(PaintStrokeTest)
#include "tst_paint_stroke.moc"
