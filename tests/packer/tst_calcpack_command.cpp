// calcpack's arguments and inputs, run in this process.
#include "calcpack_command.h"
#include "program_run.h"
#include "test_files.h"

#include <QDir>
#include <QProcess>

#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sys/stat.h>

namespace {

// What one in-process run of calcpack gave: its exit code and what it wrote to each stream.
struct Packed {
    int exitCode = -1;
    QString out;
    QString err;
};

// Calls the command's entry point directly with streams written into the run's strings, so a case
// sees the output without starting a process.
Packed calcpack(const QStringList &arguments)
{
    Packed run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.exitCode = CalcpackCommand::run(arguments, out, err);
    return run;
}

} // namespace

class CalcpackCommandTest : public QObject {
    Q_OBJECT

private:
    // One folder for the whole test object, so init rebuilds its contents before every case.
    QTemporaryDir m_dir;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void init()
    {
        QVERIFY(TestFiles::empty(m_dir.path()));
        QVERIFY(TestFiles::write(pathOf("program.bin"), "\x3E\x05\xC9"));
        QVERIFY(TestFiles::write(pathOf("listing.asm"), " .db  65 \r\n .db 1,2\r\n.end"));
        // mkfifo fails when the path already exists, so the folder has to be emptied first for
        // every case after the first.
        QCOMPARE(mkfifo(QFile::encodeName(pathOf("pipe")).constData(), 0600), 0);
    }

    void filesAreMadeAndListingsMeasured()
    {
        // The output's extension picks the model: .83p gets the TI-83 signature and .8xp the TI-83
        // Plus one.
        const Packed packed = calcpack({"HELLO", pathOf("program.bin"), pathOf("HELLO.83p"), pathOf("HELLO.8xp")});
        QCOMPARE(packed.err, QString());
        QCOMPARE(packed.exitCode, 0);
        QVERIFY(TestFiles::contents(pathOf("HELLO.83p")).startsWith("**TI83**"));
        QVERIFY(TestFiles::contents(pathOf("HELLO.8xp")).startsWith("**TI83F*"));

        // --check prints the byte count of a listing: .db 65 is one byte and .db 1,2 two, so 3.
        const Packed checked = calcpack({"--check", "HELLO", pathOf("listing.asm")});
        QCOMPARE(checked.exitCode, 0);
        QCOMPARE(checked.out, QString("3\n"));
    }

