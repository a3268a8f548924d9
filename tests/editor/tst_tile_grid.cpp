/*
 * Exercises TileGrid against a TilePalette; the palette holds one image per tile kind and a
 * selected kind, and each grid cell points at one of those images. Before buildGrid, the grid
 * holds a single off-grid cell with index 0 and no image. buildGrid lays out 7 rows by 12 columns
 * of Blank cells. paintCell gives the cell an index names the palette's selected image, and kindAt
 * reads a cell back by row and column. Indices step by 3 along a row and by 60 between rows. Each
 * test makes its own palette and grid, so no state carries over between tests.
 */
#include "tile_grid.h"
#include "tile_palette.h"

#include <QSet>
#include <QTest>

// Lets addColumn and QFETCH carry TileKind values through Qt's data-driven test tables.
Q_DECLARE_METATYPE(TileKind)

class TileGridTest : public QObject {
    Q_OBJECT

private slots:
    void paletteImagesLoad()
    {
        const TilePalette palette;
        for (TileKind kind : allTileKinds)
            QVERIFY(!palette.image(kind).isNull());
        // Spot-checks two kinds whose images differ in pixel size, so images handed out under the
        // wrong kind would show here.
        QCOMPARE(palette.image(TileKind::Wall).size(), QSize(360, 290));
        QCOMPARE(palette.image(TileKind::Blank).size(), QSize(76, 61));
    }

    void unbuiltGridHoldsOnlyCellZero()
    {
        const TilePalette palette;
        TileGrid grid(palette);
        QVERIFY(!grid.isBuilt());
        QCOMPARE(grid.cells().size(), std::size_t(1));
        const TileCell &cell = grid.cells().front();
        QCOMPARE(cell.index, 0);
        // The lone cell sits at left 0, top 1920 with size 375, unlike the 495-square places
        // buildGrid gives.
        QCOMPARE(cell.place, (TwipRect{0, 1920, 375, 375}));
        QVERIFY(cell.image == nullptr);
        // kindAt gives nothing both for cell 0, which has no image yet, and for 6,11, which has no
        // cell until the grid is built.
        QCOMPARE(grid.kindAt(0, 0), std::nullopt);
        QCOMPARE(grid.kindAt(6, 11), std::nullopt);
        // A fresh palette starts with Bomb selected, which the next test relies on when it paints.
        QCOMPARE(palette.selectedKind(), TileKind::Bomb);
    }

    void unbuiltGridPaintsAndClearsCellZeroOnly()
    {
        const TilePalette palette;
        TileGrid grid(palette);
        QVERIFY(grid.paintCell(0));
        QCOMPARE(grid.kindAt(0, 0), TileKind::Bomb);
        // Index 3 would be row 0, column 1 once built, but the unbuilt grid has only cell 0, so
        // the paint is refused.
        QVERIFY(!grid.paintCell(3));

        // Clearing an unbuilt grid removes the paint from cell 0 without moving it into the grid
        // or adding cells.
        grid.clearGrid();
        QCOMPARE(grid.cells().size(), std::size_t(1));
        QCOMPARE(grid.cells().front().place, (TwipRect{0, 1920, 375, 375}));
        QVERIFY(grid.cells().front().image == nullptr);
    }

