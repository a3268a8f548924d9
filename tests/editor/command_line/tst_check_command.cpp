// tessary --check: each levelset's count and levels, and what the game reads.
#include "tessary_run.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

using namespace LevelsetText;
using namespace TessaryRecords;
using TestFiles::contents;

// Runs the real tessary program through TessaryRun, and each case writes levels.z80 into the
// test's temporary folder first.
class CheckCommandTest : public QObject, protected TessaryRun {
    Q_OBJECT

private slots:
    // Fails unless both the test's folder and the programs' data folder are empty when a test
    // begins.
    void init() { QVERIFY(folderIsEmpty()); }

    // With --allow-fewer a levelset still growing passes with a warning;
    // every other fault still fails.
    void checkAllowsFewerLevelsWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("levelset");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        // A header that declares more levels than follow only warns under --allow-fewer, and the
        // exit code stays 0.
        QTest::newRow("fewer") << startUpHeader("12") + wall + bomb << 0
                               << "tessary: warning: levels.z80: line 8: the header declares 12 but 2 levels follow.\n";
        QTest::newRow("as many") << startUpHeader("2") + wall + bomb << 0 << "";
        // More levels than declared still fails, and the message names --rewrite with --set-count
        // as the mend.
        QTest::newRow("more") << startUpHeader("1") + wall + bomb << 1
                              << "tessary: levels.z80: line 8: the header declares 1 but 2 levels follow; --rewrite with "
                                 "--set-count mends it.\n";
        // A count line holding no number is reported as a mismatch and fails; it is not allowed as
        // fewer.
        QTest::newRow("a count that is no number") << headerWithCountLine(".db lots") + wall << 1
                                                   << "tessary: levels.z80: line 8: the header declares lots but 1 level "
                                                      "follows; --rewrite with --set-count mends it.\n";
        // A record cut to 87 bytes of a wall record fails, even though 2 levels is fewer than the
        // 12 declared.
        QTest::newRow("a malformed record") << startUpHeader("12") + wall + wall.left(29 * 3) << 1
                                            << "tessary: levels.z80: Line 27: the file ends inside the level record "
                                               "that begins at line 25.\n";
        // The count byte would hold 256 mod 256 = 0, so the game reads no levels and the run
        // fails.
        QTest::newRow("fewer, under a count past one byte")
            << startUpHeader("256") + wall << 1
            << "tessary: levels.z80: line 8: the header declares 256 and 1 level follows. A count of 256 does not fit "
               "the count line's one byte: the game would read 0 levels. A levelset holds at most 255; split the "
               "levels into levelsets, each with a header of its own.\n";
    }

    void checkAllowsFewerLevelsWhenAsked()
    {
        QFETCH(QByteArray, levelset);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        const Run run = tessary({"--check", "--allow-fewer", "levels.z80"});
        QCOMPARE(run.exitCode, exitCode);
        // The whole of stderr is compared, so any extra or missing line fails the case.
        QCOMPARE(QString::fromLocal8Bit(run.err), err);
    }
    // --check tells each levelset and exits 1 at the first fault, naming it.
    void checkTellsEachLevelset_data()
    {
        QTest::addColumn<QByteArray>("levelset");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Standard output names each levelset, the line its header starts on, its declared count
        // and the levels it holds; err gives only the start of the fault, without the tessary:
        // prefix.
        QTest::newRow("whole") << startUpHeader("2") + wall + bomb << 0
                               << "levels.z80: levelset 1 from line 7 declares 2 and holds 2 levels\n" << "";
        QTest::newRow("a count that does not match") << startUpHeader("5") + wall << 1
                                                     << "levels.z80: levelset 1 from line 7 declares 5 and holds 1 level\n"
                                                     << "levels.z80: line 8: the header declares 5 but 1 level follows";
        QTest::newRow("a second header") << startUpHeader("1") + wall + startUpHeader("5") << 1
                                         << "levels.z80: levelset 1 from line 7 declares 1 and holds 1 level\n"
                                            "levels.z80: levelset 2 from line 31 declares 5 and holds 0 levels\n"
                                         << "levels.z80: line 31: a second header begins levelset 2";
        QTest::newRow("a malformed record") << startUpHeader("2") + wall + wall.left(29 * 3) << 1
                                            << "levels.z80: levelset 1 from line 7 declares 2 and holds 1 level\n"
                                            << "levels.z80: Line 27: the file ends inside the level record that begins at line 25.";
        // Tabs, an upper-case .DB and a comment after the semicolon are still read as a count of
        // 2.
        QTest::newRow("a count line written by hand") << headerWithCountLine("\t.DB\t2 ; two levels") + wall + bomb << 0
                                                      << "levels.z80: levelset 1 from line 7 declares 2 and holds 2 levels\n"
                                                      << "";
        // Levels before any header get an output line of their own, then the run fails.
        QTest::newRow("no header") << wall << 1 << "levels.z80: 1 level before any header\n"
                                   << "levels.z80: It has no header.";
        // An empty file prints nothing to stdout and fails as having no header.
        QTest::newRow("empty") << QByteArray() << 1 << "" << "levels.z80: It has no header.";
        // 255 is the most one byte counts, so this levelset passes.
        QTest::newRow("as many levels as one byte counts") << startUpHeader("255") + wall.repeated(255) << 0
                                                           << "levels.z80: levelset 1 from line 7 declares 255 and holds "
                                                              "255 levels\n"
                                                           << "";
        // As --set-count of an earlier Tessary wrote it: the game reads 44 levels.
        QTest::newRow("a count past one byte") << startUpHeader("300") + wall.repeated(300) << 1
                                               << "levels.z80: levelset 1 from line 7 declares 300 and holds 300 levels\n"
                                               << "levels.z80: line 8: the header declares 300 and 300 levels follow. A "
                                                  "count of 300 does not fit the count line's one byte: the game would "
                                                  "read 44 levels. A levelset holds at most 255;";
        QTest::newRow("a level before the header") << wall + startUpHeader("1") + bomb << 1
                                                   << "levels.z80: 1 level before any header\n"
                                                      "levels.z80: levelset 1 from line 23 declares 1 and holds 1 level\n"
                                                   << "levels.z80: Line 1: a level stands before the first header.";
    }

    void checkTellsEachLevelset()
    {
        QFETCH(QByteArray, levelset);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        const Run run = tessary({"--check", "levels.z80"});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(QString::fromLocal8Bit(run.out), out);
        // err is only a prefix, and startsWith on an empty string always holds, so the next check
        // makes stderr empty exactly when no fault is expected.
        QVERIFY2(QString::fromLocal8Bit(run.err).startsWith(err.isEmpty() ? QString() : "tessary: " + err),
                 run.err.constData());
        QCOMPARE(run.err.isEmpty(), err.isEmpty());
        // On a terminal the levelsets come first, the fault after them.
        const Run merged = tessary({"--check", "levels.z80"}, true);
        QVERIFY2(QString::fromLocal8Bit(merged.out).startsWith(out + (err.isEmpty() ? QString() : "tessary: " + err)),
                 merged.out.constData());
        // After both runs the file is byte for byte what was written, so --check left it
        // unchanged.
        QCOMPARE(contents(pathOf("levels.z80")), levelset);
    }
};

// QTEST_GUILESS_MAIN gives the test only a QCoreApplication; tessary itself runs with no display.
QTEST_GUILESS_MAIN(CheckCommandTest)
#include "tst_check_command.moc"
