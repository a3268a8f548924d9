// One build without a window: the checks, the conversion, the script's start
// and its outcome, with a command runner the test answers.
#include "assembly/build_run.h"
#include "assembly/fake_command_runner.h"
#include "listing_text.h"
#include "test_files.h"

#include <QDir>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// These metatype declarations let the spied signal arguments be read back with value<>() and let
// Kind serve as a test data column.
Q_DECLARE_METATYPE(BuildRun::Report)
Q_DECLARE_METATYPE(BuildRun::Report::Kind)

using namespace ListingText;
using TestFiles::contents;

namespace {

// This report is handed to the fake runner's finish callback. Its "Assembled 31 bytes" line is
// where programBytes 31 comes from.
const QByteArray madeReport = "Assembling x\nAssembled 31 bytes\nWrote x\n";

} // namespace

class BuildRunTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }
    QString programFolder() const { return m_dir.filePath("program"); }

    // The program folder serves as both the output and the script folder, unless a test changes
    // it.
    BuildRun::Request request(const QString &typed = "OUT") const
    {
        return {.inputPath = pathOf("in.txt"),
                .typedName = typed,
                .outputFolder = programFolder(),
                .scriptFolder = programFolder(),
                .lineSplit = true,
                .lfLineEnds = false};
    }

    // Starts a build and waits until its listing is written or has failed.
    static void startAndConvert(BuildRun &run, const BuildRun::Request &request)
    {
        // The spy is made before start so a quick conversionEnded is not missed.
        QSignalSpy converted(&run, &BuildRun::conversionEnded);
        QVERIFY2(run.start(request), qPrintable(run.errorString()));
        QVERIFY(run.isConverting());
        QVERIFY(converted.wait(30000));
    }