    // A device never ends and a pipe waits for its writer: both are refused
    // at once, in both modes, and no file is made.
    void inputsThatAreNoRegularFilesAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        const QString notRegular = "is not a regular file (a pipe, a device or a socket)";
        QTest::newRow("device as the binary") << QStringList{"HELLO", "/dev/zero", "<dir>/HELLO.8xp"} << notRegular;
        QTest::newRow("named pipe as the binary") << QStringList{"HELLO", "<dir>/pipe", "<dir>/HELLO.8xp"} << notRegular;
        QTest::newRow("folder as the binary") << QStringList{"HELLO", "<dir>", "<dir>/HELLO.8xp"} << "it is a folder";
        QTest::newRow("missing binary") << QStringList{"HELLO", "<dir>/gone.bin", "<dir>/HELLO.8xp"}
                                        << "No such file or directory";
        QTest::newRow("device as the listing") << QStringList{"--check", "HELLO", "/dev/zero"} << notRegular;
        QTest::newRow("named pipe as the listing") << QStringList{"--check", "HELLO", "<dir>/pipe"} << notRegular;
        QTest::newRow("folder as the listing") << QStringList{"--check", "HELLO", "<dir>"} << "it is a folder";
    }

    void inputsThatAreNoRegularFilesAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        // The folder is known only once the test runs, so the rows name it by a placeholder.
        arguments.replaceInStrings("<dir>", m_dir.path());
        const Packed run = calcpack(arguments);
        QCOMPARE(run.exitCode, 1);
        // A single line saying what could not be read and why, with exit code 1, nothing on
        // standard output and no output file left behind.
        QVERIFY2(run.err.startsWith("calcpack: cannot read ") && run.err.count('\n') == 1, qPrintable(run.err));
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QVERIFY(!QFile::exists(pathOf("HELLO.8xp")));
    }

    void usageErrorsExitTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("reason");
        const QByteArray three = "it takes NAME BINARY OUTPUT..., three or more.";
        QTest::newRow("nothing") << QStringList{} << three;
        QTest::newRow("no output") << QStringList{"HELLO", "program.bin"} << three;
        QTest::newRow("check without a listing") << QStringList{"--check", "HELLO"}
                                                 << QByteArray("--check takes NAME LISTING.");
        QTest::newRow("comment without its text") << QStringList{"--comment"} << QByteArray("--comment needs its TEXT.");
        QTest::newRow("unknown option") << QStringList{"--bogus", "HELLO", "a", "b.8xp"}
                                        << QByteArray("unknown option --bogus.");
        QTest::newRow("--plain twice") << QStringList{"--plain", "--plain", "HELLO", "a", "b.8xp"}
                                       << QByteArray("--plain is given twice.");
        QTest::newRow("--comment twice") << QStringList{"--comment", "one", "--comment", "two", "HELLO", "a", "b.8xp"}
                                         << QByteArray("--comment is given twice.");
        // 42 is the comment field of a packed file; the message repeats the given text and its
        // length.
        QTest::newRow("a comment longer than a file holds")
            << QStringList{"--comment", QString(43, u'c'), "HELLO", "a", "b.8xp"}
            << "--comment takes at most 42 characters; " + QByteArray(43, 'c') + " has 43.";
        // The reason stays one line.
        QTest::newRow("an option holding a line end") << QStringList{"--a\nb", "HELLO", "a", "b.8xp"}
                                                      << QByteArray("unknown option --a b.");
    }

    // A disk that fills as the files are written leaves the files of an
    // earlier build as they were and says so: never an empty file told as
    // made. The disk is a file system of the test's own, too small for the
    // new files.
    void aFullDiskKeepsTheEarlierFiles()
    {
        // 9000 bytes of program cannot fit with their two files in the 8 KiB file system, while
        // the three-byte program can.
        QVERIFY(TestFiles::write(pathOf("large.bin"), QByteArray(9000, '\xC9')));
        QVERIFY(QDir(m_dir.path()).mkdir("small"));
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        // unshare -rm runs the script as root of a new user and mount namespace, so mounting needs
        // no real root; $0 is the built calcpack. Exit 77 means no mount, 78 that the first build
        // or copy failed, 79 that an earlier file changed; otherwise the script ends with the
        // second build's status, after ls has listed what stayed in the small folder.
        process.start("unshare", {"-rm", "sh", "-c",
                                  "mount -t tmpfs -o size=8k tmpfs small || exit 77\n"
                                  "\"$0\" HELLO program.bin small/HELLO.83p small/HELLO.8xp || exit 78\n"
                                  "cp small/HELLO.83p small/HELLO.8xp . || exit 78\n"
                                  "\"$0\" HELLO large.bin small/HELLO.83p small/HELLO.8xp\n"
                                  "status=$?\n"
                                  "cmp small/HELLO.83p HELLO.83p && cmp small/HELLO.8xp HELLO.8xp || exit 79\n"
                                  "ls -A small\n"
                                  "exit $status",
                                  QStringLiteral(QUARNIX_PROGRAM_DIR "/calcpack")});
        const Run run = finished(process);
        if (run.exitCode == 77)
            QSKIP("This machine lets no test mount a small file system.");
        // One line, for the first output only; standard output holds just the ls listing, so
        // nothing but the two earlier files is left in the folder.
        QCOMPARE(run.err, QByteArray("calcpack: cannot write small/HELLO.83p: the disk is full\n"));
        QCOMPARE(run.out, QByteArray("HELLO.83p\nHELLO.8xp\n"));
        QCOMPARE(run.exitCode, 1);
    }

    // The reason and where to read more, not the whole help that would scroll it away.
    void usageErrorsExitTwo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, reason);
        const Packed run = calcpack(arguments);
        // Usage errors exit 2, unlike unreadable inputs, which exit 1.
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err, "calcpack: " + reason + "\nTry 'calcpack --help'.\n");
    }
};

// Needs a core application but no display.
QTEST_GUILESS_MAIN(CalcpackCommandTest)
#include "tst_calcpack_command.moc"