    void builtCellsHaveTheirIndexAndPlace_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        // Expected left is 1500 + 450 × column and top is 1500 + 450 × row; index is 60 × row + 3
        // × column.
        QTest::newRow("first") << 0 << 0 << 0 << 1500 << 1500;
        QTest::newRow("end of row 0") << 0 << 11 << 33 << 6450 << 1500;
        QTest::newRow("start of row 1") << 1 << 0 << 60 << 1500 << 1950;
        // Row 3, column 5: index 180 + 15 = 195, left 1500 + 5 × 450 = 3750, top 1500 + 3 × 450 =
        // 2850.
        QTest::newRow("middle") << 3 << 5 << 195 << 3750 << 2850;
        QTest::newRow("last") << 6 << 11 << 393 << 6450 << 4200;
    }

    void builtCellsHaveTheirIndexAndPlace()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, index);
        QFETCH(int, left);
        QFETCH(int, top);

        const TilePalette palette;
        TileGrid grid(palette);
        QVERIFY(grid.buildGrid());
        QCOMPARE(TileGrid::cellIndex(row, column), index);
        const TileCell *cell = grid.cell(index);
        QVERIFY(cell);
        QCOMPARE(cell->index, index);
        // Cells are 495 square on a 450 pitch, so neighbours overlap by 45.
        QCOMPARE(cell->place, (TwipRect{left, top, 495, 495}));
        QVERIFY(cell->visible);
        // Compared by address: built cells point at the palette's own Blank image, not at a copy.
        QVERIFY(cell->image == &palette.image(TileKind::Blank));
    }

    void buildCreatesExactlyTheEightyFourCells()
    {
        const TilePalette palette;
        TileGrid grid(palette);
        QVERIFY(grid.buildGrid());
        QVERIFY(grid.isBuilt());
        QSet<int> indices;
        for (const TileCell &cell : grid.cells())
            indices.insert(cell.index);
        QSet<int> expected;
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 12; ++column)
                expected.insert(60 * row + 3 * column);
        QCOMPARE(indices, expected);
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 12; ++column)
                QCOMPARE(grid.kindAt(row, column), TileKind::Blank);
    }

    void secondBuildOnlyResets()
    {
        TilePalette palette;
        TileGrid grid(palette);
        QVERIFY(grid.buildGrid());
        // Kept across the rebuild to show that the second buildGrid hands back the same cell
        // objects.
        const TileCell *before = grid.cell(195);
        palette.select(TileKind::Wall);
        QVERIFY(grid.paintCell(195));
        QVERIFY(grid.paintCell(0));

        QVERIFY(grid.buildGrid());
        QCOMPARE(grid.cells().size(), std::size_t(84));
        QCOMPARE(grid.cell(195), before);
        QCOMPARE(grid.kindAt(3, 5), TileKind::Blank);
        QCOMPARE(grid.kindAt(0, 0), TileKind::Blank);
        // Rebuilding resets the paint but leaves the palette selection as it was.
        QCOMPARE(palette.selectedKind(), TileKind::Wall);
    }

    void buildAfterPaintingUnbuiltCellZeroMovesItIntoTheGrid()
    {
        const TilePalette palette;
        TileGrid grid(palette);
        QVERIFY(grid.paintCell(0));
        QVERIFY(grid.buildGrid());
        // The painted cell 0 is moved from its off-grid place to the grid's first slot and set
        // back to Blank.
        QCOMPARE(grid.cell(0)->place, (TwipRect{1500, 1500, 495, 495}));
        QCOMPARE(grid.kindAt(0, 0), TileKind::Blank);
    }

    void paintShowsTheSelectedPaletteImage_data()
    {
        QTest::addColumn<TileKind>("kind");
        QTest::newRow("wall") << TileKind::Wall;
        QTest::newRow("bomb") << TileKind::Bomb;
        QTest::newRow("time inc") << TileKind::TimeInc;
        QTest::newRow("time dec") << TileKind::TimeDec;
        QTest::newRow("poison") << TileKind::Poison;
        QTest::newRow("blank") << TileKind::Blank;
    }

    void paintShowsTheSelectedPaletteImage()
    {
        QFETCH(TileKind, kind);
        TilePalette palette;
        TileGrid grid(palette);
        QVERIFY(grid.buildGrid());
        palette.select(kind);

        QVERIFY(grid.paintCell(TileGrid::cellIndex(4, 7)));
        QVERIFY(grid.paintCell(TileGrid::cellIndex(4, 7))); // a second coat changes nothing
        QVERIFY(grid.cell(TileGrid::cellIndex(4, 7))->image == &palette.image(kind));
        QCOMPARE(grid.kindAt(4, 7), kind);
        // Painting changes only the image; the cell keeps its grid place.
        QCOMPARE(grid.cell(TileGrid::cellIndex(4, 7))->place, TileGrid::gridPlace(4, 7));
        // Its neighbours, which it overlaps, stay Blank.
        QCOMPARE(grid.kindAt(4, 8), TileKind::Blank);
        QCOMPARE(grid.kindAt(5, 7), TileKind::Blank);
    }

    void paintRefusesIndicesThatNameNoCell_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("negative") << -3;
        QTest::newRow("not a multiple of 3") << 1;
        // 36 would be column 12 of row 0, and 420 would be row 7, column 0, each one step past the
        // layout.
        QTest::newRow("past column 11") << 36;
        QTest::newRow("past row 6") << 420;
        // 57 is a multiple of 3 below 60, but it would be column 19, so it falls between rows 0
        // and 1.
        QTest::newRow("row gap") << 57;
    }

    void paintRefusesIndicesThatNameNoCell()
    {
        QFETCH(int, index);
        TilePalette palette;
        TileGrid grid(palette);
        QVERIFY(grid.buildGrid());
        palette.select(TileKind::Wall);
        QVERIFY(!grid.paintCell(index));
        // A refused paint must leave every cell Blank.
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 12; ++column)
                QCOMPARE(grid.kindAt(row, column), TileKind::Blank);
    }

    void kindAtOutsideTheGridIsNothing()
    {
        const TilePalette palette;
        TileGrid grid(palette);
        QVERIFY(grid.buildGrid());
        QCOMPARE(grid.kindAt(-1, 0), std::nullopt);
        QCOMPARE(grid.kindAt(7, 0), std::nullopt);
        QCOMPARE(grid.kindAt(1, -1), std::nullopt);
        QCOMPARE(grid.kindAt(0, 12), std::nullopt);
    }

    void clearTurnsEveryCellBlankAndKeepsTheSelection()
    {
        TilePalette palette;
        TileGrid grid(palette);
        QVERIFY(grid.buildGrid());
        palette.select(TileKind::TimeDec);
        // Paints all 84 cells so the clear has something to undo at every position.
        for (const TileCell &cell : grid.cells())
            QVERIFY(grid.paintCell(cell.index));

        grid.clearGrid();
        QCOMPARE(grid.cells().size(), std::size_t(84));
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 12; ++column) {
                QCOMPARE(grid.kindAt(row, column), TileKind::Blank);
                // Clearing restores images only; every cell stays at its gridPlace, and the count
                // stays 84.
                QCOMPARE(grid.cell(TileGrid::cellIndex(row, column))->place, TileGrid::gridPlace(row, column));
            }
        }
        QCOMPARE(palette.selectedKind(), TileKind::TimeDec);
    }
};

// Runs each private slot as a test under a QCoreApplication; the moc include supplies the
// meta-object for the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TileGridTest)
#include "tst_tile_grid.moc"