private slots:
    // asm.sh only needs to exist, since the fake runner never runs it. The input is one CR LF
    // line.
    void init()
    {
        QVERIFY(TestFiles::empty(m_dir.path()));
        QVERIFY(QDir(m_dir.path()).mkdir("program"));
        QVERIFY(TestFiles::write(programFolder() + "/asm.sh", "exit 0\n"));
        QVERIFY(TestFiles::write(pathOf("in.txt"), "Hi\r\n"));
    }

    void madeBuildReportsItsFiles()
    {
        FakeCommandRunner runner;
        BuildRun run(runner);
        QSignalSpy ended(&run, &BuildRun::ended);
        // The typed name is cut to eight characters, so "OUTPUTNAME" becomes OUTPUTNA.
        startAndConvert(run, request("OUTPUTNAME"));
        // "Hi" (2 characters) plus 22 pad bytes fill the 24 bytes of the line.
        QCOMPARE(contents(programFolder() + "/OUTPUTNA.asm"), header + characters("Hi") + pads(22) + trailer);
        // The script is told the folder and the very listing this build wrote.
        QCOMPARE(runner.starts, QStringList{"/bin/sh|" + programFolder() + "/asm.sh|OUTPUTNA|" + programFolder() + "|"
                                            + TestFiles::identity(programFolder() + "/OUTPUTNA.asm") + "|in " + programFolder()});
        QVERIFY(run.isAssembling());
        QVERIFY(ended.isEmpty());
        // A cancel while the script runs asks it to stop; its end still tells the outcome.
        run.cancel();
        // Cancelling while the script runs calls stop once but does not end the build; ended still
        // waits for the script's end.
        QCOMPARE(runner.stops, 1);

        // The calculator files are written before the callback so the outcome finds both.
        QVERIFY(TestFiles::write(programFolder() + "/OUTPUTNA.83p", "83p") &&
                TestFiles::write(programFolder() + "/OUTPUTNA.8xp", "8xp"));
        // The stored callback is called with exit code 0. The build ends at once, as the checks
        // that follow show without any wait.
        runner.running.takeFirst()(0, madeReport);
        QVERIFY(!run.isRunning());
        QCOMPARE(ended.size(), 1);
        const auto report = ended[0][0].value<BuildRun::Report>();
        QCOMPARE(report.kind, BuildRun::Report::Kind::ScriptEnded);
        QVERIFY(report.outcome.made);
        QCOMPARE(report.outcome.programBytes, qint64(31));
        QCOMPARE(report.outputFolder, programFolder());
    }

    void outputFolderElsewhereIsMadeAndNamedToTheScript()
    {
        FakeCommandRunner runner;
        BuildRun run(runner);
        BuildRun::Request elsewhere = request();
        // This nested folder does not exist yet; the build must create it and pass it to the
        // script.
        elsewhere.outputFolder = pathOf("out/deeper");
        startAndConvert(run, elsewhere);
        QVERIFY(QFile::exists(pathOf("out/deeper/OUT.asm")));
        QCOMPARE(runner.starts, QStringList{"/bin/sh|" + programFolder() + "/asm.sh|OUT|" + pathOf("out/deeper") + "|"
                                            + TestFiles::identity(pathOf("out/deeper/OUT.asm")) + "|in " + pathOf("out/deeper")});
    }

    void failuresEndTheBuildWithTheirCause_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<BuildRun::Report::Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("conversion") << "conversion" << BuildRun::Report::Kind::ConversionFailed << "Cannot open the input file";
        QTest::newRow("script missing") << "script missing" << BuildRun::Report::Kind::ScriptProblem << "is missing";
        QTest::newRow("script cannot start") << "start" << BuildRun::Report::Kind::ScriptProblem << "cannot be started: no shell";
        QTest::newRow("script fails") << "script fails" << BuildRun::Report::Kind::ScriptEnded << "The program name";
    }

    void failuresEndTheBuildWithTheirCause()
    {
        QFETCH(QString, failure);
        QFETCH(BuildRun::Report::Kind, kind);
        QFETCH(QString, message);
        FakeCommandRunner runner;
        BuildRun run(runner);
        QSignalSpy ended(&run, &BuildRun::ended);
        BuildRun::Request build = request();
        // An input inside a missing folder makes the conversion fail before any script start.
        if (failure == "conversion")
            build.inputPath = pathOf("gone/in.txt");
        if (failure == "script missing")
            QVERIFY(QFile::remove(programFolder() + "/asm.sh"));
        // Setting a failure makes the fake's start return false, and its errorString becomes part
        // of the message.
        if (failure == "start")
            runner.failure = "no shell";
        startAndConvert(run, build);
        if (failure == "script fails")
            runner.running.takeFirst()(1, "error: The program name \"1ABC\" must begin with a letter A to Z.\n");

        QCOMPARE(ended.size(), 1);
        const auto report = ended[0][0].value<BuildRun::Report>();
        QCOMPARE(report.kind, kind);
        // A ScriptEnded report carries its reason in the outcome summary; the other kinds carry it
        // in message.
        const QString said = kind == BuildRun::Report::Kind::ScriptEnded ? report.outcome.summary() : report.message;
        QVERIFY2(said.contains(message), qPrintable(said));
        QVERIFY(!run.isRunning());
    }

    void checksRefuseBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no input") << "" << "OUT" << "File Not Found!";
        QTest::newRow("no output name") << "<dir>/in.txt" << "" << "No Output file!";
        QTest::newRow("a name that leaves the folder") << "<dir>/in.txt" << "../OUT" << "cannot be the name";
        // The input is the log this build would write, so the build is refused.
        QTest::newRow("an input the build writes") << "<program>/OUT.log" << "OUT" << "a file that this build writes";
    }

    void checksRefuseBeforeAnythingIsWritten()
    {
        QFETCH(QString, input);
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        FakeCommandRunner runner;
        BuildRun run(runner);
        QSignalSpy ended(&run, &BuildRun::ended);
        BuildRun::Request build = request(typed);
        // The <dir> and <program> placeholders in the row are replaced by the real paths here.
        build.inputPath = input.replace("<dir>", m_dir.path()).replace("<program>", programFolder());
        QVERIFY(!run.start(build));
        QVERIFY2(run.errorString().contains(problem), qPrintable(run.errorString()));
        QVERIFY(!run.isRunning());
        // Only asm.sh is left, so no listing or log was written.
        QCOMPARE(QDir(programFolder()).entryList(QDir::Files), QStringList{"asm.sh"});
        QCOMPARE(runner.starts, QStringList());
        QVERIFY(ended.isEmpty());
    }

    // The conversion is held at its second report while the test cancels and
    // starts a second build: no timing decides the outcome.
    void cancelAndASecondBuildWhileOneRuns()
    {
        // Large enough for several reads, and without Line Split a small program: line ends only.
        QVERIFY(TestFiles::write(pathOf("in.txt"), QByteArray("\r\n").repeated(1600000)));
        // This older listing must survive the cancel, so a cancelled conversion may not replace
        // it.
        QVERIFY(TestFiles::write(programFolder() + "/OUT.asm", "older listing"));
        // Declared before the build, so that they outlive its thread; a check
        // that fails while the conversion is held still lets it go on.
        QSemaphore atSecondReport;
        QSemaphore goOn;
        const auto letGo = qScopeGuard([&goOn] { goOn.release(); });
        // reports is changed only inside the gate, which the build calls with two progress values
        // that are ignored here.
        int reports = 0;
        FakeCommandRunner runner;
        BuildRun run(runner);
        QSignalSpy ended(&run, &BuildRun::ended);
        // On its second call the gate signals the test and then blocks until goOn is released.
        run.setProgressGate([&](qint64, qint64) {
            if (++reports == 2) {
                atSecondReport.release();
                goOn.acquire();
            }
        });
        BuildRun::Request unsplit = request();
        unsplit.lineSplit = false;
        QVERIFY(run.start(unsplit));
        // This waits up to 30 seconds for the conversion to reach its second report.
        QVERIFY(atSecondReport.tryAcquire(1, 30000));

        // While the listing is held mid-write, a second start is refused with this message.
        QVERIFY(!run.start(unsplit));
        QCOMPARE(run.errorString(), QString("A listing is being written. Wait for it to finish, or cancel it."));
        // The cancel comes before the release, so when the held conversion resumes it finds the
        // cancel.
        run.cancel();
        goOn.release();
        // ended is waited for by polling, since it arrives after the conversion stops.
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
        QCOMPARE(ended[0][0].value<BuildRun::Report>().kind, BuildRun::Report::Kind::Cancelled);
        QCOMPARE(contents(programFolder() + "/OUT.asm"), QByteArray("older listing"));
        // A cancelled conversion never starts the script.
        QCOMPARE(runner.starts, QStringList());

        // And while the script of a build runs, a second build is refused too.
        QVERIFY(TestFiles::write(pathOf("in.txt"), "Hi"));
        // The gate is cleared so the next conversion runs without being held.
        run.setProgressGate({});
        startAndConvert(run, request());
        // The fake keeps the script's callback, so the first build is still assembling and the
        // second start is refused.
        QVERIFY(!run.start(request()));
        QCOMPARE(run.errorString(),
                 QString("The assembler script of the last build is still running. Wait for it to finish."));
        // Calling the held callback ends the first build, and the run is idle again.
        runner.running.takeFirst()(0, madeReport);
        QVERIFY(!run.isRunning());
    }
};

QTEST_GUILESS_MAIN(BuildRunTest)
#include "tst_build_run.moc"
