/*
 * Checks TileGrid and CellLayout::place together: before buildGrid a grid holds only cell 0, at
 * twip place (0, 1920) sized 375, and refuses every other index. buildGrid makes 84 cells, index
 * 60 * row + 3 * column, placed at 1500 + 450 per column and row and sized 495, so each cell
 * overlaps its neighbours. Painting, clearing, loading and a second build are checked against that
 * layout, and the last test ties the kinds to their shared codes and keys.
 */
#include "editing/cell_layout.h"
#include "model/tile_grid.h"

#include <QSet>
#include <QTest>

// Registers TileKind so QTest can hold it in a data column.
Q_DECLARE_METATYPE(TileKind)

class TileGridTest : public QObject {
    Q_OBJECT

private slots:
    void unbuiltGridHoldsOnlyCellZero()
    {
        const TileGrid grid;
        QVERIFY(!grid.isBuilt());
        QCOMPARE(grid.existingCells(), 1);
        // The unbuilt cell 0 has its own place and size, not the built grid's.
        QCOMPARE(CellLayout::place(grid, 0), (TwipRect{0, 1920, 375, 375}));
        QCOMPARE(CellLayout::place(grid, 3), std::nullopt);
        QCOMPARE(grid.kindAt(0, 0), std::nullopt);
        QCOMPARE(grid.kindAt(6, 11), std::nullopt);
        QCOMPARE(grid.tiles(), std::nullopt);
    }

    void unbuiltGridPaintsAndClearsCellZeroOnly()
    {
        TileGrid grid;
        QVERIFY(grid.paintCell(0, TileKind::Bomb));
        QCOMPARE(grid.kindAt(0, 0), TileKind::Bomb);
        // Index 3 would be row 0, column 1 once built, but before building it names no cell.
        QVERIFY(!grid.paintCell(3, TileKind::Bomb));
        QCOMPARE(grid.kindAt(0, 1), std::nullopt);

        // Clearing an unbuilt grid leaves it unbuilt, with cell 0 back in its old place and no
        // kind.
        grid.clearGrid();
        QCOMPARE(grid.existingCells(), 1);
        QCOMPARE(CellLayout::place(grid, 0), (TwipRect{0, 1920, 375, 375}));
        QCOMPARE(grid.kindAt(0, 0), std::nullopt);
    }

    void builtCellsHaveTheirIndexAndPlace_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::newRow("first") << 0 << 0 << 0 << 1500 << 1500;
        // Worked: column 11 gives index 3 * 11 = 33 and left 1500 + 11 * 450 = 6450.
        QTest::newRow("end of row 0") << 0 << 11 << 33 << 6450 << 1500;
        QTest::newRow("start of row 1") << 1 << 0 << 60 << 1500 << 1950;
        // Worked: row 3, column 5 gives index 180 + 15 = 195, left 1500 + 2250 = 3750 and top 1500
        // + 1350 = 2850.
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

