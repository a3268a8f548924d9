/*
 * Tests how pointer positions in twips map to grid cells, and how a PaintStroke paints a TileGrid.
 * Each test builds a grid with buildGrid and starts a stroke at a first point. Further points go
 * through moveTo, and the cells are read back through kindAt, drawn as rows of '.' and '#'. The
 * undo test takes contents() snapshots around the edits and pushes GridEdit commands onto a
 * QUndoStack, with a callback that counts how often the grid is shown.
 */
#include "cell_layout.h"
#include "grid_edit.h"
#include "paint_stroke.h"
#include "tile_grid.h"

#include <QTest>
#include <QUndoStack>

Q_DECLARE_METATYPE(TileKind)

namespace {

// The centre of a cell on the window, in twips.
QPoint centre(int row, int column)
{
    // Cells start at 1500 twips on a 450-twip pitch and are 495 twips square, as the last-twip row
    // below shows, so 247 is about half a cell: centre(2, 11) is (6697, 2647).
    return {1500 + 450 * column + 247, 1500 + 450 * row + 247};
}

QString rowOf(const TileGrid &grid, int row)
{
    QString kinds;
    // Every kind other than Blank shows as '#', and so does a cell kindAt reports as empty, since
    // an empty optional never equals Blank.
    for (int column = 0; column < TileGrid::columns; ++column)
        kinds += grid.kindAt(row, column) == TileKind::Blank ? u'.' : u'#';
    return kinds;
}

} // namespace

