// A series of builds without a window: which programs are built, in which
// order, where a failure or a Cancel ends it, with a command runner the
// test answers.
#include "assembly/build_series.h"
#include "assembly/fake_command_runner.h"
#include "made_files.h"
#include "test_files.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The output that answerEachScript hands back, with exit code 0, for each script it answers as
// made.
const QByteArray madeReport = "Assembling x\nAssembled 31 bytes\nWrote x\n";

} // namespace

// Drives BuildSeries with a FakeCommandRunner: each test starts a series, answers the runner's
// queued scripts one at a time until the series emits ended, and then checks the signals, the
// programs and the record that result.
class BuildSeriesTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder is shared by every test; init empties it and lays out the program
    // folder and the input again before each one.
    QTemporaryDir m_dir;

    QString programFolder() const { return m_dir.filePath("program"); }

    // Every request reads the same in.txt and uses the one program folder for both output and
    // script, so programs differ only in their typed name; Line Split is on and LF Line Ends off.
    BuildRun::Request request(const QString &name) const
    {
        return {.inputPath = m_dir.filePath("in.txt"),
                .typedName = name,
                .outputFolder = programFolder(),
                .scriptFolder = programFolder(),
                .lineSplit = true,
                .lfLineEnds = false};
    }

    // A group written as the test tables write it: "A" one program, "S1 S2 S3"
    // the parts of a split text S, "!X" an input refused.
    BuildSeries::Group group(const QString &written) const
    {
        BuildSeries::Group group;
        // A leading '!' gives a group with no requests and only a refusal text, so the series has
        // no program to start for it.
        if (written.startsWith(u'!')) {
            group.name = written.mid(1);
            group.refused = QStringLiteral("refused");
            return group;
        }
        const QStringList names = written.split(u' ');
        // For a split text the group name is the first part's name less its last character: "S1 S2
        // S3" gives requests S1, S2 and S3 and the group name "S".
        group.name = names.size() > 1 ? names.first().chopped(1) : names.first();
        for (const QString &name : names)
            group.requests << request(name);
        // Only a split text gets a parts folder; the shared_ptr keeps the temporary folder alive
        // across the copies made when groups are put in a list.
        if (names.size() > 1)
            group.parts = std::make_shared<QTemporaryDir>();
        return group;
    }

    // Answers each script that the series starts until the series ends: a
    // failure for the names in `failing`, else the calculator files and the
    // report of a made program. The series is told to stop while `stopDuring` runs.
    void answerEachScript(FakeCommandRunner &runner, BuildSeries &series, const QSignalSpy &seriesEnded,
                          const QStringList &failing = {}, const QString &stopDuring = {}) const
    {
        // Each pass answers exactly one started script.
        while (seriesEnded.isEmpty()) {
            // The wait lets the event loop run, so the series can start its next program after the
            // previous finished callback; it ends as soon as there is a script to answer or the
            // series has ended.
            QTRY_VERIFY_WITH_TIMEOUT(!runner.running.isEmpty() || !seriesEnded.isEmpty(), 30000);
            // The series ended without starting another script, as after a stop or when only
            // refused groups are left.
            if (runner.running.isEmpty())
                return;
            // The name the script was started with.
            const QString name = runner.starts.last().section(u'|', 2, 2);
            // The stop is asked before the running script is answered, so it arrives while that
            // program is still running.
            if (name == stopDuring)
                series.stopAfterThisProgram();
            // The callback is removed before it is called, so any script the series starts in
            // reaction stays in the list for the next pass.
            const CommandRunner::Finished finished = runner.running.takeFirst();
            if (failing.contains(name)) {
                // Exit code 1 with an error line makes the program count as failed.
                finished(1, "error: It broke.\n");
            } else {
                // The calculator files are written before finished reports success, as a real
                // script would have left them.
                QVERIFY(TestFiles::write(programFolder() + "/" + name + ".83p", "made"));
                QVERIFY(TestFiles::write(programFolder() + "/" + name + ".8xp", "made"));
                finished(0, madeReport);
            }
        }
    }

