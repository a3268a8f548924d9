// Two or three versions of a levelset: what changed from one to the other,
// each as text, and their merge by level and cell.
#include "levelset/levelset_diff.h"
#include "levelset/levelset_merge.h"
#include "levelset/levelset_parts.h"
#include "levelset/levelset_text.h"
#include "levelset/record_text.h"

#include <QRandomGenerator>
#include <QTest>

#include <map>

namespace {

// A levelset written in short: "H3" a header declaring 3, "N:text" a note
// line, and a level as its cells other than Blank, "1,2=B 3,4=W" (rows and
// columns from 1; W, B, +, -, P the kinds), or "-" for a blank level; "#"
// before a level walls its border, as most levels are.
QByteArray levelset(const QStringList &parts, const QByteArray &lineEnd = "\r\n")
{
    // Each part's kind is told by its first characters, checked in order: H, then N:, and anything
    // else is a level.
    QByteArray bytes;
    for (const QString &part : parts) {
        if (part.startsWith(u'H')) {
            // A header is two lines, a fixed first line and a count line. The count is copied as
            // text, so a count that is not a number can be written as it stands.
            bytes += ".db \"QRXLVL\",0" + lineEnd + ".db " + part.mid(1).toLatin1() + lineEnd;
        } else if (part.startsWith(QLatin1String("N:"))) {
            bytes += part.mid(2).toUtf8() + lineEnd;
        } else {
            // Every cell starts Blank, so a level lists only the cells that differ.
            TileGrid::Tiles tiles;
            for (auto &row : tiles)
                row.fill(TileKind::Blank);
            // With "#", row 0, the last row, column 0 and the last column all become Wall before
            // the listed cells go in, so a listed cell on the border overrides the wall.
            if (part.startsWith(u'#'))
                for (int row = 0; row < TileGrid::rows; ++row)
                    for (int column = 0; column < TileGrid::columns; ++column)
                        if (row == 0 || row == TileGrid::rows - 1 || column == 0 || column == TileGrid::columns - 1)
                            tiles[row][column] = TileKind::Wall;
            // The "#" is skipped and the rest is split on spaces, with empty pieces dropped. A "-"
            // piece adds nothing, so "-" alone is a blank level.
            for (const QStringView cell : QStringView(part).mid(part.startsWith(u'#') ? 1 : 0).split(u' ', Qt::SkipEmptyParts)) {
                if (cell == u"-")
                    continue;
                // For "7,12=P", comma is 1 and equals is 4. The row is then 7 - 1 = 6 and the
                // column 12 - 1 = 11, both counted from 0, and the letter is at index 5.
                const qsizetype comma = cell.indexOf(u','), equals = cell.indexOf(u'=');
                const int row = cell.left(comma).toInt() - 1;
                const int column = cell.mid(comma + 1, equals - comma - 1).toInt() - 1;
                // The letter is looked up in tileKinds; a letter not found there leaves the cell
                // as it was.
                for (const TileKindFacts &facts : tileKinds)
                    if (facts.letter == cell.at(equals + 1).toLatin1())
                        tiles[row][column] = facts.kind;
            }
            // RecordText::lines writes the record with the given line end, so a whole levelset can
            // be built in LF.
            bytes += RecordText::lines(tiles, lineEnd);
        }
    }
    return bytes;
}

LevelsetParts partsOf(const QStringList &parts)
{
    return LevelsetParts::read(levelset(parts));
}

// A bordered level that no other level of `distinct` is: its number in
// Bombs and TimeIncs inside the border.
QString distinct(int number)
{
    QString cells = "#";
    for (int bit = 0; bit < 16; ++bit)
        cells += QStringLiteral(" %1,%2=%3").arg(2 + bit / 10).arg(2 + bit % 10).arg((number >> bit) & 1 ? 'B' : '+');
    return cells;
}

// Levels `from` to `to` (not included) of `distinct`.
QStringList distinctLevels(int from, int to)
{
    QStringList levels;
    for (int number = from; number < to; ++number)
        levels << distinct(number);
    return levels;
}

// Gives the told text of each conflict, in the merge's order, to compare with a row's expected
// lines.
QStringList told(const std::vector<MergeConflict> &conflicts)
{
    QStringList lines;
    for (const MergeConflict &conflict : conflicts)
        lines << conflict.told();
    return lines;
}

// Gives the note line a conflict is expected to leave in the merged file, in the N: form that
// levelset reads.
QString noteOf(const QString &conflict)
{
    return "N:; merge conflict: " + conflict;
}

} // namespace

