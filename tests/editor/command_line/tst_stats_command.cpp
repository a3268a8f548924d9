// tessary --stats: each level's counts.
#include "tessary_run.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

using namespace LevelsetText;
using namespace TessaryRecords;
using TestFiles::contents;

class StatsCommandTest : public QObject, protected TessaryRun {
    Q_OBJECT

private slots:
    // Every test starts in an empty folder, so nothing from an earlier run gets counted.
    void init() { QVERIFY(folderIsEmpty()); }

    // --stats counts each level's kinds, a line of tab-separated numbers a
    // level; a levelset with a malformed record is refused, as --check does.
    void statsCountEachLevel_data()
    {
        QTest::addColumn<QByteArray>("levelset");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        // Two number columns come first, the level and its levelset, then one column for each tile
        // kind, in the order each level's line follows.
        const QByteArray heading = "level\tlevelset\tWall\tBomb\tTimeInc\tTimeDec\tPoison\tBlank\n";
        // Level numbers run on across both levelsets, so the poison level is level 3 and belongs
        // to levelset 2. Each of these levels counts 84 of its one kind.
        QTest::newRow("two levelsets") << startUpHeader("2") + wall + bomb + startUpHeader("1") + poison << 0
                                       << heading + "1\t1\t84\t0\t0\t0\t0\t0\n2\t1\t0\t84\t0\t0\t0\t0\n"
                                                    "3\t2\t0\t0\t0\t0\t84\t0\n"
                                       << QByteArray();
        // A header that declares 5 with no levels after it is no error here: only the heading is
        // printed.
        QTest::newRow("no level") << startUpHeader("5") << 0 << heading << QByteArray();
        // The second record is cut to 3 × 29 bytes, so the file ends inside it; the refusal prints
        // nothing to the standard output, not even the heading.
        QTest::newRow("a malformed record") << startUpHeader("2") + wall + wall.left(29 * 3) << 1 << QByteArray()
                                            << QByteArray("tessary: levels.z80: Line 27: the file ends inside the level "
                                                          "record that begins at line 25.\n");
    }

    void statsCountEachLevel()
    {
        QFETCH(QByteArray, levelset);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        const Run run = tessary({"--stats", "levels.z80"});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
        // Counting only reads: the levelset has the same bytes afterwards.
        QCOMPARE(contents(pathOf("levels.z80")), levelset);
    }
    // The thirty levels of the fixture, counted: the stored text, byte for byte.
    void statsOfTheFixtureAreTheStoredText()
    {
        const QString fixtures = qEnvironmentVariable("QUARNIX_SOURCE_DIR") + "/tests/editor/fixtures/";
        // The fixture is read where it lies in the sources, not copied into the test's folder.
        const Run run = tessary({"--stats", fixtures + "thirty.z80"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, contents(fixtures + "thirty-stats.tsv"));
    }
};

QTEST_GUILESS_MAIN(StatsCommandTest)
#include "tst_stats_command.moc"