private slots:
    // Runs before each test and each data row: it empties the shared folder, then recreates
    // program/, an asm.sh there that only exits 0, and an in.txt of one CR LF line.
    void init()
    {
        QVERIFY(TestFiles::empty(m_dir.path()));
        QVERIFY(QDir(m_dir.path()).mkdir("program"));
        QVERIFY(TestFiles::write(programFolder() + "/asm.sh", "exit 0\n"));
        QVERIFY(TestFiles::write(m_dir.filePath("in.txt"), "Hi\r\n"));
    }

    void programsAreBuiltInTurn_data()
    {
        // Each row gives the groups in group()'s notation, the names whose scripts fail, the name
        // during whose script a stop is asked, the programs that end in order, and whether the
        // series reports that it was stopped.
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QString>("stopDuring");
        // Each program that ended, as "NAME made" or "NAME failed", in order.
        QTest::addColumn<QStringList>("ended");
        QTest::addColumn<bool>("stopped");

        QTest::newRow("inputs, all made") << QStringList{"A", "B", "C"} << QStringList{} << QString()
                                          << QStringList{"A made", "B made", "C made"} << false;
        QTest::newRow("a failed input, the next still built")
            << QStringList{"A", "B", "C"} << QStringList{"B"} << QString() << QStringList{"A made", "B failed", "C made"}
            << false;
        // S2 fails, so S3 of the same text is never started, yet B of the next group is built.
        QTest::newRow("a failed part ends its text, not the next input")
            << QStringList{"S1 S2 S3", "B"} << QStringList{"S2"} << QString()
            << QStringList{"S1 made", "S2 failed", "B made"} << false;
        QTest::newRow("the first part fails") << QStringList{"S1 S2"} << QStringList{"S1"} << QString()
                                              << QStringList{"S1 failed"} << false;
        QTest::newRow("a refused input builds nothing, the others are built")
            << QStringList{"!X", "A", "!Y"} << QStringList{} << QString() << QStringList{"A made"} << false;
        QTest::newRow("every input refused") << QStringList{"!X", "!Y"} << QStringList{} << QString() << QStringList{}
                                             << false;
        // The stop asked during B ends the series after B, so C is never started and stopped is
        // true.
        QTest::newRow("stopped: nothing after the running program")
            << QStringList{"A", "B", "C"} << QStringList{} << QString("B") << QStringList{"A made", "B made"} << true;
        QTest::newRow("stopped within a split text")
            << QStringList{"S1 S2 S3", "B"} << QStringList{} << QString("S1") << QStringList{"S1 made"} << true;
        // A stop during a program that fails still counts as stopped, and B is not started.
        QTest::newRow("stopped during a program that fails")
            << QStringList{"A", "B"} << QStringList{"A"} << QString("A") << QStringList{"A failed"} << true;
        // A stop during the last program leaves nothing unbuilt, so stopped stays false; the next
        // row shows that refused groups after it do not change this.
        QTest::newRow("stopped during the last program: nothing was left")
            << QStringList{"A", "B"} << QStringList{} << QString("B") << QStringList{"A made", "B made"} << false;
        QTest::newRow("stopped during the last program, with refused inputs after it")
            << QStringList{"A", "!X"} << QStringList{} << QString("A") << QStringList{"A made"} << false;
    }

    void programsAreBuiltInTurn()
    {
        QFETCH(QStringList, groups);
        QFETCH(QStringList, failing);
        QFETCH(QString, stopDuring);
        QFETCH(QStringList, ended);
        QFETCH(bool, stopped);

        FakeCommandRunner runner;
        BuildRun run(runner);
        BuildSeries series(run, m_dir.filePath("record"));
        QList<BuildSeries::Group> written;
        int count = 0;
        for (const QString &text : groups) {
            written << group(text);
            // count adds the requests of each group, with 0 for a refused one, so "!X", "A", "!Y"
            // gives 1; series.count() must report the same.
            count += static_cast<int>(written.last().requests.size());
        }
        QStringList told;
        QStringList startsTold;
        connect(&series, &BuildSeries::programStarted, this, [&](int number, int of, const QString &name) {
            startsTold << QStringLiteral("%1 %2/%3").arg(name).arg(number).arg(of);
        });
        connect(&series, &BuildSeries::programEnded, this, [&](const BuildSeries::Program &program) {
            told << program.name + (program.made() ? " made" : " failed");
        });
        QSignalSpy seriesEnded(&series, &BuildSeries::ended);
        // On a refused start the message goes into the failure text.
        QVERIFY2(series.start(written), qPrintable(series.errorString()));
        QVERIFY(series.isRunning());
        QCOMPARE(series.count(), count);

        answerEachScript(runner, series, seriesEnded, failing, stopDuring);
        // A failed check inside the helper returns only from the helper, so the test has to stop
        // here itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(seriesEnded.size(), 1);
        QCOMPARE(told, ended);
        QCOMPARE(series.programs().size(), ended.size());
        QCOMPARE(series.stopped(), stopped);
        QVERIFY(!series.isRunning());
        // Each program was started once, in order, and told with its number.
        QStringList expectedStarts;
        // The program at index 'at' of ended must have been started as number at+1 of count; the
        // row stopped during B gives "A 1/3" and "B 2/3".
        for (qsizetype at = 0; at < ended.size(); ++at)
            expectedStarts << QStringLiteral("%1 %2/%3").arg(ended[at].section(u' ', 0, 0)).arg(at + 1).arg(count);
        QCOMPARE(startsTold, expectedStarts);
        // One runner start for each ended program: no program was started twice, and none was
        // started without being told.
        QCOMPARE(runner.starts.size(), ended.size());
    }

    // A second series, or one of nothing, is refused with the reason; the
    // running one goes on.
    void aSeriesIsRefusedWhileOneRuns()
    {
        FakeCommandRunner runner;
        BuildRun run(runner);
        // No record path is given here.
        BuildSeries series(run);
        // An empty list is refused before anything runs.
        QVERIFY(!series.start({}));
        QCOMPARE(series.errorString(), QString("There is nothing to build."));
        QSignalSpy seriesEnded(&series, &BuildSeries::ended);
        QVERIFY(series.start({group("A")}));
        // A's script is still queued and unanswered, so the series is running and B is refused.
        QVERIFY(!series.start({group("B")}));
        QCOMPARE(series.errorString(), QString("A build is still running. Wait for it to finish."));
        answerEachScript(runner, series, seriesEnded);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(seriesEnded.size(), 1);
        QCOMPARE(series.programs().size(), 1);
        QVERIFY(series.programs().constFirst().made());
        // Only A's script was ever started.
        QCOMPARE(runner.starts.size(), 1);
    }

    // A split text's parts that were made are recorded, so that a later
    // split of the name may clear them; a single program is not.
    void madePartsAreRecorded()
    {
        FakeCommandRunner runner;
        BuildRun run(runner);
        // The same record path is read back below through MadeFiles.
        BuildSeries series(run, m_dir.filePath("record"));
        QSignalSpy seriesEnded(&series, &BuildSeries::ended);
        QVERIFY(series.start({group("S1 S2"), group("A")}));
        answerEachScript(runner, series, seriesEnded);
        if (QTest::currentTestFailed())
            return;
        const MadeFiles record(m_dir.filePath("record"));
        // Each part's listing counts as made even though the helper writes only the .83p and .8xp
        // files.
        for (const char *file : {"S1.83p", "S1.8xp", "S1.asm", "S2.83p", "S2.8xp", "S2.asm"})
            QVERIFY2(record.isMade(programFolder() + "/" + file), file);
        // A.83p was written by the helper, so its absence is due to the record and not to a
        // missing file.
        QVERIFY(!record.isMade(programFolder() + "/A.83p"));
    }
};

// QTEST_GUILESS_MAIN makes a QCoreApplication, which gives the event loop that the signals and the
// QTRY wait use, without any window.
QTEST_GUILESS_MAIN(BuildSeriesTest)
#include "tst_build_series.moc"
