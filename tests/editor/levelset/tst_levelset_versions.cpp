// Two or three versions of a levelset: what changed from one to the other,
// each as text, and their merge by level and cell.
#include "levelset/levelset_diff.h"
#include "levelset/levelset_merge.h"
#include "levelset/levelset_parts.h"
#include "levelset/levelset_text.h"
#include "levelset/record_text.h"

#include <QTest>

namespace {

// A levelset written in short: "H3" a header declaring 3, "N:text" a note
// line, and a level as its cells other than Blank, "1,2=B 3,4=W" (rows and
// columns from 1; W, B, +, -, P the kinds), or "-" for a blank level.
QByteArray levelset(const QStringList &parts, const QByteArray &lineEnd = "\r\n")
{
    QByteArray bytes;
    for (const QString &part : parts) {
        if (part.startsWith(u'H')) {
            bytes += ".db \"QRXLVL\",0" + lineEnd + ".db " + part.mid(1).toLatin1() + lineEnd;
        } else if (part.startsWith(QLatin1String("N:"))) {
            bytes += part.mid(2).toUtf8() + lineEnd;
        } else {
            TileGrid::Tiles tiles;
            for (auto &row : tiles)
                row.fill(TileKind::Blank);
            for (const QString &cell : part.split(u' ', Qt::SkipEmptyParts)) {
                if (cell == QLatin1String("-"))
                    continue;
                const int row = cell.section(u',', 0, 0).toInt() - 1;
                const int column = cell.section(u',', 1).section(u'=', 0, 0).toInt() - 1;
                const char letter = cell.section(u'=', 1).at(0).toLatin1();
                for (const TileKindFacts &facts : tileKinds)
                    if (facts.letter == letter)
                        tiles[row][column] = facts.kind;
            }
            bytes += RecordText::lines(tiles, lineEnd);
        }
    }
    return bytes;
}

LevelsetParts partsOf(const QStringList &parts)
{
    return LevelsetParts::read(levelset(parts));
}

} // namespace

