// The tools and the whole-level commands on the document: a level written
// as 7 rows (the kind keys 1 to 5, and . for Blank), actions, and the
// level they make, in steps that can be undone, or none when nothing
// changes, and the sentence a screen reader is told of it.
#include "editing/editor_document.h"
#include "model/level_counts.h"
#include "grid_points.h"
#include "levelset_text.h"
#include "test_files.h"

#include <QTemporaryDir>
#include <QTest>

using GridPoints::centre;

namespace {

// Reads 7 strings of 12 keys into tiles. '.' gives Blank, and a digit k picks entry k-1 of
// tileKinds, so '2' picks entry 1. Every list passed here must hold at least 7 rows of 12
// characters, because rows[row][column] is read directly.
TileGrid::Tiles fromRows(const QStringList &rows)
{
    TileGrid::Tiles tiles{};
    for (int row = 0; row < TileGrid::rows; ++row)
        for (int column = 0; column < TileGrid::columns; ++column) {
            const QChar key = rows[row][column];
            tiles[row][column] = key == u'.' ? TileKind::Blank : tileKinds[static_cast<std::size_t>(key.digitValue() - 1)].kind;
        }
    return tiles;
}

// The inverse of fromRows: each kind is written as its key from factsOf, and Blank as '.'. A round
// trip gives back the same rows as long as entry k-1 of tileKinds has key k.
QStringList toRows(const TileGrid::Tiles &tiles)
{
    QStringList rows;
    for (const auto &row : tiles) {
        QString text;
        for (TileKind kind : row)
            text += kind == TileKind::Blank ? QChar(u'.') : QChar(u'0' + factsOf(kind).key);
        rows << text;
    }
    return rows;
}

// Turns "row,column" text into the pointer position at that cell's centre, so "3,5" gives the
// centre of row 3, column 5.
QPoint cellAt(const QString &place)
{
    return centre(place.section(u',', 0, 0).toInt(), place.section(u',', 1, 1).toInt());
}

// Seven rows of twelve Blank cells: the 84 cells of an empty level.
const QStringList blank(7, QString(12, u'.'));
// A wall across the middle row but for its ends, and a bomb in a corner.
const QStringList walled{"2...........", "............", "............", ".1111111111.",
                         "............", "............", "............"};

} // namespace

// Drives an EditorDocument as a user would, through strokes, cursor moves and whole-level
// commands. It checks the tiles, the undo history and the sentences the document tells.
class LevelToolsTest : public QObject {
    Q_OBJECT

private:
    // Holds the levelset file each test creates. The directory lives as long as the test object,
    // so every test writes set.z80 at the same path.
    QTemporaryDir m_dir;

    // Runs actions apart by " then ", as the mouse or a menu would.
    static void act(EditorDocument &document, const QString &actions)
    {
        for (const QString &action : actions.split(QStringLiteral(" then ")))
            actOnce(document, action);
    }