        TileGrid grid;
        grid.buildGrid();
        QCOMPARE(TileGrid::cellIndex(row, column), index);
        // rowAndColumn undoes cellIndex for every built cell.
        QCOMPARE(TileGrid::rowAndColumn(index), (std::pair{row, column}));
        QCOMPARE(CellLayout::place(grid, index), (TwipRect{left, top, 495, 495}));
        QCOMPARE(grid.kindAt(row, column), TileKind::Blank);
    }

    void buildCreatesExactlyTheEightyFourCells()
    {
        TileGrid grid;
        grid.buildGrid();
        QVERIFY(grid.isBuilt());
        QCOMPARE(grid.existingCells(), 84);
        QSet<int> indices;
        // Scans past both ends of the index range, so any cell that exists beyond the 84 would
        // show up in indices.
        for (int index = -3; index < 500; ++index)
            if (CellLayout::place(grid, index))
                indices.insert(index);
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
        TileGrid grid;
        grid.buildGrid();
        QVERIFY(grid.paintCell(195, TileKind::Wall));
        QVERIFY(grid.paintCell(0, TileKind::Wall));

        // A second build resets painted cells to Blank and creates no extra cells.
        grid.buildGrid();
        QCOMPARE(grid.existingCells(), 84);
        QCOMPARE(grid.kindAt(3, 5), TileKind::Blank);
        QCOMPARE(grid.kindAt(0, 0), TileKind::Blank);
    }

    void buildAfterPaintingUnbuiltCellZeroMovesItIntoTheGrid()
    {
        TileGrid grid;
        QVERIFY(grid.paintCell(0, TileKind::Bomb));
        grid.buildGrid();
        // Building moves cell 0 from its unbuilt place into the grid, and its painted Bomb is not
        // kept.
        QCOMPARE(CellLayout::place(grid, 0), (TwipRect{1500, 1500, 495, 495}));
        QCOMPARE(grid.kindAt(0, 0), TileKind::Blank);
    }

    void paintGivesTheCellItsKind_data()
    {
        QTest::addColumn<TileKind>("kind");
        QTest::newRow("wall") << TileKind::Wall;
        QTest::newRow("bomb") << TileKind::Bomb;
        QTest::newRow("time inc") << TileKind::TimeInc;
        QTest::newRow("time dec") << TileKind::TimeDec;
        QTest::newRow("poison") << TileKind::Poison;
        QTest::newRow("blank") << TileKind::Blank;
    }

    void paintGivesTheCellItsKind()
    {
        QFETCH(TileKind, kind);
        TileGrid grid;
        grid.buildGrid();

        QVERIFY(grid.paintCell(TileGrid::cellIndex(4, 7), kind));
        const TileGrid::Contents once = grid.contents();
        QVERIFY(grid.paintCell(TileGrid::cellIndex(4, 7), kind)); // a second coat changes nothing
        // contents is compared whole, so a second coat must change no cell at all.
        QVERIFY(grid.contents() == once);
        QCOMPARE(grid.kindAt(4, 7), kind);
        // Its neighbours, which it overlaps, stay Blank.
        QCOMPARE(grid.kindAt(4, 8), TileKind::Blank);
        QCOMPARE(grid.kindAt(5, 7), TileKind::Blank);
    }

    void paintRefusesIndicesThatNameNoCell_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("negative") << -3;
        // Cells lie on every third index, so 1 falls between them.
        QTest::newRow("not a multiple of 3") << 1;
        // 36 is 3 * 12, one column past the last.
        QTest::newRow("past column 11") << 36;
        QTest::newRow("past row 6") << 420;
        // 57 is 3 * 19, between row 0's last cell at 33 and row 1's first at 60.
        QTest::newRow("row gap") << 57;
    }

    void paintRefusesIndicesThatNameNoCell()
    {
        QFETCH(int, index);
        TileGrid grid;
        grid.buildGrid();
        QVERIFY(!grid.paintCell(index, TileKind::Wall));
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 12; ++column)
                QCOMPARE(grid.kindAt(row, column), TileKind::Blank);
    }

    void kindAtOutsideTheGridIsNothing()
    {
        TileGrid grid;
        grid.buildGrid();
        QCOMPARE(grid.kindAt(-1, 0), std::nullopt);
        QCOMPARE(grid.kindAt(7, 0), std::nullopt);
        QCOMPARE(grid.kindAt(1, -1), std::nullopt);
        QCOMPARE(grid.kindAt(0, 12), std::nullopt);
    }

    void clearTurnsEveryCellBlank()
    {
        TileGrid grid;
        grid.buildGrid();
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 12; ++column)
                QVERIFY(grid.paintCell(TileGrid::cellIndex(row, column), TileKind::TimeDec));

        grid.clearGrid();
        QCOMPARE(grid.existingCells(), 84);
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 12; ++column) {
                QCOMPARE(grid.kindAt(row, column), TileKind::Blank);
                QCOMPARE(CellLayout::place(grid, TileGrid::cellIndex(row, column)), CellLayout::gridPlace(row, column));
            }
        }
    }

    void loadSetsEveryTileOfABuiltGrid()
    {
        TileGrid grid;
        // All tiles are set to TimeDec and one corner to Bomb, so a load that is partial or in the
        // wrong order shows.
        TileGrid::Tiles tiles{};
        for (auto &row : tiles)
            row.fill(TileKind::TimeDec);
        tiles[6][11] = TileKind::Bomb;
        // load refuses an unbuilt grid and leaves cell 0 without a kind.
        QVERIFY(!grid.load(tiles));
        QCOMPARE(grid.kindAt(0, 0), std::nullopt);

        grid.buildGrid();
        QVERIFY(grid.load(tiles));
        QCOMPARE(grid.tiles(), tiles);
        QCOMPARE(grid.kindAt(6, 11), TileKind::Bomb);
    }

    // The codes and names the writer, the reader and the palette share.
    void everyKindHasItsFacts()
    {
        QSet<char> firstCodes;
        QSet<int> keys;
        // tileKinds follows allTileKinds in order, and factsOf must return the very entry, not a
        // copy.
        for (std::size_t at = 0; at < tileKinds.size(); ++at) {
            const TileKindFacts &facts = tileKinds[at];
            QCOMPARE(facts.kind, allTileKinds[at]);
            QCOMPARE(&factsOf(facts.kind), &facts);
            // Keys run from 1 up in table order.
            QCOMPARE(facts.key, int(at) + 1);
            firstCodes.insert(facts.firstBlockCode);
            keys.insert(facts.key);
        }
        // Six distinct first codes and six distinct keys, one per kind.
        QCOMPARE(firstCodes.size(), 6);
        QCOMPARE(keys.size(), 6);
    }
};

QTEST_GUILESS_MAIN(TileGridTest)
#include "tst_tile_grid.moc"