// The tests build versions in levelset's short form and read them as LevelsetParts. They check the
// LevelsetDiff lines, LevelsetText and LevelsetMerge results against bytes built the same way.
class LevelsetVersionsTest : public QObject {
    Q_OBJECT

private slots:
    // Taken apart and joined again, a file is what it was, to the byte.
    void partsJoinToTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Notes stand before the header and between levels, with an empty note line and end lines
        // after the last level.
        QTest::newRow("CR LF") << levelset({"N:;made by hand", "H2", "1,1=W", "N:", "N:; the second", "2,2=B", "N:.end"});
        QTest::newRow("LF, no last line end") << levelset({"H1", "1,1=W"}, "\n").chopped(1);
        // Levels come before any header; the second is blank.
        QTest::newRow("levels before a header") << levelset({"1,1=P", "H1", "-"});
        QTest::newRow("empty") << QByteArray();
    }

    void partsJoinToTheFile()
    {
        QFETCH(QByteArray, bytes);
        const LevelsetParts parts = LevelsetParts::read(bytes);
        // A read must give no error before its bytes are compared.
        QVERIFY2(parts.error.isEmpty(), qPrintable(parts.error));
        QCOMPARE(parts.bytes(), bytes);
    }

    void textShowsEachLevelAsLetters()
    {
        // Each level shows as a "level" line followed by 7 rows of 12 letters, using the legend on
        // the first line. Headers and notes pass through as written, in LF. So "1,1=W 7,12=P" puts
        // W first in the first row and P last in the last row.
        const QByteArray text = LevelsetText::of(partsOf({"N:;mine", "H2", "1,1=W 7,12=P", "N:; note", "2,3=+ 2,4=- 3,1=B"}));
        QCOMPARE(text, QByteArray("; levels as letters: W Wall, B Bomb, + TimeInc, - TimeDec, P Poison, . Blank\n"
                                  ";mine\n.db \"QRXLVL\",0\n.db 2\n"
                                  "level\nW...........\n............\n............\n............\n............\n"
                                  "............\n...........P\n"
                                  "; note\n"
                                  "level\n............\n..+-........\nB...........\n............\n............\n"
                                  "............\n............\n"));
    }

    void diffTellsEachChange_data()
    {
        // Each row gives an older and a newer version, whether notes are told, and the lines the
        // diff must give, in order.
        QTest::addColumn<QStringList>("older");
        QTest::addColumn<QStringList>("newer");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<QStringList>("told");
        const QString a = "1,1=W", b = "2,2=B", c = "3,3=P", x = "7,12=+";
        QTest::newRow("the same") << QStringList{"H2", a, b} << QStringList{"H2", a, b} << false << QStringList{};
        QTest::newRow("one cell") << QStringList{"H2", a, b} << QStringList{"H2", a, b + " 3,5=B"} << false
                                  << QStringList{"level 2: row 3, column 5: Blank -> Bomb"};
        // c moving to the front is told as one move, not as a and b each moving down.
        QTest::newRow("moved") << QStringList{"H3", a, b, c} << QStringList{"H3", c, a, b} << false
                               << QStringList{"level 3 moved to 1"};
        // A header's count change is told before the levels under it.
        QTest::newRow("inserted") << QStringList{"H2", a, b} << QStringList{"H3", a, x, b} << false
                                  << QStringList{"header 1: count 2 -> 3", "level 2 added"};
        QTest::newRow("deleted") << QStringList{"H3", a, b, c} << QStringList{"H2", a, c} << false
                                 << QStringList{"header 1: count 3 -> 2", "level 2 deleted"};
        // An added level equal to another is told as a copy of that level.
        QTest::newRow("duplicated") << QStringList{"H2", a, b} << QStringList{"H3", a, a, b} << false
                                    << QStringList{"header 1: count 2 -> 3", "level 2 added, a copy of level 1"};
        // A changed level is named by its new number, with its old number in brackets.
        QTest::newRow("moved and changed") << QStringList{"H3", a, b, c} << QStringList{"H3", c, a, b + " 1,1=W"} << false
                                           << QStringList{"level 1 moved to 2", "level 3 (was 2): row 1, column 1: Blank -> Wall"};
        QTest::newRow("a header's count") << QStringList{"H2", a, b} << QStringList{"H5", a, b} << false
                                          << QStringList{"header 1: count 2 -> 5"};
        // A count holding a control byte is told in $'...' form with the byte written as \x1b, so
        // the told line holds no raw control byte.
        QTest::newRow("a header's count with an escape") << QStringList{"H2", a, b} << QStringList{"H\x1b[2J", a, b} << false
                                                         << QStringList{"header 1: count 2 -> $'\\x1b[2J'"};
        QTest::newRow("a header added") << QStringList{"H1", a} << QStringList{"H1", a, "H1", b} << false
                                        << QStringList{"header 2 added, count 1", "level 2 added"};
        // With notes off, an added note line is not told at all.
        QTest::newRow("notes, not asked") << QStringList{"H1", a} << QStringList{"H1", "N:;hello", a} << false
                                          << QStringList{};
        // A reworded note is told as one note removed and one added, the newer one with its
        // control byte escaped.
        QTest::newRow("notes, asked") << QStringList{"H1", "N:;old", a} << QStringList{"H1", "N:;new\x1b[2J", a} << true
                                      << QStringList{"level 1: note removed: ;old", "level 1: note added: $';new\\x1b[2J'"};
        // A control character of one character's width (CSI) steers a terminal as well as ESC [.
        QTest::newRow("a note with a CSI") << QStringList{"H1", a} << QStringList{"H1", "N:;new\u009b2J", a} << true
                                           << QStringList{"level 1: note added: $';new\\x9b2J'"};
        // These are 5000 distinct levels: index 10 is level 11 and index 4990 is level 4991. Cell
        // 7,1 lies on the border, so it goes from Wall to Poison, and only those two changes are
        // told.
        const QStringList many = distinctLevels(0, 5000);
        QStringList painted = many;
        painted[10] += " 7,1=P";
        painted[4990] += " 7,1=P";
        QTest::newRow("two cells thousands of levels apart") << QStringList{"H5000"} + many << QStringList{"H5000"} + painted
                                                              << false
                                                              << QStringList{"level 11: row 7, column 1: Wall -> Poison",
                                                                             "level 4991: row 7, column 1: Wall -> Poison"};
    }

    // A comment line between a level's two blocks is a note of its own.
    void diffTellsACommentInsideARecord()
    {
        QByteArray older = levelset({"H1", "1,1=W"});
        // The comment line goes in before the record's line that starts ".db 2,", between its two
        // blocks.
        older.insert(older.indexOf(".db 2,"), "; the second block\r\n");
        const QByteArray newer = levelset({"H1", "1,1=W"});
        // The note is placed inside level 1's record and is told only when notes are asked for.
        QCOMPARE(LevelsetDiff::lines(LevelsetParts::read(older), LevelsetParts::read(newer), true),
                 QStringList{"level 1, inside its record: note removed: ; the second block"});
        QCOMPARE(LevelsetDiff::lines(LevelsetParts::read(older), LevelsetParts::read(newer), false), QStringList{});
    }

    void diffTellsEachChange()
    {
        QFETCH(QStringList, older);
        QFETCH(QStringList, newer);
        QFETCH(bool, notes);
        QFETCH(QStringList, told);
        QCOMPARE(LevelsetDiff::lines(partsOf(older), partsOf(newer), notes), told);
    }

    void mergeTakesBothSides_data()
    {
        // Each row gives a base, ours, theirs, the merged file and the conflict lines told. Where
        // the sides clash, a "; merge conflict:" note line goes in before the level or header
        // concerned and says which side was kept.
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QStringList>("ours");
        QTest::addColumn<QStringList>("theirs");
        QTest::addColumn<QStringList>("merged");
        QTest::addColumn<QStringList>("conflicts");
        const QString a = "1,1=W", b = "2,2=B", c = "3,3=P";
        // Different cells of one level, even cells in one row, are both taken with no conflict.
        QTest::newRow("cells of one row") << QStringList{"H1", a} << QStringList{"H1", a + " 4,2=B"}
                                          << QStringList{"H1", a + " 4,9=P"} << QStringList{"H1", a + " 4,2=B 4,9=P"}
                                          << QStringList{};
        QTest::newRow("one cell changed alike") << QStringList{"H1", a} << QStringList{"H1", a + " 4,2=B"}
                                                << QStringList{"H1", a + " 4,2=B"} << QStringList{"H1", a + " 4,2=B"}
                                                << QStringList{};
        // Ours set cell 5,5 to Wall and theirs to TimeInc: ours' Wall stays, and the note goes
        // right before level 2.
        QTest::newRow("one cell changed two ways")
            << QStringList{"H2", a, b} << QStringList{"H2", a, b + " 5,5=W"} << QStringList{"H2", a, b + " 5,5=+"}
            << QStringList{"H2", a, "N:; merge conflict: row 5, column 5: Wall on our side, TimeInc on theirs, Blank before; "
                                    "ours kept",
                           b + " 5,5=W"}
            << QStringList{"level 2: row 5, column 5: Wall on our side, TimeInc on theirs, Blank before; ours kept"};
        // Theirs' change follows c to the place where ours moved it.
        QTest::newRow("moved by us, changed by them")
            << QStringList{"H3", a, b, c} << QStringList{"H3", c, a, b} << QStringList{"H3", a, b, c + " 7,7=B"}
            << QStringList{"H3", c + " 7,7=B", a, b} << QStringList{};
        QTest::newRow("changed by us, moved by them")
            << QStringList{"H3", a, b, c} << QStringList{"H3", a + " 7,7=B", b, c} << QStringList{"H3", b, c, a}
            << QStringList{"H3", b, c, a + " 7,7=B"} << QStringList{};
        // Both sides appended a level after the same one: ours' comes first and the count becomes
        // 4.
        QTest::newRow("appended on both sides") << QStringList{"H2", a, b} << QStringList{"H3", a, b, "6,6=W"}
                                                << QStringList{"H3", a, b, "6,6=P"}
                                                << QStringList{"H4", a, b, "6,6=W", "6,6=P"} << QStringList{};
        QTest::newRow("inserted by them, changed by us")
            << QStringList{"H2", a, b} << QStringList{"H2", a + " 2,9=B", b} << QStringList{"H3", a, "6,6=P", b}
            << QStringList{"H3", a + " 2,9=B", "6,6=P", b} << QStringList{};
        QTest::newRow("duplicated by them, changed by us")
            << QStringList{"H2", a, b} << QStringList{"H2", a, b + " 1,12=W"} << QStringList{"H3", a, a, b}
            << QStringList{"H3", a, a, b + " 1,12=W"} << QStringList{};
        // Theirs deleted b and ours kept it unchanged, so the deletion is taken.
        QTest::newRow("deleted by them, kept by us") << QStringList{"H3", a, b, c} << QStringList{"H3", a, b, c}
                                                     << QStringList{"H2", a, c} << QStringList{"H2", a, c} << QStringList{};
        // A deletion against a change keeps the changed level, whichever side changed it, and adds
        // a note.
        QTest::newRow("deleted by them, changed by us")
            << QStringList{"H2", a, b} << QStringList{"H2", a, b + " 1,2=W"} << QStringList{"H1", a}
            << QStringList{"H2", a, "N:; merge conflict: it was deleted on their side and changed on ours; ours kept",
                           b + " 1,2=W"}
            << QStringList{"level 2: it was deleted on their side and changed on ours; ours kept"};
        QTest::newRow("deleted by us, changed by them")
            << QStringList{"H2", a, b} << QStringList{"H1", a} << QStringList{"H2", a, b + " 1,2=W"}
            << QStringList{"H2", a, "N:; merge conflict: it was deleted on our side and changed on theirs; theirs kept",
                           b + " 1,2=W"}
            << QStringList{"level 2: it was deleted on our side and changed on theirs; theirs kept"};
        QTest::newRow("notes added on both sides") << QStringList{"H1", "N:;base", a} << QStringList{"H1", "N:;base", "N:;ours", a}
                                                   << QStringList{"H1", "N:;base", "N:;theirs", a}
                                                   << QStringList{"H1", "N:;base", "N:;ours", "N:;theirs", a} << QStringList{};
        const QString reworded = "the note lines before it were changed on both sides; the lines of both kept";
        QTest::newRow("a note reworded two ways") << QStringList{"H1", "N:;base", a} << QStringList{"H1", "N:;ours", a}
                                                  << QStringList{"H1", "N:;theirs", a}
                                                  << QStringList{"H1", "N:;ours", "N:;theirs", noteOf(reworded), a}
                                                  << QStringList{"level 1: " + reworded};
        // The base declares 9 for one level. Ours added b without touching the count and theirs
        // set 7, so theirs' count is taken and b stays: H7 with two levels.
        QTest::newRow("a count that did not follow the levels") << QStringList{"H9", a} << QStringList{"H9", a, b}
                                                                << QStringList{"H7", a} << QStringList{"H7", a, b}
                                                                << QStringList{};
        const QString countTwoWays = "its count is 12 on our side, 15 on theirs, 10 before; ours kept";
        // Both sides set the count differently: ours' 12 is kept and the note goes before the
        // header.
        QTest::newRow("a count set two ways") << QStringList{"H10", a} << QStringList{"H12", a} << QStringList{"H15", a}
                                              << QStringList{noteOf(countTwoWays), "H12", a}
                                              << QStringList{"header 1: " + countTwoWays};
        // Theirs joined the two levelsets under one header of 2, and ours' paint on a is carried
        // over.
        QTest::newRow("joined by them, a cell painted by us")
            << QStringList{"H1", a, "H1", b} << QStringList{"H1", a + " 5,5=B", "H1", b} << QStringList{"H2", a, b}
            << QStringList{"H2", a + " 5,5=B", b} << QStringList{};
        // Ours appended c under the second header. Once theirs joins the levelsets, c follows b
        // and the count becomes 3.
        QTest::newRow("joined by them, a level appended by us")
            << QStringList{"H1", a, "H1", b} << QStringList{"H1", a, "H2", b, c} << QStringList{"H2", a, b}
            << QStringList{"H3", a, b, c} << QStringList{};
        const QString l3 = "3,3=P", l4 = "3,3=W 4,4=W", l5 = "3,3=B 5,5=+";
        // Both sides replaced level 3 (l3) with other levels, and the merge compares each cell
        // against l3. At 3,3 ours' Wall clashes with theirs' Bomb and ours is kept; 4,4=W comes
        // only from ours and 5,5=+ only from theirs. The result is "3,3=W 4,4=W 5,5=+".
        QTest::newRow("a level replaced two ways")
            << QStringList{"H5", a, b, l3, l4, l5} << QStringList{"H5", a, b, l4, l4, l5}
            << QStringList{"H5", a, b, l5, l4, l5}
            << QStringList{"H5", a, b,
                           noteOf("row 3, column 3: Wall on our side, Bomb on theirs, Poison before; ours kept"),
                           "3,3=W 4,4=W 5,5=+", l4, l5}
            << QStringList{"level 3: row 3, column 3: Wall on our side, Bomb on theirs, Poison before; ours kept"};
        // With an empty base, a, added on both sides, is taken once, then ours' b, then theirs' c.
        QTest::newRow("added on both sides from nothing") << QStringList{} << QStringList{"H2", a, b}
                                                          << QStringList{"H2", a, c} << QStringList{"H3", a, b, c}
                                                          << QStringList{};
        // c, added alike by both sides, is taken once.
        QTest::newRow("a level added alike on both sides")
            << QStringList{"H2", a, b} << QStringList{"H3", a + " 5,5=B", b, c} << QStringList{"H3", a, b, c}
            << QStringList{"H3", a + " 5,5=B", b, c} << QStringList{};
        const QString movedTwoWays = "it was moved two ways: to place 5 on our side, to place 1 on theirs, from place 3; "
                                     "our place kept";
        // Ours' place for c is kept, and the conflict is told at level 5, its place in the merged
        // file.
        QTest::newRow("a level moved two ways")
            << QStringList{"H5", a, b, c, l4, l5} << QStringList{"H5", a, b, l4, l5, c} << QStringList{"H5", c, a, b, l4, l5}
            << QStringList{"H5", a, b, l4, l5, noteOf(movedTwoWays), c} << QStringList{"level 5: " + movedTwoWays};
        const QString movedByOne = "it was moved two ways: to place 2 on our side, to place 5 on theirs, from place 3; "
                                   "our place kept";
        // Ours moved c up one place and theirs moved it to the end. Ours' place wins, so the
        // conflict is told at level 2.
        QTest::newRow("a level moved up by one by us, to the end by them")
            << QStringList{"H5", a, b, c, l4, l5} << QStringList{"H5", a, c, b, l4, l5} << QStringList{"H5", a, b, l4, l5, c}
            << QStringList{"H5", a, noteOf(movedByOne), c, b, l4, l5} << QStringList{"level 2: " + movedByOne};
        // Theirs' note before b, which ours deleted, stays and now stands before c.
        QTest::newRow("a note before a level deleted by us")
            << QStringList{"H3", a, b, c} << QStringList{"H2", a, c} << QStringList{"H3", a, "N:;mind the bomb", b, c}
            << QStringList{"H2", a, "N:;mind the bomb", c} << QStringList{};
        // Bordered distinct levels still merge cleanly: theirs deleted one level and appended
        // another, and ours painted level 1.
        QTest::newRow("a bordered level deleted and another appended by them")
            << QStringList{"H3", distinct(1), distinct(2), distinct(3)}
            << QStringList{"H3", distinct(1) + " 2,2=W", distinct(2), distinct(3)}
            << QStringList{"H3", distinct(1), distinct(3), "#6,6=P"}
            << QStringList{"H3", distinct(1) + " 2,2=W", distinct(3), "#6,6=P"} << QStringList{};
        // The painted level 2 stays, and so does theirs' appended level, so 4 levels follow the
        // header.
        QTest::newRow("a bordered level deleted by them, painted by us")
            << QStringList{"H3", distinct(1), distinct(2), distinct(3)}
            << QStringList{"H3", distinct(1), distinct(2) + " 2,2=W", distinct(3)}
            << QStringList{"H3", distinct(1), distinct(3), "#6,6=P"}
            << QStringList{"H4", distinct(1),
                           noteOf("it was deleted on their side and changed on ours; ours kept"), distinct(2) + " 2,2=W",
                           distinct(3), "#6,6=P"}
            << QStringList{"level 2: it was deleted on their side and changed on ours; ours kept"};
        // Theirs moved index 100 to 4900, and ours painted indices 10 and 4990. Both painted
        // levels lie outside 100 to 4900, so they keep their indices after the move. manyBoth
        // applies the paints to theirs' order, and the merge must give it with no conflict.
        const QStringList many = distinctLevels(0, 5000);
        QStringList manyMoved = many;
        manyMoved.move(100, 4900);
        QStringList manyPainted = many;
        manyPainted[10] += " 2,2=W";
        manyPainted[4990] += " 2,2=W";
        QStringList manyBoth = manyMoved;
        manyBoth[10] += " 2,2=W";
        manyBoth[4990] += " 2,2=W";
        QTest::newRow("a level moved across thousands by them, two painted by us")
            << QStringList{"H5000"} + many << QStringList{"H5000"} + manyPainted << QStringList{"H5000"} + manyMoved
            << QStringList{"H5000"} + manyBoth << QStringList{};
        // Theirs swapped the two levelsets, headers and all, and ours' paint follows a into the
        // second one.
        QTest::newRow("levelsets put the other way round by them, a cell painted by us")
            << QStringList{"H2", a, b, "H2", c, l4} << QStringList{"H2", a + " 5,5=B", b, "H2", c, l4}
            << QStringList{"H2", c, l4, "H2", a, b} << QStringList{"H2", c, l4, "H2", a + " 5,5=B", b} << QStringList{};
        QTest::newRow("levels shuffled across headers by them, a cell painted by us")
            << QStringList{"H2", a, b, "H2", c, l4} << QStringList{"H2", a, b, "H2", c + " 5,5=B", l4}
            << QStringList{"H2", l4, a, "H2", b, c} << QStringList{"H2", l4, a, "H2", b, c + " 5,5=B"} << QStringList{};
        const QStringList full = distinctLevels(0, 240);
        const QString tooMany = "260 levels follow it, more than the 255 that its count can say (the game would read 4); "
                                "split them into levelsets";
        // 240 base levels plus 10 added by each side make 260 under one header. 260 does not fit
        // one byte (260 - 256 = 4), so H260 is written with a note before the header.
        QTest::newRow("past 255 levels") << QStringList{"H240"} + full << QStringList{"H250"} + full + distinctLevels(1000, 1010)
                                         << QStringList{"H250"} + full + distinctLevels(2000, 2010)
                                         << QStringList{noteOf(tooMany), "H260"} + full + distinctLevels(1000, 1010)
                                                + distinctLevels(2000, 2010)
                                         << QStringList{"header 1: " + tooMany};
    }

    void mergeTakesBothSides()
    {
        QFETCH(QStringList, base);
        QFETCH(QStringList, ours);
        QFETCH(QStringList, theirs);
        QFETCH(QStringList, merged);
        QFETCH(QStringList, conflicts);
        const LevelsetMerge::Merged result = LevelsetMerge::merge(partsOf(base), partsOf(ours), partsOf(theirs));
        // The merged bytes are compared whole with the row's expected file built by levelset.
        QCOMPARE(result.result.bytes(), levelset(merged));
        QCOMPARE(told(result.conflicts), conflicts);
        // Theirs and ours swapped: the same levels, the same cells told.
        const LevelsetMerge::Merged swapped = LevelsetMerge::merge(partsOf(base), partsOf(theirs), partsOf(ours));
        QCOMPARE(swapped.result.levelTiles().size(), result.result.levelTiles().size());
        QCOMPARE(swapped.conflicts.size(), result.conflicts.size());
    }

    // The space of what two sides can do to one base level (the third of
    // five): keep, change, delete or move it, each side one of them. The
    // expected merge is worded here as a rule, apart from the code.
    void eachBaseLevelMergesByWhatEachSideDid_data()
    {
        QTest::addColumn<QString>("oursDid");
        QTest::addColumn<QString>("theirsDid");
        // Five actions for ours by six for theirs give 30 rows. "changed the same cell" is the
        // only action whose cell clashes with ours.
        const QStringList oursDo{"kept", "changed", "deleted", "moved to the front", "moved to the end"};
        const QStringList theirsDo{"kept", "changed", "changed the same cell", "deleted", "moved to the front",
                                   "moved to the end"};
        for (const QString &ours : oursDo)
            for (const QString &theirs : theirsDo)
                QTest::addRow("ours %s, theirs %s", qPrintable(ours), qPrintable(theirs)) << ours << theirs;
    }

    void eachBaseLevelMergesByWhatEachSideDid()
    {
        QFETCH(QString, oursDid);
        QFETCH(QString, theirsDid);
        // The base is these four levels with level at place 3 (index 2), under H5.
        const QStringList others{"1,1=W", "2,2=B", "6,6=-", "7,7=P"};
        const QString level = "3,3=+";
        // Ours always paints 4,4 with Bomb. Theirs paints 4,4 with Poison when the row says
        // "same", and otherwise paints 5,5 with Wall.
        const QString oursCell = " 4,4=B", theirsCell = theirsDid.contains("same") ? " 4,4=P" : " 5,5=W";
        // One side's levelset: the others, and the level where the side put it.
        const auto side = [&](const QString &did, const QString &cell) {
            QStringList levels = others;
            const QString changed = did.startsWith("changed") ? level + cell : level;
            if (did.startsWith("moved to the front"))
                levels.prepend(changed);
            else if (did.startsWith("moved to the end"))
                levels.append(changed);
            else if (did != "deleted")
                levels.insert(2, changed);
            return QStringList{"H" + QString::number(levels.size())} + levels;
        };
        const bool oursChanged = oursDid.startsWith("changed"), theirsChanged = theirsDid.startsWith("changed");
        const bool oursMoved = oursDid.startsWith("moved"), theirsMoved = theirsDid.startsWith("moved");
        // Both sides' changes are combined in the merged level; "changed the same cell" also
        // starts with "changed".
        QString merged = level + (oursChanged ? oursCell : QString()) + (theirsChanged ? theirsCell : QString());
        QString place = "in place";
        QStringList notes;
        // When both sides painted 4,4, only ours' Bomb is kept and the clash is noted.
        if (oursChanged && theirsDid.contains("same")) {
            merged = level + oursCell;
            notes << "row 4, column 4: Bomb on our side, Poison on theirs, Blank before; ours kept";
        }
        // A deletion wins unless the other side changed the level; then the level stays in its
        // place.
        const bool oursDeleted = oursDid == "deleted", theirsDeleted = theirsDid == "deleted";
        if (oursDeleted && theirsDeleted)
            place = "gone";
        else if (theirsDeleted)
            place = oursChanged ? QString("in place") : QString("gone");
        else if (oursDeleted)
            place = theirsChanged ? QString("in place") : QString("gone");
        if (theirsDeleted && oursChanged)
            notes << "it was deleted on their side and changed on ours; ours kept";
        if (oursDeleted && theirsChanged)
            notes << "it was deleted on our side and changed on theirs; theirs kept";
        // Moves count only for a level that stays. Ours' move wins, and when the sides moved it to
        // different ends a note is added.
        if (place != "gone") {
            if (oursMoved && theirsMoved && oursDid != theirsDid)
                notes << QStringLiteral("it was moved two ways: to place %1 on our side, to place %2 on theirs, from place 3; "
                                        "our place kept")
                             .arg(oursDid.endsWith("front") ? 1 : 5)
                             .arg(theirsDid.endsWith("front") ? 1 : 5);
            if (oursMoved)
                place = oursDid;
            else if (theirsMoved)
                place = theirsDid;
        }
        QStringList levels = others;
        QStringList noted;
        for (const QString &note : notes)
            noted << "N:; merge conflict: " + note;
        // The notes and then the level go in at index 0, at the end, or at 2 for "in place".
        qsizetype at = place == "moved to the front" ? 0 : place == "moved to the end" ? levels.size() : 2;
        if (place != "gone")
            for (const QString &line : noted + QStringList{merged})
                levels.insert(at++, line);
        // Five levels remain when the level stays and four when it is gone.
        const qsizetype count = place == "gone" ? 4 : 5;
        QStringList conflicts;
        // Conflicts are numbered by the level's merged place: 1 at the front, 5 at the end, 3 in
        // place. For ours changed and theirs deleted, the level stays at 3 with " 4,4=B", after
        // the note about the deletion.
        for (const QString &note : notes)
            conflicts << QStringLiteral("level %1: %2")
                             .arg(place == "moved to the front" ? 1 : place == "moved to the end" ? 5 : 3)
                             .arg(note);
        // The base lists the other levels with level third, under H5.
        const LevelsetMerge::Merged result =
            LevelsetMerge::merge(partsOf(QStringList{"H5"} + QStringList{others[0], others[1], level, others[2], others[3]}),
                                 partsOf(side(oursDid, oursCell)), partsOf(side(theirsDid, theirsCell)));
        QCOMPARE(result.result.bytes(), levelset(QStringList{"H" + QString::number(count)} + levels));
        QCOMPARE(told(result.conflicts), conflicts);
    }

    // What the merge promises whatever the versions: what both sides did
    // alike is taken once, and what one side alone did is that side.
    void mergeOfOneSidesChangeIsThatSide_data()
    {
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QStringList>("side");
        const QString a = "1,1=W", b = "2,2=B", c = "3,3=P";
        QTest::newRow("a cell") << QStringList{"H2", a, b} << QStringList{"H2", a + " 4,4=B", b};
        // Theirs-side moves that carry levels from one header to another, and reverse their order,
        // are taken as they are.
        QTest::newRow("levels moved across headers") << QStringList{"H2", a, b, "H1", c} << QStringList{"H1", c, "H2", b, a};
        QTest::newRow("joined") << QStringList{"H2", a, b, "H1", c} << QStringList{"H3", a, b, c};
        QTest::newRow("from nothing") << QStringList{} << QStringList{"H2", a, b};
        QTest::newRow("notes") << QStringList{"H1", "N:;one", a} << QStringList{"N:;first", "H1", "N:;two", a, "N:;end"};
    }

    void mergeOfOneSidesChangeIsThatSide()
    {
        QFETCH(QStringList, base);
        QFETCH(QStringList, side);
        const LevelsetParts was = partsOf(base), changed = partsOf(side);
        // The three pairings are both sides making the same change, only theirs changing and only
        // ours changing. Each must give the changed side's bytes exactly.
        QCOMPARE(LevelsetMerge::merge(was, changed, changed).result.bytes(), levelset(side));
        QCOMPARE(LevelsetMerge::merge(was, was, changed).result.bytes(), levelset(side));
        QCOMPARE(LevelsetMerge::merge(was, changed, was).result.bytes(), levelset(side));
    }

    // A comment line between a level's two blocks stays where it stood,
    // whichever side painted the level.
    void mergeKeepsACommentInsideARecord()
    {
        // Inserts the comment line before the record's ".db 2," line and returns the changed
        // bytes.
        const auto commented = [](const QStringList &parts) {
            QByteArray bytes = levelset(parts);
            return bytes.insert(bytes.indexOf(".db 2,"), "; the second block\r\n");
        };
        const QByteArray base = commented({"H1", "1,1=W"});
        const QByteArray painted = commented({"H1", "1,1=W 4,4=B"});
        const QByteArray theirs = commented({"H1", "1,1=W 6,6=P"});
        const QByteArray both = commented({"H1", "1,1=W 4,4=B 6,6=P"});
        const LevelsetMerge::Merged merged = LevelsetMerge::merge(LevelsetParts::read(base), LevelsetParts::read(painted),
                                                                  LevelsetParts::read(theirs));
        // Both paints land in the one record, and the comment stays between its blocks.
        QCOMPARE(merged.result.bytes(), both);
        QVERIFY(merged.conflicts.empty());
    }

    // Two designers at random, each on levels of their own: ours paints,
    // deletes and inserts among the even levels of the base, theirs among
    // the odd ones. Whatever they did, the merge is clean and holds every
    // change of both: each base level as its owner left it, and between two
    // levels that stayed, ours's new levels first, then theirs's.
    void randomEditsOfLevelsOfTheirOwnAllMerge_data()
    {
        QTest::addColumn<int>("seed");
        // Each of the 150 seeds is a fixed run of QRandomGenerator, so a failing row can be rerun
        // by its seed.
        for (int seed = 1; seed <= 150; ++seed)
            QTest::addRow("seed %d", seed) << seed;
    }

    void randomEditsOfLevelsOfTheirOwnAllMerge()
    {
        QFETCH(int, seed);
        QRandomGenerator random(static_cast<quint32>(seed));
        // A level is a border plus 12 cells in rows 2-6 and columns 2-11, each B, +, - or P; a
        // place picked twice keeps its last letter.
        const auto randomLevel = [&random] {
            QString cells = "#";
            for (int cell = 0; cell < 12; ++cell)
                cells += QStringLiteral(" %1,%2=%3").arg(2 + random.bounded(5)).arg(2 + random.bounded(10)).arg("B+-P"[random.bounded(4)]);
            return cells;
        };
        constexpr int levels = 16;
        QStringList base;
        for (int level = 0; level < levels; ++level)
            base << randomLevel();
        // Each base level as it ends, or empty when deleted; each side's new
        // levels after the base level they follow (-1: at the start).
        QStringList expected = base;
        std::map<int, QStringList> added[2];
        QStringList sides[2];
        for (int side = 0; side < 2; ++side) {
            // What this side does to the levels that are its own.
            QStringList mine = base;
            std::map<int, QStringList> inserted;
            // Each side makes one to four edits; the loop runs edits times before reaching 0.
            for (int edits = 1 + random.bounded(4); edits-- > 0;) {
                // 2k + side: side 0 picks from 0, 2, ..., 14 and side 1 from 1, 3, ..., 15, so the
                // two sides never touch the same base level.
                const int level = 2 * random.bounded(levels / 2) + side;
                switch (random.bounded(3)) {
                case 0:
                    // This paints a cell of row 1, the top border, unless this side already
                    // deleted the level.
                    if (!mine[level].isEmpty())
                        mine[level] += QStringLiteral(" 1,%1=%2").arg(2 + random.bounded(10)).arg("B+P"[random.bounded(3)]);
                    break;
                case 1:
                    // An empty string marks the level as deleted.
                    mine[level].clear();
                    break;
                case 2:
                    // New levels go after the level itself or after the one before it, which may
                    // belong to the other side. Level 0 minus 1 gives -1, the start of the file.
                    inserted[level - random.bounded(2)] << randomLevel();
                    break;
                }
            }
            // Only this side's own levels are copied into expected.
            for (int level = 0; level < levels; ++level)
                if (level % 2 == side)
                    expected[level] = mine[level];
            added[side] = inserted;
            QStringList written;
            // The loop starts at -1, so levels inserted at the start come before level 0.
            // operator[] gives an empty list where nothing was inserted.
            for (int level = -1; level < levels; ++level) {
                if (level >= 0 && !mine[level].isEmpty())
                    written << mine[level];
                written << inserted[level];
            }
            // The side's header counts exactly the levels it wrote.
            sides[side] = QStringList{"H" + QString::number(written.size())} + written;
        }
        QStringList merged;
        for (int level = -1; level < levels; ++level) {
            if (level >= 0 && !expected[level].isEmpty())
                merged << expected[level];
            // New levels after a level deleted follow the level before it, ours first.
            if (level + 1 < levels && expected[level + 1].isEmpty())
                for (int side = 0; side < 2; ++side)
                    added[side][level + 1] = added[side][level] + added[side][level + 1], added[side][level].clear();
            merged << added[0][level] << added[1][level];
        }
        // The base is the 16 levels under one header of 16.
        const LevelsetMerge::Merged result = LevelsetMerge::merge(partsOf(QStringList{"H16"} + base), partsOf(sides[0]),
                                                                  partsOf(sides[1]));
        QCOMPARE(told(result.conflicts), QStringList());
        // The results are compared through LevelsetText::of, so a mismatch prints the levels as
        // letters.
        QCOMPARE(LevelsetText::of(result.result), LevelsetText::of(partsOf(QStringList{"H" + QString::number(merged.size())} + merged)));
    }

    // Theirs in LF, ours in CR LF: what theirs brings takes ours's line ends.
    void mergeKeepsOursLineEnds()
    {
        const LevelsetParts base = partsOf({"H1", "1,1=W"});
        const LevelsetParts ours = partsOf({"H2", "1,1=W", "2,2=B"});
        // Only theirs is built with LF. The expected file uses levelset's default CR LF
        // throughout, including theirs' note and level.
        const LevelsetParts theirs = LevelsetParts::read(levelset({"H2", "1,1=W", "N:;new", "3,3=P"}, "\n"));
        QCOMPARE(LevelsetMerge::merge(base, ours, theirs).result.bytes(),
                 levelset({"H3", "1,1=W", "2,2=B", "N:;new", "3,3=P"}));
    }
};

QTEST_GUILESS_MAIN(LevelsetVersionsTest)
#include "tst_levelset_versions.moc"
