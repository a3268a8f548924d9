// What the assembler script's report and exit code make of a build: made
// only when it ended well, wrote its files, told no error and both files
// are there; otherwise the reason, a sentence.
#include "assembly/build_outcome.h"
#include "test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class BuildOutcomeTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    // This runs once, so both HI files exist for every row. Rows whose files should be missing
    // point readBuildOutcome at /nonexistent instead.
    void initTestCase()
    {
        for (const char *file : {"HI.83p", "HI.8xp"})
            QVERIFY(TestFiles::write(m_dir.filePath(file), "made"));
    }

    void reportDecidesTheOutcome_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<bool>("filesThere");
        QTest::addColumn<QString>("summary");
        // The summaries quote paths with native separators, so the expected texts are built the
        // same way.
        const QString log = QDir::toNativeSeparators(m_dir.filePath("HI.log"));
        const QString made = "Made HI.83p and HI.8xp in " + QDir::toNativeSeparators(m_dir.path());
        // The byte count in the summary comes from the report's "Assembled 31 bytes" line.
        QTest::newRow("made") << 0 << QByteArray("Assembled 31 bytes\nWrote HI.83p\nWrote HI.8xp\n") << true
                              << made + ": a program of 31 bytes.";
        // A warning line does not stop a made build. Its text follows the summary on a new line,
        // starting "Warning:".
        QTest::newRow("made with a warning") << 0 << QByteArray("warning: a note\nWrote HI.83p\n") << true
                                             << made + ".\nWarning: a note";
        // The error text becomes a sentence: its first letter is capitalised and a full stop is
        // added if it has none.
        QTest::newRow("an error") << 1 << QByteArray("error: the name is too long\n") << true
                                  << "No calculator files were made. The name is too long.";
        // An error line outweighs exit code 0 and any Wrote lines.
        QTest::newRow("an error though it wrote and ended well")
            << 0 << QByteArray("Wrote HI.83p\nerror: the disk is full.\n") << true
            << "No calculator files were made. The disk is full.";
        // An error line with no text still fails the build, and the summary points at the log.
        QTest::newRow("an error that says nothing") << 0 << QByteArray("Wrote HI.83p\nerror: \n") << true
                                                    << "No calculator files were made. The assembler script told of an "
                                                       "error without saying which; " + log + " may tell.";
        // The report alone is not enough: with either file missing, the summary gives the exit
        // code and the log path in the folder that was checked.
        QTest::newRow("files missing") << 0 << QByteArray("Wrote HI.83p\n") << false
                                       << "No calculator files were made. The assembler script ended with code 0; "
                                              + QDir::toNativeSeparators(QDir("/nonexistent").filePath("HI.log"))
                                              + " may tell why.";
        // Exit code -1 is read as a script that was stopped.
        QTest::newRow("stopped") << -1 << QByteArray("Assembled 31 bytes\n") << true
                                 << "No calculator files were made. The assembler script was stopped before it ended.";
    }

    void reportDecidesTheOutcome()
    {
        QFETCH(int, exitCode);
        QFETCH(QByteArray, report);
        QFETCH(bool, filesThere);
        QFETCH(QString, summary);
        const BuildOutcome outcome = readBuildOutcome(filesThere ? m_dir.path() : "/nonexistent", "HI", exitCode, report);
        QCOMPARE(outcome.summary(), summary);
        // The outcome lists both files only when the build was made, and none otherwise.
        QCOMPARE(outcome.files.size(), outcome.made ? 2 : 0);
    }
};

QTEST_GUILESS_MAIN(BuildOutcomeTest)
#include "tst_build_outcome.moc"
