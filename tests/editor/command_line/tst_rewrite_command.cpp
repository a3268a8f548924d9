// tessary --rewrite: the commands read in order, the levelset rewritten
// beside itself, into a file, in place or onto the standard output.
#include "command_line/rewrite_command.h"
#include "command_line/tessary_command_line.h"
#include "tessary_run.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

using namespace LevelsetText;
using namespace TessaryRecords;
using TestFiles::contents;

// The tests reach the program through the helpers of TessaryRun: tessary runs it and hands back
// its exit code with both outputs, pathOf names a file in the test's folder, and filesIn lists
// what lies there.
class RewriteCommandTest : public QObject, protected TessaryRun {
    Q_OBJECT

private slots:
    // Every test starts in an empty folder, so a file left over by one run cannot pass for the
    // result of another.
    void init() { QVERIFY(folderIsEmpty()); }

    // The commands keep their order and their numbers; a replacement names
    // its file whatever characters that holds.
    void rewriteCommandsAreReadInOrder()
    {
        // The replacement's file name holds both ':' and '=': the parse takes the level before the
        // first '=' and the level after the last ':', and so leaves "a:b=c.z80" whole.
        const TessaryCommandLine::Parsed parsed = TessaryCommandLine::parse(
            {"--rewrite", "l.z80", "--replace", "2=a:b=c.z80:7", "--move", "3:1", "--join", "--output", "fixed.z80"});
        QCOMPARE(parsed.answer, TessaryCommandLine::Parsed::Answer::Command);
        // A Command answer carries the command itself, and the reference cast throws std::bad_cast
        // if --rewrite made some other kind of command.
        const auto &request = dynamic_cast<const RewriteCommand &>(*parsed.command);
        // Three steps come from the four options, because --output sets where the result goes and
        // is no step of its own.
        QCOMPARE(request.steps.size(), std::size_t(3));
        using Kind = RewriteCommand::Step::Kind;
        QCOMPARE(request.steps[0].kind, Kind::Replace);
        QCOMPARE(request.steps[0].level, qint64(2));
        QCOMPARE(request.steps[0].otherLevelset, QString("a:b=c.z80"));
        QCOMPARE(request.steps[0].otherLevel, qint64(7));
        QCOMPARE(request.steps[1].kind, Kind::Move);
        // "--move 3:1" is read as level 3 taken to place 1.
        QCOMPARE((QList<qint64>{request.steps[1].level, request.steps[1].to}), (QList<qint64>{3, 1}));
        QCOMPARE(request.steps[2].kind, Kind::Join);
        QCOMPARE(request.output, QString("fixed.z80"));
    }
    // Day two from a shell: level 2 fixed from another file, the count set,
    // the result beside the levelset or in its place; every refusal says
    // why in one line and writes nothing.
    void rewriteWritesTheFixedLevelset_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        // From wall, bomb, bomb with level 2 replaced by other.z80's only level, poison, comes
        // wall, poison, bomb; --set-count turns the declared 5 into 3.
        const QByteArray fixed = startUpHeader("3") + wall + poison + bomb;
        // With neither --output nor --in-place, the result goes beside the levelset under its name
        // with -fixed put before .z80.
        QTest::newRow("beside the levelset")
            << QStringList{"--rewrite", "levels.z80", "--replace", "2=other.z80:1", "--set-count"} << 0
            << "levels-fixed.z80" << fixed << "Wrote levels-fixed.z80\n";
        QTest::newRow("to a file named") << QStringList{"--rewrite", "levels.z80", "--replace", "2=other.z80:1",
                                                        "--set-count", "--output", "new.z80"}
                                         << 0 << "new.z80" << fixed << "Wrote new.z80\n";
        // Moving level 2 to place 1 swaps the first two levels into bomb, wall, bomb; without
        // --set-count the header keeps its 5.
        QTest::newRow("in place") << QStringList{"--rewrite", "levels.z80", "--move", "2:1", "--in-place"} << 0
                                  << "levels.z80" << startUpHeader("5") + bomb + wall + bomb
                                  << "Wrote levels.z80, the old one kept as levels.z80.bak\n";
        // An --output that exists is refused, not overwritten, and other.z80 is checked unchanged
        // afterwards.
        QTest::newRow("an output that exists") << QStringList{"--rewrite", "levels.z80", "--join", "--output", "other.z80"}
                                               << 1 << "" << QByteArray() << "other.z80 exists already";
        QTest::newRow("a level that is not there") << QStringList{"--rewrite", "levels.z80", "--delete", "9"} << 1 << ""
                                                   << QByteArray() << "There is no level 9: the levels are 1 to 3.";
        QTest::newRow("a replacement that is not there")
            << QStringList{"--rewrite", "levels.z80", "--replace", "1=other.z80:4"} << 1 << "" << QByteArray()
            << "other.z80 holds 1 levels, not 4.";
        // 4294967297 is 2^32 + 1. Cut to 32 bits it would wrap to 1, a level other.z80 does hold,
        // so a refusal that repeats the whole number shows the level is read whole.
        QTest::newRow("a replacement past the largest int")
            << QStringList{"--rewrite", "levels.z80", "--replace", "1=other.z80:4294967297"} << 1 << "" << QByteArray()
            << "other.z80 holds 1 levels, not 4294967297.";
        // bad.z80 is the wall record with its bytes from 29 up to 8 × 29 cut out, and the row
        // holds the message that cut makes.
        QTest::newRow("a malformed levelset") << QStringList{"--rewrite", "bad.z80", "--join"} << 1 << "" << QByteArray()
                                              << "Line 10: 2 in column 1 is no tile code of the first block.";
        // Naming no command is a usage error with exit code 2, told apart from the refusals of a
        // run, which exit with 1.
        QTest::newRow("a usage error") << QStringList{"--rewrite", "levels.z80"} << 2 << "" << QByteArray() << "--rewrite needs a command";
    }

    void rewriteWritesTheFixedLevelset()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, written);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        // Every row starts from the same levelset: 5 declared, and wall, bomb and bomb present.
        const QByteArray levelset = startUpHeader("5") + wall + bomb + bomb;
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        QVERIFY(TestFiles::write(pathOf("other.z80"), fileNewHeader("1") + poison));
        QVERIFY(TestFiles::write(pathOf("bad.z80"), startUpHeader("5") + wall.left(29) + wall.mid(8 * 29)));
        const Run run = tessary(arguments);
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode == 0) {
            QCOMPARE(QString::fromLocal8Bit(run.out), said);
            QCOMPARE(run.err, QByteArray());
            QCOMPARE(contents(pathOf(written)), bytes);
        } else {
            const QString err = QString::fromLocal8Bit(run.err);
            // Only the "tessary: " start and the reason are pinned; the rest of the line is free.
            QVERIFY2(err.startsWith("tessary: ") && err.contains(said), qPrintable(err));
            // Only a refusal of a run must fit on one line; a usage error may add lines, such as
            // the pointer to --help.
            if (exitCode == 1)
                QCOMPARE(err.count(u'\n'), 1);
        }
        // Whatever the outcome, the levelset keeps its bytes, except with --in-place, where the
        // old bytes live on in levels.z80.bak. other.z80 is only read for replacements and never
        // written.
        if (!arguments.contains("--in-place"))
            QCOMPARE(contents(pathOf("levels.z80")), levelset);
        else
            QCOMPARE(contents(pathOf("levels.z80.bak")), levelset);
        QCOMPARE(contents(pathOf("other.z80")), fileNewHeader("1") + poison);
    }
    // In-place rewrites keep the newest backups they made and say which
    // older ones went; a copy made by hand under a backup's name stays.
    void inPlaceRewritesKeepTheNewestBackups()
    {
        // A copy made by hand under the plain backup name, with a time of 500, older than anything
        // the rewrites make; it must outlast all four of them.
        QVERIFY(TestFiles::write(pathOf("levels.z80.bak"), "mine"));
        QVERIFY(TestFiles::setModified(pathOf("levels.z80.bak"), 500));
        const QByteArray levelset = startUpHeader("5") + wall;
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        QStringList said;
        // Before each rewrite the levelset gets a rising modification time, 1001 to 1004, so each
        // backup made from it has a newer time than the one before.
        for (int rewrite = 1; rewrite <= 4; ++rewrite) {
            QVERIFY(TestFiles::setModified(pathOf("levels.z80"), 1000 + rewrite));
            const Run run = tessary({"--rewrite", "levels.z80", "--set-count", "--in-place"});
            QVERIFY2(run.exitCode == 0, run.err.constData());
            said << QString::fromLocal8Bit(run.out);
        }
        // The plain backup name is taken, so the backups are numbered from 2. The four rewrites
        // make .2 to .5, and the last one removes .2 to keep the three newest.
        QCOMPARE(said.last(), QString("Wrote levels.z80, the old one kept as levels.z80.5.bak\n"
                                      "Older backups removed, the 3 newest kept: levels.z80.2.bak.\n"));
        QCOMPARE(filesIn(), (QStringList{"levels.z80", "levels.z80.3.bak", "levels.z80.4.bak", "levels.z80.5.bak",
                                         "levels.z80.bak"}));
        QCOMPARE(contents(pathOf("levels.z80.bak")), QByteArray("mine"));
        // The .3 backup holds what the second rewrite replaced: the first rewrite's result, whose
        // --set-count had turned the declared 5 into 1.
        QCOMPARE(contents(pathOf("levels.z80.3.bak")), startUpHeader("1") + wall);
    }
    // --output - writes the rewritten levelset to the standard output, byte
    // for byte, for a build to take in: the levelset is only read, and no
    // backup or copy appears. A standard output that fills fails clearly.
    void rewriteToTheStandardOutput()
    {
        // The header declares 12 but two levels follow; the output says 2, while the file itself
        // keeps its 12.
        const QByteArray levelset = startUpHeader("12") + wall + bomb;
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        const QStringList arguments{"--rewrite", "levels.z80", "--set-count", "--output", "-"};
        Run run = tessary(arguments);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, startUpHeader("2") + wall + bomb);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(filesIn(), QStringList{"levels.z80"});
        QCOMPARE(contents(pathOf("levels.z80")), levelset);

        // Here the standard output is /dev/full, where every write fails as it would on a full
        // disk. The failure takes one line and still leaves no file behind.
        run = tessary(arguments, false, "/dev/full");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("tessary: Cannot write the levelset to the standard output: ")
                     && run.err.count('\n') == 1, run.err.constData());
        QCOMPARE(filesIn(), QStringList{"levels.z80"});
        QCOMPARE(contents(pathOf("levels.z80")), levelset);
    }
    // The manual's Makefile rule: the game is built from the levels painted
    // so far, while the header still declares the levels planned, and the
    // levelset is only read.
    void aMakefileBuildsTheGameWhileTheLevelsetGrows()
    {
        // The rule writes to $@.new and renames it only on success, so a failed rewrite leaves no
        // half-written levels.inc that a later make would take as current.
        const QByteArray makefile =
            "TESSARY ?= tessary\n"
            "build/levels.inc: levels.z80\n"
            "\tmkdir -p build\n"
            "\t$(TESSARY) --check --allow-fewer levels.z80\n"
            "\t$(TESSARY) --rewrite levels.z80 --set-count --output - > $@.new\n"
            "\tmv $@.new $@\n"
            // pasmo takes the directives without their leading dot.
            "build/game.bin: game.asm build/levels.inc\n"
            "\tsed -e 's/^\\([[:blank:]]*\\)\\.db/\\1db/' build/levels.inc > build/levels.pasmo\n"
            "\tpasmo game.asm $@\n";
        QVERIFY(TestFiles::write(pathOf("Makefile"), makefile));
        QVERIFY(TestFiles::write(pathOf("game.asm"), "\torg 9D95h\n\tinclude \"build/levels.pasmo\"\n"));
        QByteArray levelset = startUpHeader("12") + wall + bomb;
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        // Runs make and gives back its exit code and merged output. A make still running after a
        // minute is killed, and an end that is not a normal exit counts as -1.
        const auto make = [this] {
            QProcess process;
            process.setWorkingDirectory(m_dir.path());
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start("make", {"-s", "TESSARY=" QUARNIX_PROGRAM_DIR "/tessary", "build/game.bin"});
            if (!process.waitForFinished(60000)) {
                process.kill();
                process.waitForFinished();
            }
            return std::pair(process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                             process.readAll());
        };
        auto [exitCode, said] = make();
        QVERIFY2(exitCode == 0, said.constData());
        // levels.inc is the rewritten levelset: two levels with the count set to 2, while
        // levels.z80 still declares 12.
        QCOMPARE(contents(pathOf("build/levels.inc")), startUpHeader("2") + wall + bomb);
        QVERIFY(contents(pathOf("build/game.bin")).startsWith(QByteArray("QRXLVL\0\x02", 8)));
        // --check --allow-fewer still warns about the gap between the levels declared and the
        // levels present, yet lets the build go on.
        QVERIFY2(said.contains("warning: levels.z80: line 8: the header declares 12 but 2 levels follow"), said.constData());
        QCOMPARE(contents(pathOf("levels.z80")), levelset);

        // A level more, and the next build takes it in; still no backup beside the levelset.
        levelset += poison;
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        // Make compares times to the second: the levelset is newer than what was built from it.
        QFile touched(pathOf("levels.z80"));
        QVERIFY(touched.open(QIODevice::ReadWrite));
        // The time is set five seconds ahead, so the levelset counts as newer than levels.inc even
        // when both were written within the same second.
        QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        touched.close();
        std::tie(exitCode, said) = make();
        QVERIFY2(exitCode == 0, said.constData());
        // The binary's eight leading bytes now end in 3 where the first build's ended in 2, after
        // the level added.
        QVERIFY(contents(pathOf("build/game.bin")).startsWith(QByteArray("QRXLVL\0\x03", 8)));
        // Everything else the builds wrote stays in build; no backup, copy or .new file lies
        // beside the levelset.
        QCOMPARE(filesIn(), (QStringList{"Makefile", "game.asm", "levels.z80"}));
    }
};

QTEST_GUILESS_MAIN(RewriteCommandTest)
#include "tst_rewrite_command.moc"
