// Edits of the grid as steps of its history.
#include "editing/grid_edit.h"
#include "editing/tool_strokes.h"
#include "grid_points.h"
#include "model/tile_grid.h"

#include <QTest>
#include <QUndoStack>

using GridPoints::centre;
using GridPoints::rowOf;

// Paints row 3 with Poison and then clears the level, pushing each change as a GridEdit onto one
// QUndoStack. It then walks the stack back and forward.
class GridEditTest : public QObject {
    Q_OBJECT

private slots:
    void editsUndoAndRedoAsOneStep()
    {
        TileGrid grid;
        grid.buildGrid();
        int shown = 0;
        QUndoStack history;

        BrushStroke stroke(grid, {centre(3, 0).x(), centre(3, 0).y(), 3, 0, TileKind::Poison, false, false});
        stroke.moveTo(centre(3, 11).x(), centre(3, 11).y());
        // This snapshot is taken before the load because the stroke leaves the grid alone until
        // finish. GridEdit is given the contents from before the change, while the grid already
        // holds the new ones.
        const TileGrid::Contents unpainted = grid.contents();
        QVERIFY(grid.load(*stroke.finish(grid)));
        history.push(new GridEdit(grid, unpainted, "Paint", [&shown] { ++shown; }));
        const TileGrid::Contents painted = grid.contents();

        TileGrid::Contents before = grid.contents();
        grid.clearGrid();
        history.push(new GridEdit(grid, before, "Clear Level", [&shown] { ++shown; }));
        QCOMPARE(rowOf(grid, 3), QString(12, u'.'));

        history.undo();
        QVERIFY(grid.contents() == painted);
        history.undo();
        QCOMPARE(rowOf(grid, 3), QString(12, u'.'));
        QCOMPARE(grid.kindAt(3, 0), TileKind::Blank);
        history.redo();
        QVERIFY(grid.contents() == painted);
        // Column 5 lies inside the drag from column 0 to column 11, so the redo brought back the
        // whole painted row and not just its ends.
        QCOMPARE(grid.kindAt(3, 5), TileKind::Poison);
        // Each push, undo and redo tells the change once.
        QCOMPARE(shown, 5);
    }

};

QTEST_GUILESS_MAIN(GridEditTest)
#include "tst_grid_edit.moc"
