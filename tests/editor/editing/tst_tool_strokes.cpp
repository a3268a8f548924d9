// The tools' strokes on a grid: where the pointer lands, which cells a drag
// passes, and the tiles a stroke gives.
#include "editing/cell_layout.h"
#include "editing/tool.h"
#include "grid_points.h"
#include "model/tile_grid.h"

#include <QTest>

Q_DECLARE_METATYPE(TileKind)

using GridPoints::centre;
using GridPoints::rowOf;

// Checks the tool strokes against a built grid. While a stroke lasts, its cells are seen only
// through shownKindAt. finish hands back whole new tiles, which the caller loads into the grid.
class ToolStrokesTest : public QObject {
    Q_OBJECT

private slots:
    // Points are in twips, and 1500 and 4694 are the first and last twips inside the grid. Where
    // cells overlap, the expected index is the cell on top.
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
        // The StrokeStart fields in order are pointer x and y, row, column, kind, everywhere and
        // byKeyboard, and the fields after them keep their defaults.
        BrushStroke stroke(grid, {points[0].x(), points[0].y(), 0, 0, TileKind::Wall, false, false});
        for (const QPoint &point : points.mid(1))
            stroke.moveTo(point.x(), point.y());
        // Shown while it lasts, and the grid's only once finished.
        QStringList shown;
        for (int row = 0; row < TileGrid::rows; ++row) {
            QString kinds;
            for (int column = 0; column < TileGrid::columns; ++column)
                kinds += stroke.shownKindAt(row, column) == TileKind::Wall ? u'#' : u'.';
            shown << kinds;
        }
        QCOMPARE(shown, rows);
        // The fast move paints row 2, yet the grid's own row 2 is still Blank before finish.
        QCOMPARE(rowOf(grid, 2), QString(12, u'.'));
        // finish gives the new tiles as an optional, and load must accept them.
        QVERIFY(grid.load(*stroke.finish(grid)));
        QStringList painted;
        for (int row = 0; row < TileGrid::rows; ++row)
            painted << rowOf(grid, row);
        QCOMPARE(painted, rows);
    }

    void strokeOverCellsOfItsOwnKindChangesNothing()
    {
        TileGrid grid;
        grid.buildGrid();
        BrushStroke stroke(grid, {centre(1, 1).x(), centre(1, 1).y(), 1, 1, TileKind::Blank, false, false});
        stroke.moveTo(centre(1, 9).x(), centre(1, 9).y());
        // With nothing changed, finish gives the same tiles the grid already has, not
        // std::nullopt.
        QCOMPARE(stroke.finish(grid), grid.tiles());
    }

    // A grid not built has no level to give: the strokes give nothing.
    void unbuiltGridTakesNoStroke()
    {
        TileGrid grid;
        // Every field is named, so the same start, off the grid at x 100, y 2000, can go to each
        // tool's begin.
        const StrokeStart start{.left = 100,
                                .top = 2000,
                                .row = 0,
                                .column = 0,
                                .kind = TileKind::Wall,
                                .everywhere = false,
                                .byKeyboard = false,
                                .secondButton = false,
                                .stamp = nullptr};
        // Each entry's begin makes that tool's stroke, and on an unbuilt grid finish must give
        // nothing.
        for (const ToolFacts &facts : tools)
            QCOMPARE(facts.begin(grid, start)->finish(grid), std::nullopt);
    }

    // A rectangle begun by the keyboard follows the cursor, not the pointer.
    void rectangleByKeyboardFollowsTheCursor()
    {
        TileGrid grid;
        grid.buildGrid();
        // byKeyboard is true, and the start cell is row 1, column 1.
        RectangleStroke stroke(grid, {0, 0, 1, 1, TileKind::Wall, false, true}, false);
        stroke.moveTo(centre(6, 11).x(), centre(6, 11).y());
        // The pointer's move is ignored, so nothing is shown at row 6, column 11.
        QCOMPARE(stroke.shownKindAt(6, 11), std::nullopt);
        // moveToCell sets the second corner, so the rectangle covers rows 1 to 2, columns 1 to 3.
        stroke.moveToCell(2, 3);
        QCOMPARE(stroke.shownKindAt(2, 3), TileKind::Wall);
        QCOMPARE(stroke.shownKindAt(3, 3), std::nullopt);
        QVERIFY(grid.load(*stroke.finish(grid)));
        QCOMPARE(rowOf(grid, 1), QString(".###........"));
        QCOMPARE(rowOf(grid, 2), QString(".###........"));
    }
};

QTEST_GUILESS_MAIN(ToolStrokesTest)
#include "tst_tool_strokes.moc"