class PaintStrokeTest : public QObject {
    Q_OBJECT

private slots:
    void topCellIsFoundWhereCellsOverlap_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("index");
        QTest::newRow("inside cell 0") << QPoint(1500, 1500) << 0;
        // Cells overlap by 45 twips: x 1960 lies in column 0 (1500 to 1994) and in column 1 (1950
        // to 2444), and the later cell wins. The expected indices step by 3 a column and 60 a row,
        // so column 1 is 3, row 1 is 60 and row 6 column 11 is 393.
        QTest::newRow("strip shared with the right neighbour") << QPoint(1960, 1600) << 3;
        QTest::newRow("strip shared with the lower neighbour") << QPoint(1600, 1960) << 60;
        QTest::newRow("corner of four cells") << QPoint(1960, 1960) << 63;
        // 6944 is 1500 + 450 × 11 + 494 and 4694 is 1500 + 450 × 6 + 494, the last twip of a
        // 495-twip cell; one twip further, as in the last row, is off the grid.
        QTest::newRow("last twip of the last cell") << QPoint(6944, 4694) << 393;
        QTest::newRow("left of the grid") << QPoint(1499, 1600) << -1;
        QTest::newRow("below the grid") << QPoint(1600, 4695) << -1;
    }

    void topCellIsFoundWhereCellsOverlap()
    {
        QFETCH(QPoint, point);
        QFETCH(int, index);
        TileGrid grid;
        QVERIFY(grid.buildGrid());
        // indexAt gives an empty optional off the grid, which this compares as -1.
        QCOMPARE(CellLayout::indexAt(grid, point.x(), point.y()).value_or(-1), index);
    }

    void dragPaintsEveryCellItPassesOnce_data()
    {
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QStringList>("rows");
        const QString empty(12, u'.');
        // Only two points are given, yet all twelve cells between them must be painted, so moveTo
        // has to fill in the cells along the segment and not only the one under the new point.
        QTest::newRow("one fast move across a row") << QList<QPoint>{centre(2, 0), centre(2, 11)}
                                                     << QStringList{empty, empty, "############", empty, empty, empty, empty};
        QTest::newRow("a click") << QList<QPoint>{centre(0, 5)}
                                 << QStringList{".....#......", empty, empty, empty, empty, empty, empty};
        // The way back up crosses cells that are already Wall, and they stay as they are.
        QTest::newRow("down a column, back up part way")
            << QList<QPoint>{centre(0, 3), centre(6, 3), centre(4, 3)}
            << QStringList(7, "...#........");
        // The line runs through the corners, where the lower right cell lies on top.
        QTest::newRow("diagonal") << QList<QPoint>{centre(0, 0), centre(6, 6)}
                                  << QStringList{"#...........", ".#..........", "..#.........", "...#........",
                                                 "....#.......", ".....#......", "......#....."};
        // (0, 1600) lies left of the grid; the segment to centre(0, 2) enters row 0 at column 0,
        // so cells 0 to 2 are painted although the stroke began off the grid.
        QTest::newRow("outside the grid and back in")
            << QList<QPoint>{QPoint(0, 1600), centre(0, 2)}
            << QStringList{"###.........", empty, empty, empty, empty, empty, empty};
    }

    void dragPaintsEveryCellItPassesOnce()
    {
        QFETCH(QList<QPoint>, points);
        QFETCH(QStringList, rows);
        TileGrid grid;
        QVERIFY(grid.buildGrid());
        // The constructor takes the first point, so a list of one point is a click that paints one
        // cell.
        PaintStroke stroke(grid, TileKind::Wall, points[0].x(), points[0].y());
        for (const QPoint &point : points.mid(1))
            stroke.moveTo(point.x(), point.y());
        QStringList painted;
        for (int row = 0; row < TileGrid::rows; ++row)
            painted << rowOf(grid, row);
        QCOMPARE(painted, rows);
        // A freshly built grid reads all '.', so painting Wall changes it in every row.
        QVERIFY(stroke.changedTheGrid());
    }

    void strokeOverCellsOfItsOwnKindChangesNothing()
    {
        TileGrid grid;
        QVERIFY(grid.buildGrid());
        // Blank painted over a freshly built, all-Blank grid leaves every cell as it was, so the
        // stroke must report no change.
        PaintStroke stroke(grid, TileKind::Blank, centre(1, 1).x(), centre(1, 1).y());
        stroke.moveTo(centre(1, 9).x(), centre(1, 9).y());
        QVERIFY(!stroke.changedTheGrid());
    }

    void editsUndoAndRedoAsOneStep()
    {
        TileGrid grid;
        QVERIFY(grid.buildGrid());
        int shown = 0;
        QUndoStack history;

        PaintStroke stroke(grid, TileKind::Poison, centre(3, 0).x(), centre(3, 0).y());
        stroke.moveTo(centre(3, 11).x(), centre(3, 11).y());
        // stroke.before() is the grid as the stroke found it. QUndoStack::push runs the command's
        // redo at once, and that redo must leave the already painted grid as it is.
        history.push(new GridEdit(grid, stroke.before(), "Paint", [&shown] { ++shown; }));
        const TileGrid::Contents painted = grid.contents();

        TileGrid::Contents before = grid.contents();
        grid.clearGrid();
        // The same pattern as the stroke: snapshot, change the grid, then push a command holding
        // the snapshot.
        history.push(new GridEdit(grid, before, "Clear Level", [&shown] { ++shown; }));
        QCOMPARE(rowOf(grid, 3), QString(12, u'.'));

        // Each undo restores the snapshot of the command on top: first the painted grid, then the
        // grid as it was before the stroke.
        history.undo();
        QVERIFY(grid.contents() == painted);
        history.undo();
        QCOMPARE(rowOf(grid, 3), QString(12, u'.'));
        QCOMPARE(grid.kindAt(3, 0), TileKind::Blank);
        history.redo();
        QVERIFY(grid.contents() == painted);
        QCOMPARE(grid.kindAt(3, 5), TileKind::Poison);
        // Two undos and a redo each call the callback, so there are at least three calls; the
        // pushes may add more.
        QVERIFY(shown >= 3);
    }

    void unbuiltGridTakesStrokesOnCellZeroAlone()
    {
        TileGrid grid;
        // On a grid never built, a stroke from (100, 2000), left of the cells, is expected to
        // leave cell (0, 0) Wall, while kindAt reports no cell at (0, 5).
        PaintStroke stroke(grid, TileKind::Wall, 100, 2000);
        stroke.moveTo(centre(0, 5).x(), centre(0, 5).y());
        QCOMPARE(grid.kindAt(0, 0), TileKind::Wall);
        QCOMPARE(grid.kindAt(0, 5), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(PaintStrokeTest)
#include "tst_paint_stroke.moc"