class LevelsetVersionsTest : public QObject {
    Q_OBJECT

private slots:
    // Taken apart and joined again, a file is what it was, to the byte.
    void partsJoinToTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("CR LF") << levelset({"N:;made by hand", "H2", "1,1=W", "N:", "N:; the second", "2,2=B", "N:.end"});
        QTest::newRow("LF, no last line end") << levelset({"H1", "1,1=W"}, "\n").chopped(1);
        QTest::newRow("levels before a header") << levelset({"1,1=P", "H1", "-"});
        QTest::newRow("empty") << QByteArray();
    }

    void partsJoinToTheFile()
    {
        QFETCH(QByteArray, bytes);
        const LevelsetParts parts = LevelsetParts::read(bytes);
        QVERIFY2(parts.error.isEmpty(), qPrintable(parts.error));
        QCOMPARE(parts.bytes(), bytes);
    }

    void textShowsEachLevelAsLetters()
    {
        const QByteArray text = LevelsetText::of(partsOf({"N:;mine", "H2", "1,1=W 7,12=P", "N:; note", "2,3=+ 2,4=- 3,1=B"}));
        QCOMPARE(text, QByteArray("; levels as letters: W Wall, B Bomb, + TimeInc, - TimeDec, P Poison, . Blank\n"
                                  ";mine\n.db \"QRXLVL\",0\n.db 2\n"
                                  "level 1\nW...........\n............\n............\n............\n............\n"
                                  "............\n...........P\n"
                                  "; note\n"
                                  "level 2\n............\n..+-........\nB...........\n............\n............\n"
                                  "............\n............\n"));
    }

    void diffTellsEachChange_data()
    {
        QTest::addColumn<QStringList>("older");
        QTest::addColumn<QStringList>("newer");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<QStringList>("told");
        const QString a = "1,1=W", b = "2,2=B", c = "3,3=P", x = "7,12=+";
        QTest::newRow("the same") << QStringList{"H2", a, b} << QStringList{"H2", a, b} << false << QStringList{};
        QTest::newRow("one cell") << QStringList{"H2", a, b} << QStringList{"H2", a, b + " 3,5=B"} << false
                                  << QStringList{"level 2: row 3, column 5: Blank -> Bomb"};
        QTest::newRow("moved") << QStringList{"H3", a, b, c} << QStringList{"H3", c, a, b} << false
                               << QStringList{"level 3 moved to 1"};
        QTest::newRow("inserted") << QStringList{"H2", a, b} << QStringList{"H3", a, x, b} << false
                                  << QStringList{"header 1: count 2 -> 3", "level 2 added"};
        QTest::newRow("deleted") << QStringList{"H3", a, b, c} << QStringList{"H2", a, c} << false
                                 << QStringList{"header 1: count 3 -> 2", "level 2 deleted"};
        QTest::newRow("duplicated") << QStringList{"H2", a, b} << QStringList{"H3", a, a, b} << false
                                    << QStringList{"header 1: count 2 -> 3", "level 2 added, a copy of level 1"};
        QTest::newRow("moved and changed") << QStringList{"H3", a, b, c} << QStringList{"H3", c, a, b + " 1,1=W"} << false
                                           << QStringList{"level 1 moved to 2", "level 3 (was 2): row 1, column 1: Blank -> Wall"};
        QTest::newRow("a header's count") << QStringList{"H2", a, b} << QStringList{"H5", a, b} << false
                                          << QStringList{"header 1: count 2 -> 5"};
        QTest::newRow("a header added") << QStringList{"H1", a} << QStringList{"H1", a, "H1", b} << false
                                        << QStringList{"header 2 added, count 1", "level 2 added"};
        QTest::newRow("notes, not asked") << QStringList{"H1", a} << QStringList{"H1", "N:;hello", a} << false
                                          << QStringList{};
        QTest::newRow("notes, asked") << QStringList{"H1", "N:;old", a} << QStringList{"H1", "N:;new\x1b[2J", a} << true
                                      << QStringList{"level 1: note removed: ;old", "level 1: note added: ;new?[2J"};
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
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QStringList>("ours");
        QTest::addColumn<QStringList>("theirs");
        QTest::addColumn<QStringList>("merged");
        QTest::addColumn<QStringList>("conflicts");
        const QString a = "1,1=W", b = "2,2=B", c = "3,3=P";
        QTest::newRow("cells of one row") << QStringList{"H1", a} << QStringList{"H1", a + " 4,2=B"}
                                          << QStringList{"H1", a + " 4,9=P"} << QStringList{"H1", a + " 4,2=B 4,9=P"}
                                          << QStringList{};
        QTest::newRow("one cell changed alike") << QStringList{"H1", a} << QStringList{"H1", a + " 4,2=B"}
                                                << QStringList{"H1", a + " 4,2=B"} << QStringList{"H1", a + " 4,2=B"}
                                                << QStringList{};
        QTest::newRow("one cell changed two ways")
            << QStringList{"H2", a, b} << QStringList{"H2", a, b + " 5,5=W"} << QStringList{"H2", a, b + " 5,5=+"}
            << QStringList{"H2", a, "N:; merge conflict: row 5, column 5: Wall on our side, TimeInc on theirs, Blank before; "
                                    "ours kept",
                           b + " 5,5=W"}
            << QStringList{"level 2: row 5, column 5: Wall on our side, TimeInc on theirs, Blank before; ours kept"};
        QTest::newRow("moved by us, changed by them")
            << QStringList{"H3", a, b, c} << QStringList{"H3", c, a, b} << QStringList{"H3", a, b, c + " 7,7=B"}
            << QStringList{"H3", c + " 7,7=B", a, b} << QStringList{};
        QTest::newRow("changed by us, moved by them")
            << QStringList{"H3", a, b, c} << QStringList{"H3", a + " 7,7=B", b, c} << QStringList{"H3", b, c, a}
            << QStringList{"H3", b, c, a + " 7,7=B"} << QStringList{};
        QTest::newRow("appended on both sides") << QStringList{"H2", a, b} << QStringList{"H3", a, b, "6,6=W"}
                                                << QStringList{"H3", a, b, "6,6=P"}
                                                << QStringList{"H4", a, b, "6,6=W", "6,6=P"} << QStringList{};
        QTest::newRow("inserted by them, changed by us")
            << QStringList{"H2", a, b} << QStringList{"H2", a + " 2,9=B", b} << QStringList{"H3", a, "6,6=P", b}
            << QStringList{"H3", a + " 2,9=B", "6,6=P", b} << QStringList{};
        QTest::newRow("duplicated by them, changed by us")
            << QStringList{"H2", a, b} << QStringList{"H2", a, b + " 1,12=W"} << QStringList{"H3", a, a, b}
            << QStringList{"H3", a, a, b + " 1,12=W"} << QStringList{};
        QTest::newRow("deleted by them, kept by us") << QStringList{"H3", a, b, c} << QStringList{"H3", a, b, c}
                                                     << QStringList{"H2", a, c} << QStringList{"H2", a, c} << QStringList{};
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
        QTest::newRow("notes of both sides") << QStringList{"H1", "N:;base", a} << QStringList{"H1", "N:;ours", a}
                                             << QStringList{"H1", "N:;theirs", a} << QStringList{"H1", "N:;ours", "N:;theirs", a}
                                             << QStringList{};
        QTest::newRow("a count that did not follow the levels") << QStringList{"H9", a} << QStringList{"H9", a, b}
                                                                << QStringList{"H7", a} << QStringList{"H7", a, b}
                                                                << QStringList{};
    }

    void mergeTakesBothSides()
    {
        QFETCH(QStringList, base);
        QFETCH(QStringList, ours);
        QFETCH(QStringList, theirs);
        QFETCH(QStringList, merged);
        QFETCH(QStringList, conflicts);
        const LevelsetMerge::Merged result = LevelsetMerge::merge(partsOf(base), partsOf(ours), partsOf(theirs));
        QCOMPARE(result.result.bytes(), levelset(merged));
        QCOMPARE(result.conflicts, conflicts);
    }

    // Theirs in LF, ours in CR LF: what theirs brings takes ours's line ends.
    void mergeKeepsOursLineEnds()
    {
        const LevelsetParts base = partsOf({"H1", "1,1=W"});
        const LevelsetParts ours = partsOf({"H2", "1,1=W", "2,2=B"});
        const LevelsetParts theirs = LevelsetParts::read(levelset({"H2", "1,1=W", "N:;new", "3,3=P"}, "\n"));
        QCOMPARE(LevelsetMerge::merge(base, ours, theirs).result.bytes(),
                 levelset({"H3", "1,1=W", "2,2=B", "N:;new", "3,3=P"}));
    }
};

QTEST_GUILESS_MAIN(LevelsetVersionsTest)
#include "tst_levelset_versions.moc"
