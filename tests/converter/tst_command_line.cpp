// Glyphon's command line, run as a process with the real script, packer and
// assembler, and no display.
#include "listing_text.h"
#include "test_files.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace ListingText;
using TestFiles::contents;

namespace {

// Outcome of one glyphon process; exitCode stays -1 when the run timed out or crashed, so no test
// expecting 0, 1 or 2 can pass by accident.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

    // Runs the built glyphon with the display variables removed and m_dir as its working
    // directory, so relative arguments such as "story.txt" resolve inside m_dir. A run that takes
    // over 60 seconds is killed and yields the default Run.
    Run glyphon(const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A window would need a display: there is none.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(QUARNIX_PROGRAM_DIR "/glyphon"), arguments);
        // After the kill, the second wait lets the child end before process goes out of scope, and
        // the empty Run marks the timeout with exitCode -1.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        // A process that ends abnormally reports -1 rather than whatever exitCode() would hold;
        // both channels are read only once the process has ended.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

    QStringList filesIn(const QString &folder) const
    {
        // Plain files only, sorted by name case-sensitively, so the expected lists must follow
        // that order: in outputGoesToTheCurrentFolderByDefault "STORY.83p" comes before
        // "story.txt" because uppercase sorts first.
        return QDir(pathOf(folder)).entryList(QDir::Files, QDir::Name);
    }

private slots:
    // Runs before every test function and every data row, so each case starts with story.txt
    // holding the CR LF text "Hi\r\nab".
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(TestFiles::empty(m_dir.path()));
        QVERIFY(TestFiles::write(pathOf("story.txt"), "Hi\r\nab"));
    }

    // With the defaults, CR LF ends a line and pads(22) follows "Hi". With --no-line-split the two
    // lines run together. LF alone ends a line only with --lf-line-ends; otherwise it is encoded
    // as a character.
    void buildMakesTheListingAndTheCalculatorFiles_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("listing");
        const QByteArray hi = characters("Hi"), ab = characters("ab");
        QTest::newRow("defaults") << QStringList{} << QByteArray("Hi\r\nab") << header + hi + pads(22) + ab + pads(2) + trailer;
        QTest::newRow("no line split") << QStringList{"--no-line-split"} << QByteArray("Hi\r\nab")
                                       << header + hi + ab + pads(2) + trailer;
        QTest::newRow("LF line ends") << QStringList{"--lf-line-ends"} << QByteArray("Hi\nab")
                                      << header + hi + pads(22) + ab + pads(2) + trailer;
        QTest::newRow("LF as a character by default") << QStringList{} << QByteArray("Hi\nab")
                                                      << header + characters("Hi\nab") + pads(5) + trailer;
    }

    void buildMakesTheListingAndTheCalculatorFiles()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, listing);
        QVERIFY(TestFiles::write(pathOf("story.txt"), input));

        // The name STORYBOOK has nine letters, and every file made is named STORYBOO, its first
        // eight.
        const Run run = glyphon(QStringList{"--build", "story.txt", "STORYBOOK", "--output-dir", "out"} + options);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(filesIn("out"), (QStringList{"STORYBOO.83p", "STORYBOO.8xp", "STORYBOO.asm", "STORYBOO.log"}));
        QCOMPARE(contents(pathOf("out/STORYBOO.asm")), listing);
        // Standard output lists the full paths of the .83p and then the .8xp, one per line.
        QCOMPARE(run.out, (pathOf("out/STORYBOO.83p") + "\n" + pathOf("out/STORYBOO.8xp") + "\n").toLocal8Bit());
        QCOMPARE(run.err, QByteArray());
        QVERIFY(contents(pathOf("out/STORYBOO.8xp")).startsWith("**TI83F*"));
    }

    void outputGoesToTheCurrentFolderByDefault()
    {
        // With no --output-dir, the files go to the working directory, which is m_dir.
        const Run run = glyphon({"--build", pathOf("story.txt"), "STORY"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(filesIn("."), (QStringList{"STORY.83p", "STORY.8xp", "STORY.asm", "STORY.log", "story.txt"}));
    }

    void failuresExitOneWithTheReason_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a variable name") << QStringList{"--build", "story.txt", "1abc"} << "must begin with a letter";
        QTest::newRow("name with a dash") << QStringList{"--build", "story.txt", "my-prog"} << "only letters A to Z and digits";
        QTest::newRow("name leaves the folder") << QStringList{"--build", "story.txt", "../x"} << "cannot be the name";
        QTest::newRow("empty name") << QStringList{"--build", "story.txt", ""} << "No Output file!";
        QTest::newRow("missing input folder") << QStringList{"--build", "gone/story.txt", "STORY"} << "Cannot open the input file";
        // A 40000-byte input gives the 80011-byte program named in the message, above the 65518 a
        // file holds.
        QTest::newRow("too large") << QStringList{"--build", "large.txt", "LARGE"}
                                   << "The program is 80011 bytes long; a .83p file holds at most 65518.";
    }

    void failuresExitOneWithTheReason()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        // Written in every row so that the "too large" row finds it; the other rows never read it.
        QVERIFY(TestFiles::write(pathOf("large.txt"), QByteArray(40000, 'a')));
        const Run run = glyphon(arguments);
        QCOMPARE(run.exitCode, 1);
        // The reason must be exactly one line, prefixed with the program's name.
        QVERIFY2(run.err.startsWith("glyphon: ") && run.err.endsWith('\n') && run.err.count('\n') == 1, run.err.constData());
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(reason), run.err.constData());
        QCOMPARE(run.out, QByteArray());
        // Only calculator files are checked for; a listing may still be left in m_dir.
        QCOMPARE(QDir(m_dir.path()).entryList({"*.83p", "*.8xp"}, QDir::Files), QStringList());
    }

    void usageErrorsExitTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{"--bogus"};
        QTest::newRow("no command") << QStringList{"story.txt", "STORY"};
        QTest::newRow("no name") << QStringList{"--build", "story.txt"};
        QTest::newRow("too many") << QStringList{"--build", "story.txt", "A", "B"};
        QTest::newRow("output dir without a value") << QStringList{"--build", "story.txt", "STORY", "--output-dir"};
    }

    void usageErrorsExitTwo()
    {
        QFETCH(QStringList, arguments);
        const Run run = glyphon(arguments);
        QCOMPARE(run.exitCode, 2);
        // The usage text must name --build, the option every failing row misuses or leaves out.
        QVERIFY2(run.err.contains("--build"), run.err.constData());
        // A usage error writes nothing, so story.txt stays the only file.
        QCOMPARE(filesIn("."), QStringList{"story.txt"});
    }

    void versionAndHelp()
    {
        const Run version = glyphon({"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QByteArray("glyphon 1.0.0\n"));
        const Run help = glyphon({"--help"});
        QCOMPARE(help.exitCode, 0);
        for (const char *option : {"--build", "--no-line-split", "--lf-line-ends", "--output-dir"})
            QVERIFY2(help.out.contains(option), option);
    }
};

// Starts the tests without a GUI application, which agrees with the runs having no display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