    // Splits one action into words. The first word picks a command or a tool, and the words with a
    // comma are the cells the stroke visits in order. For example, "rectangle erase 1,2 4,5"
    // presses at row 1, column 2 with the right button and releases at row 4, column 5.
    static void actOnce(EditorDocument &document, const QString &action)
    {
        const QStringList words = action.split(u' ');
        const QString &what = words[0];
        if (what == "mirror-left-right")
            return document.mirrorLeftRight();
        if (what == "mirror-top-bottom")
            return document.mirrorTopBottom();
        if (what == "rotate")
            return document.rotateHalfATurn();
        // The word after shift reads "rows,columns": "0,-1" moves every cell one column left, and
        // "1,0" moves every cell one row down.
        if (what == "shift")
            return document.shift(words[1].section(u',', 0, 0).toInt(), words[1].section(u',', 1, 1).toInt());
        // A tool: "brush|fill|rectangle|outline|stamp [erase] [everywhere] CELL [CELL...]";
        // erase is the right button, which with Stamp takes the stamp.
        const Tool tool = what == "fill" ? Tool::Fill : what == "rectangle" ? Tool::Rectangle
                        : what == "outline"                                ? Tool::Outline
                        : what == "stamp"                                  ? Tool::Stamp
                                                                           : Tool::Brush;
        // Any first word not named above selects the Brush, which is how "brush 0,0" gets it.
        document.selectTool(tool);
        const bool erase = words.contains("erase");
        const bool everywhere = words.contains("everywhere");
        QList<QPoint> points;
        for (const QString &word : words.mid(1))
            if (word.contains(u','))
                points << cellAt(word);
        // The first cell is the press, every further cell is a drag, and endStroke is the release,
        // so a tool word with a single cell acts as a click.
        document.beginStroke(points[0].x(), points[0].y(), erase, everywhere);
        for (const QPoint &point : points.mid(1))
            document.continueStroke(point.x(), point.y());
        document.endStroke();
    }

private slots:
    // Each row gives a level, the actions, the level that must result, how many undo steps the
    // actions add, and the last sentence told. Worked example: in walled the Blank cells number 84
    // - 10 - 1 = 73, and they all join up around the wall's open ends, so the fill paints 73.
    void actionsMakeTheirLevel_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("said"); // the sentence a screen reader is told last
        // The area above the wall reaches below it around the wall's ends.
        QTest::newRow("fill flows around the wall's ends")
            << walled << "fill 0,5"
            << QStringList{"222222222222", "222222222222", "222222222222", "211111111112", "222222222222",
                           "222222222222", "222222222222"}
            << 1 << "Fill: 73 cells Bomb.";
        // The full wall in row 3 cuts the level in two, so the fill from row 6 takes only rows 4
        // to 6: 3 x 12 = 36 cells.
        QTest::newRow("fill stops at a wall across the level")
            << QStringList{"............", "............", "............", "111111111111", "............",
                           "............", "............"}
            << "fill 6,0"
            << QStringList{"............", "............", "............", "111111111111", "222222222222",
                           "222222222222", "222222222222"}
            << 1 << "Fill: 36 cells Bomb.";
        // Cell 0,0 already holds the Bomb the fill would paint, so the history gains no step and
        // the sentence says nothing changed.
        QTest::newRow("fill with the kind already there changes nothing") << walled << "fill 0,0" << walled << 0 << "Fill: nothing changed.";
        // With everywhere, all four Wall cells are replaced, although none of them touches
        // another.
        QTest::newRow("fill with Shift replaces every cell of the kind")
            << QStringList{"1.1.........", "............", "............", "....1.......", "............",
                           "............", "...........1"}
            << "fill everywhere 0,0"
            << QStringList{"2.2.........", "............", "............", "....2.......", "............",
                           "............", "...........2"}
            << 1 << "Fill: 4 cells Bomb.";
        // The right button fills with Blank. The ten Wall cells of row 3 are joined and all
        // cleared, while the Bomb at 0,0 is never reached.
        QTest::newRow("fill with the right button paints Blank")
            << walled << "fill erase 3,5" << QStringList{"2...........", "............", "............", "............",
                                                        "............", "............", "............"}
            << 1 << "Fill: 10 cells Blank.";
        // Corners at rows 1 and 4 and columns 2 and 5 make a block of 4 x 4 = 16 cells.
        QTest::newRow("rectangle dragged down and right")
            << blank << "rectangle 1,2 4,5"
            << QStringList{"............", "..2222......", "..2222......", "..2222......", "..2222......",
                           "............", "............"}
            << 1 << "Rectangle: 16 cells Bomb.";
        // Only the last cell of the drag counts as the second corner, so passing through 2,3
        // changes nothing and the result matches the drag down and right.
        QTest::newRow("rectangle dragged up and left") << blank << "rectangle 4,5 2,3 1,2"
                                                       << QStringList{"............", "..2222......", "..2222......",
                                                                      "..2222......", "..2222......", "............",
                                                                      "............"}
                                                       << 1 << "Rectangle: 16 cells Bomb.";
        // The border of the whole level is two rows of 12 plus two columns of the 5 rows between
        // them: 24 + 10 = 34 cells.
        QTest::newRow("outline: the walled border in one stroke")
            << blank << "outline 0,0 6,11"
            << QStringList{"222222222222", "2..........2", "2..........2", "2..........2", "2..........2",
                           "2..........2", "222222222222"}
            << 1 << "Outline: 34 cells Bomb.";
        // Press and release on one cell fill that cell alone. The sentence counts from 1, so row
        // 3, column 3 is told as row 4, column 4.
        QTest::newRow("a rectangle of one cell") << blank << "rectangle 3,3"
                                                 << QStringList{"............", "............", "............",
                                                                "...2........", "............", "............",
                                                                "............"}
                                                 << 1 << "Rectangle: Bomb at row 4, column 4.";
        // The wall from column 1 to column 10 mirrors onto itself. Only the Bomb moves, from
        // column 0 to column 11, so 2 cells change.
        QTest::newRow("mirror left-right")
            << walled << "mirror-left-right"
            << QStringList{"...........2", "............", "............", ".1111111111.", "............",
                           "............", "............"}
            << 1 << "Mirror Left-Right: 2 cells changed.";
        // Row 3 is the middle of 7 rows and stays in place, while the Bomb goes from row 0 to row
        // 6.
        QTest::newRow("mirror top-bottom") << walled << "mirror-top-bottom"
                                           << QStringList{"............", "............", "............", ".1111111111.",
                                                          "............", "............", "2..........."}
                                           << 1 << "Mirror Top-Bottom: 2 cells changed.";
        // A half turn takes row r, column c to row 6 - r, column 11 - c. The Bomb at 0,0 lands at
        // 6,11, and the wall row maps onto itself.
        QTest::newRow("rotate half a turn") << walled << "rotate"
                                            << QStringList{"............", "............", "............",
                                                           ".1111111111.", "............", "............",
                                                           "...........2"}
                                            << 1 << "Rotate Half a Turn: 2 cells changed.";
        // The Bomb at column 0 wraps to column 11, and the wall's cells 1 to 10 move to 0 to 9.
        // Column 0 gains Wall and column 10 loses it, which with the Bomb's two cells makes 4.
        QTest::newRow("shift left wraps around") << walled << "shift 0,-1"
                                                 << QStringList{"...........2", "............", "............",
                                                                "1111111111..", "............", "............",
                                                                "............"}
                                                 << 1 << "Shift: 4 cells changed.";
        // The Bomb moves one row (2 cells), and the ten Wall cells leave row 3 for row 4 (20
        // cells), giving 22.
        QTest::newRow("shift down wraps around") << walled << "shift 1,0"
                                                 << QStringList{"............", "2...........", "............",
                                                                "............", ".1111111111.", "............",
                                                                "............"}
                                                 << 1 << "Shift: 22 cells changed.";
        // No step is pushed when a command leaves every cell as it was.
        QTest::newRow("a mirror that changes nothing is no step") << blank << "mirror-left-right" << blank << 0 << "Mirror Left-Right: nothing changed.";
        // The right-button drag from 3,0 to 3,3 takes ".111". Clicked at row 0, column 8, it
        // covers columns 8 to 11, and only the three Wall cells differ from what was there.
        QTest::newRow("stamp: taken by the right button, painted by a click")
            << walled << "stamp erase 3,0 3,3 then stamp 0,8"
            << QStringList{"2........111", "............", "............", ".1111111111.", "............",
                           "............", "............"}
            << 1 << "Stamp: 3 cells Wall.";
        // The corners come in reverse order and give rows 3 and 4, columns 1 to 3. Painted at
        // 6,10, only two columns of its first row fit, and its second row falls below the grid.
        QTest::newRow("stamp: taken up and left, and cut at the grid's edges")
            << walled << "stamp erase 4,3 3,1 then stamp 6,10"
            << QStringList{"2...........", "............", "............", ".1111111111.", "............",
                           "............", "..........11"}
            << 1 << "Stamp: 2 cells Wall.";
        // A one-cell Bomb stamp dragged along row 5 from column 0 to column 3 is painted on each
        // of the four cells, all as one undo step.
        QTest::newRow("stamp: a drag paints it on every cell passed, one step")
            << walled << "stamp erase 0,0 then stamp 5,0 5,3"
            << QStringList{"2...........", "............", "............", ".1111111111.", "............",
                           "2222........", "............"}
            << 1 << "Stamp: 4 cells Bomb.";
        // With a stamp held, Mirror Left-Right turns ".111" into "111." and pushes no step. The
        // level changes only when the stamp is painted.
        QTest::newRow("stamp: Mirror turns the stamp, not the level")
            << walled << "stamp erase 3,0 3,3 then mirror-left-right then stamp 0,8"
            << QStringList{"2.......111.", "............", "............", ".1111111111.", "............",
                           "............", "............"}
            << 1 << "Stamp: 3 cells Wall.";
        // The stamp from rows 0 to 3, columns 0 and 1 is turned so that its Bomb ends at the
        // bottom right. Its Blank cells are painted too, so row 3, column 4 loses its Wall. Three
        // cells of two kinds change, hence "cells changed".
        QTest::newRow("stamp: Half a Turn turns the stamp, not the level")
            << walled << "stamp erase 0,0 3,1 then rotate then stamp 0,4"
            << QStringList{"2...1.......", "............", "............", ".111.211111.", "............",
                           "............", "............"}
            << 1 << "Stamp: 3 cells changed.";
        // A drag over the whole level takes a stamp of width 12 and height 7, and the sentence
        // reports the taking rather than a change.
        QTest::newRow("stamp: taking one is no step") << walled << "stamp erase 0,0 6,11" << walled << 0 << "Stamp 12 x 7 taken.";
        // The three Wall cells of row 3, columns 2 to 4, painted with their left end at column 6,
        // land on Wall cells that are already there.
        QTest::newRow("stamp: painted where it changes nothing, no step")
            << walled << "stamp erase 3,2 3,4 then stamp 3,6" << walled << 0 << "Stamp: nothing changed.";
    }

    // Opens the row's level as level 1 of a new levelset and counts the history only afterwards,
    // so the opening's own step is left out. It then checks the tiles, the last sentence, the step
    // count, that no stroke is left open, and that one Undo restores the level.
    void actionsMakeTheirLevel()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, action);
        QFETCH(QStringList, after);
        QFETCH(int, steps);
        QFETCH(QString, said);
        EditorDocument document;
        QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", m_dir.filePath("set.z80")));
        QVERIFY(document.openLevel(m_dir.filePath("set.z80"), 1, fromRows(before)));
        const int stepsBefore = document.history().count();
        QStringList told;
        // Every sentence the document tells is collected, but only the last one is compared.
        connect(&document, &EditorDocument::told, this, [&told](const QString &sentence) { told << sentence; });
        act(document, action);
        QCOMPARE(toRows(*document.grid().tiles()), after);
        // value() gives an empty string when nothing was told, so a row expecting a sentence then
        // fails on this comparison rather than reading past the list.
        QCOMPARE(told.value(told.size() - 1), said);
        QCOMPARE(document.history().count() - stepsBefore, steps);
        QVERIFY(!document.isPainting());
        // Rows that add no step are not undone, because Undo would then reach the opening's own
        // step.
        if (steps == 1) {
            document.history().undo();
            QCOMPARE(toRows(*document.grid().tiles()), before);
        }
    }

    // The counts of a level after actions, as Level Statistics and the
    // pictures' tips tell them: every kind, in the palette's order.
    void countsFollowTheLevel_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("counts");
        QTest::newRow("all Blank") << blank << "mirror-left-right" << "0 Wall, 0 Bomb, 0 TimeInc, 0 TimeDec, 0 Poison, 84 Blank";
        QTest::newRow("a wall and a bomb") << walled << "rotate" << "10 Wall, 1 Bomb, 0 TimeInc, 0 TimeDec, 0 Poison, 73 Blank";
        // The four other kinds take 4 of the 84 cells. The fill from 6,11 reaches all 79 Blank
        // cells, which together with the Bomb at row 0, column 1 makes 80 Bomb.
        QTest::newRow("every kind, then a fill")
            << QStringList{"12345.......", "............", "............", "............", "............",
                           "............", "............"}
            << "fill 6,11" << "1 Wall, 80 Bomb, 1 TimeInc, 1 TimeDec, 1 Poison, 0 Blank";
        // The stamp taken from row 3, columns 1 to 4 holds four Wall cells. Painted at 5,0, they
        // join the ten already there to make 14, leaving 73 - 4 = 69 Blank.
        QTest::newRow("a stamp painted") << walled << "stamp erase 3,1 3,4 then stamp 5,0"
                                         << "14 Wall, 1 Bomb, 0 TimeInc, 0 TimeDec, 0 Poison, 69 Blank";
    }

    // Uses the same setup as actionsMakeTheirLevel, but compares only the summary LevelCounts
    // builds from the final tiles.
    void countsFollowTheLevel()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, action);
        QFETCH(QString, counts);
        EditorDocument document;
        QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", m_dir.filePath("set.z80")));
        QVERIFY(document.openLevel(m_dir.filePath("set.z80"), 1, fromRows(before)));
        act(document, action);
        QCOMPARE(LevelCounts::summary(*document.grid().tiles()), counts);
    }

    // A command on the whole level given while a brush is dragged comes
    // after the stroke as far as it went: Undo then walks back through the
    // states seen, the stroke's among them, and the drag paints no more.
    void commandDuringAStrokeComesAfterIt_data()
    {
        // Each row gives the command issued mid-drag, the level once the drag ends, and the level
        // each further Undo must show, after which no step is left.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QList<QStringList>>("undone");
        // first is the level after "brush 0,0". stroked adds the cells of row 1 that the drag
        // reached before the command, columns 0 to 3.
        const QStringList first{"2...........", "............", "............", "............",
                                "............", "............", "............"};
        const QStringList stroked{"2...........", "2222........", "............", "............",
                                  "............", "............", "............"};
        // Undo during the drag takes back the stroke as far as it went, which leaves first. One
        // more Undo then leaves a Blank level.
        QTest::newRow("undo") << "undo" << first << QList<QStringList>{blank};
        QTest::newRow("mirror") << "mirror-left-right"
                                << QStringList{"...........2", "........2222", "............", "............",
                                               "............", "............", "............"}
                                << QList<QStringList>{stroked, first, blank};
        // Clear empties the level as a step of its own after the stroke, so three Undos pass back
        // through the stroke and the first click to Blank.
        QTest::newRow("clear") << "clear" << blank << QList<QStringList>{stroked, first, blank};
    }

    void commandDuringAStrokeComesAfterIt()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, after);
        QFETCH(QList<QStringList>, undone);
        EditorDocument document;
        QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", m_dir.filePath("set.z80")));
        // A click with the Brush makes the first step, so the history holds a step before the drag
        // begins.
        act(document, "brush 0,0");
        document.beginStroke(cellAt("1,0").x(), cellAt("1,0").y(), false);
        document.continueStroke(cellAt("1,3").x(), cellAt("1,3").y());
        if (command == "undo")
            document.undo();
        else if (command == "clear")
            document.clearLevel();
        else
            act(document, command);
        // This move to column 6 comes after the command, and the expected levels show that it
        // painted nothing.
        document.continueStroke(cellAt("1,6").x(), cellAt("1,6").y());
        document.endStroke();
        QCOMPARE(toRows(*document.grid().tiles()), after);
        for (const QStringList &state : undone) {
            document.undo();
            QCOMPARE(toRows(*document.grid().tiles()), state);
        }
        // Starting the levelset pushed no step, so after the listed Undos the history is at its
        // start.
        QVERIFY(!document.history().canUndo());
    }

    // Twice mirrored, rotated twice, shifted a whole width or height round: as before.
    void wholeLevelCommandsComeBackAround()
    {
        EditorDocument document;
        QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", m_dir.filePath("set.z80")));
        // The level has no symmetry, so any single mirror or half turn must change it, as the
        // check below requires.
        const TileGrid::Tiles level = fromRows({"2....3......", ".4..........", "............", ".1111111111.",
                                                "..........5.", "............", "...........2"});
        QVERIFY(document.openLevel(m_dir.filePath("set.z80"), 1, level));
        // Each command is called through a member-function pointer, applied twice, and must come
        // back to the start.
        for (const auto command : {&EditorDocument::mirrorLeftRight, &EditorDocument::mirrorTopBottom,
                                   &EditorDocument::rotateHalfATurn}) {
            (document.*command)();
            QVERIFY(document.grid().tiles() != level);
            (document.*command)();
            QCOMPARE(document.grid().tiles(), level);
        }
        // Twelve one-column shifts carry every cell once around its row, and seven one-row shifts
        // upward do the same for the columns.
        for (int step = 0; step < TileGrid::columns; ++step)
            document.shift(0, 1);
        QCOMPARE(document.grid().tiles(), level);
        for (int step = 0; step < TileGrid::rows; ++step)
            document.shift(-1, 0);
        QCOMPARE(document.grid().tiles(), level);
    }

    // While a rectangle is dragged its cells show what they will be; Escape
    // cancels it and the level is as it was.
    void rectangleShowsItsCellsAndCancels()
    {
        EditorDocument document;
        QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", m_dir.filePath("set.z80")));
        // With no kind chosen, the Outline paints Bomb, as the shown cell on its edge tells.
        document.selectTool(Tool::Outline);
        document.beginStroke(cellAt("1,1").x(), cellAt("1,1").y(), false);
        // Dragging to row 3, column 4 puts row 1, column 4 on the top edge of the outline begun at
        // 1,1.
        document.continueStroke(cellAt("3,4").x(), cellAt("3,4").y());
        QVERIFY(document.isPainting());
        QCOMPARE(document.shownKindAt(1, 4), TileKind::Bomb);
        QCOMPARE(document.shownKindAt(2, 2), TileKind::Blank); // inside an outline
        // The shown cell is not yet in the grid, because a stroke reaches the grid only when it
        // ends.
        QCOMPARE(document.grid().kindAt(1, 4), TileKind::Blank);
        // The cancelled stroke is still followed by the release, which must then push nothing.
        document.cancelStroke();
        document.endStroke();
        QVERIFY(!document.isPainting());
        QCOMPARE(document.shownKindAt(1, 4), TileKind::Blank);
        QCOMPARE(document.history().count(), 0);
    }

    // The whole level painted with the keyboard alone: the cursor, Space for
    // the brush, two Spaces for a rectangle's corners, Delete for Blank.
    void keyboardPaintsAlone()
    {
        EditorDocument document;
        QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", m_dir.filePath("set.z80")));
        QCOMPARE(document.cursor(), QPoint(0, 0));
        document.selectKind(TileKind::Wall);
        document.selectTool(Tool::Outline);
        // The first Space fixes one corner at the cursor, row 0, column 0, and leaves the outline
        // open.
        document.useToolAtCursor(false);
        // moveCursor takes rows first and then columns, while cursor() gives the column as x and
        // the row as y.
        for (int step = 0; step < 20; ++step)
            document.moveCursor(1, 1); // stops at the last row and column
        QCOMPARE(document.cursor(), QPoint(11, 6));
        QCOMPARE(document.shownKindAt(6, 5), TileKind::Wall); // the rectangle follows the cursor
        // The second Space closes the outline, and its 34 border cells become Wall in one step.
        document.useToolAtCursor(false);
        document.selectTool(Tool::Brush);
        document.selectKind(TileKind::Bomb);
        // From row 6, column 11 this goes to row 3, column 5, where the Bomb is painted.
        document.moveCursor(-3, -6);
        document.useToolAtCursor(false);
        // One column to the right, a Bomb is painted and Delete then makes it Blank again: two
        // steps that leave the cell as it started.
        document.moveCursor(0, 1);
        document.useToolAtCursor(false);
        document.useToolAtCursor(true); // Delete takes it back to Blank
        QCOMPARE(toRows(*document.grid().tiles()),
                 (QStringList{"111111111111", "1..........1", "1..........1", "1....2.....1", "1..........1",
                              "1..........1", "111111111111"}));
        // The Outline, two Brush presses and the Delete make four steps, since starting the
        // levelset pushed none.
        QCOMPARE(document.history().count(), 4);
        // Export must accept a level made with the keyboard alone.
        QVERIFY(document.exportLevel());
    }

    // A stamp by the keyboard alone: with none yet, Space at two corners
    // takes one, shown as marked cells meanwhile; then Space paints it, and
    // Delete at two corners takes another. The status line names its size.
    void keyboardTakesAndPaintsAStamp()
    {
        EditorDocument document;
        QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", m_dir.filePath("set.z80")));
        QVERIFY(document.openLevel(m_dir.filePath("set.z80"), 1, fromRows(walled)));
        document.selectTool(Tool::Stamp);
        QCOMPARE(document.toolText(), QString("Stamp (S)"));
        // Row 3, column 0 is the stamp's first corner.
        document.moveCursor(3, 0);
        document.useToolAtCursor(false);
        // Row 4, column 2: the marked area covers x columns 0 to 2 and y rows 3 to 4.
        document.moveCursor(1, 2);
        QCOMPARE(document.markedCells(), QRect(QPoint(0, 3), QPoint(2, 4)));
        QCOMPARE(document.shownKindAt(4, 2), TileKind::Blank); // taking shows no kind
        document.useToolAtCursor(false);
        QVERIFY(!document.isPainting());
        QCOMPARE(document.markedCells(), std::nullopt);
        // 3 columns by 2 rows, with the width first in the tool's text.
        QCOMPARE(document.toolText(), QString("Stamp 3 x 2 (S)"));
        QCOMPARE(document.history().count(), 1); // the opened level only

        document.moveCursor(1, 8); // row 5, column 10: cut at the right edge
        // Space paints the held stamp with its top left at the cursor. Only ".11" of its first row
        // fits, and its one Wall lands at column 11.
        document.useToolAtCursor(false);
        QCOMPARE(toRows(*document.grid().tiles()),
                 (QStringList{"2...........", "............", "............", ".1111111111.", "............",
                              "...........1", "............"}));
        // Delete at row 5, column 10 and again at row 6, column 11 takes a new two-by-two stamp
        // from those corners without adding a step.
        document.useToolAtCursor(true);
        document.moveCursor(1, 1);
        document.useToolAtCursor(true);
        QCOMPARE(document.toolText(), QString("Stamp 2 x 2 (S)"));
        QCOMPARE(document.history().count(), 2);
        // Another tool leaves the stamp for when Stamp is chosen again.
        document.selectTool(Tool::Brush);
        QCOMPARE(document.toolText(), QString("Brush (B)"));
        document.selectTool(Tool::Stamp);
        QCOMPARE(document.toolText(), QString("Stamp 2 x 2 (S)"));
    }

    // Copy puts the record exactly as Export writes it; Paste takes a record
    // by the reader's rules, or refuses with the line at fault and changes nothing.
    void pasteTakesARecordOrSaysWhyNot_data()
    {
        using namespace LevelsetText;
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("refusal");
        // The rows below treat the record as lines of 29 bytes, each ending in CR LF.
        const QByteArray wall = uniformRecord('1', '2');
        QTest::newRow("as Export writes it") << wall << "";
        QTest::newRow("LF line ends") << QByteArray(wall).replace("\r\n", "\n") << "";
        QTest::newRow("CR line ends") << QByteArray(wall).replace("\r\n", "\r") << "";
        // The note line comes first, every ".db 1," gains extra spaces, and chopped(2) drops the
        // last line end.
        QTest::newRow("spaces around numbers, a note, no final line end")
            << "; from my editor\n" + QByteArray(wall).replace(".db 1,", "  .db  1 , ").chopped(2) << "";
        QTest::newRow("empty") << QByteArray() << "It holds no level";
        QTest::newRow("a record cut short") << wall.left(29 * 5) << "Line 5: the file ends inside the level record";
        // Replaces the ninth 29-byte line, at offset 8 * 29, with one whose cells differ from the
        // first block's.
        QTest::newRow("blocks that disagree") << QByteArray(wall).replace(8 * 29, 29, ".db 4,2,2,2,2,2,2,2,2,2,2,2\r\n")
                                              << "Line 9: column 1 is Bomb here but Wall in the first block";
        QTest::newRow("two levels") << wall + wall << "Line 17: a second level begins here";
        QTest::newRow("a header") << startUpHeader("5") << "Line 7: a header is no part of a level.";
    }

    void pasteTakesARecordOrSaysWhyNot()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, refusal);
        EditorDocument document;
        QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", m_dir.filePath("set.z80")));
        // An empty refusal in the row means the paste must succeed.
        const bool pasted = document.pasteLevel(text);
        QCOMPARE(pasted, refusal.isEmpty());
        // A refused paste must leave the document untouched: no step pushed and the level still
        // Blank.
        if (!pasted) {
            QVERIFY2(document.errorString().startsWith("The clipboard holds no level. ")
                         && document.errorString().contains(refusal),
                     qPrintable(document.errorString()));
            QCOMPARE(document.history().count(), 0);
            QCOMPARE(toRows(*document.grid().tiles()), blank);
            return;
        }
        // An accepted paste is one undoable step.
        QCOMPARE(document.history().count(), 1);
        QCOMPARE(toRows(*document.grid().tiles()), QStringList(7, QString(12, u'1')));
        // Copied again, it is the record as Export writes it.
        QCOMPARE(document.levelRecord(), LevelsetText::uniformRecord('1', '2'));
    }
};

// QTEST_GUILESS_MAIN builds a main() on QCoreApplication. The .moc include below compiles the
// meta-object code that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(LevelToolsTest)
#include "tst_level_tools.moc"
