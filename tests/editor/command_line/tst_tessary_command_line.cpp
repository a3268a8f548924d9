// Tessary's command line as a whole: what the parser chooses, the help made
// from the commands, the answers that need no display, and the standard
// output that must take all that is printed.
#include "command_line/tessary_command_line.h"
#include "tessary_run.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

using namespace LevelsetText;
using namespace TessaryRecords;
using TestFiles::contents;

namespace {

// What a parse chose: the window, help, the version, a usage error, or a command by its word.
QString chosen(const TessaryCommandLine::Parsed &parsed)
{
    using Answer = TessaryCommandLine::Parsed::Answer;
    // Each kind of answer becomes a word the table rows can name, and a command is named by its
    // own word, as "--rewrite" or "--check".
    switch (parsed.answer) {
    case Answer::Window: return "window";
    case Answer::Help: return "help";
    case Answer::Version: return "version";
    case Answer::UsageError: return "usage error";
    case Answer::Command: return parsed.command->word();
    }
    // This is reached only for a value outside the five answers, and the empty string it returns
    // matches no row.
    return {};
}

} // namespace

class TessaryCommandLineTest : public QObject, protected TessaryRun {
    Q_OBJECT

private slots:
    // Every test starts in an empty folder, as the runs below may write into it.
    void init() { QVERIFY(folderIsEmpty()); }

    void argumentsAreRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("levelset");
        // With no arguments the window opens with no levelset, so the expected name is empty.
        QTest::newRow("none") << QStringList{} << "window" << "";
        QTest::newRow("a levelset") << QStringList{"levels.z80"} << "window" << "levels.z80";
        QTest::newRow("help") << QStringList{"--help"} << "help" << "";
        // -h wins even after a levelset has been named.
        QTest::newRow("short help after a levelset") << QStringList{"levels.z80", "-h"} << "help" << "";
        QTest::newRow("version") << QStringList{"--version"} << "version" << "";
        // "--" ends the options, so "-odd.z80" after it is a levelset's name.
        QTest::newRow("a levelset named like an option") << QStringList{"--", "-odd.z80"} << "window" << "-odd.z80";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "usage error" << "";
        QTest::newRow("two levelsets") << QStringList{"a.z80", "b.z80"} << "usage error" << "";
        QTest::newRow("empty name") << QStringList{""} << "usage error" << "";
        QTest::newRow("a dash alone is a name") << QStringList{"-"} << "window" << "-";
        // A row that chooses a command gives that command's word as its action.
        QTest::newRow("rewrite") << QStringList{"--rewrite", "l.z80", "--delete", "2", "--set-count"} << "--rewrite" << "l.z80";
        QTest::newRow("rewrite with no command") << QStringList{"--rewrite", "l.z80"} << "usage error" << "";
        // --in-place and --output are two places for one result, so asking for both is refused.
        QTest::newRow("rewrite both ways") << QStringList{"--rewrite", "l.z80", "--join", "--in-place", "--output", "o.z80"}
                                           << "usage error" << "";
        QTest::newRow("a command without --rewrite") << QStringList{"l.z80", "--delete", "1"} << "usage error" << "";
        QTest::newRow("a level that is no number") << QStringList{"--rewrite", "l.z80", "--delete", "x"} << "usage error" << "";
        // Levels count from 1, so level 0 is refused while parsing.
        QTest::newRow("level 0") << QStringList{"--rewrite", "l.z80", "--duplicate", "0"} << "usage error" << "";
        // --replace takes LEVEL=FILE:LEVEL, and swapping '=' and ':' breaks that shape.
        QTest::newRow("replace spelled wrong") << QStringList{"--rewrite", "l.z80", "--replace", "2:o.z80=1"} << "usage error" << "";
        QTest::newRow("check") << QStringList{"--check", "l.z80"} << "--check" << "l.z80";
        QTest::newRow("stats") << QStringList{"--stats", "l.z80"} << "--stats" << "l.z80";
        QTest::newRow("stats of two") << QStringList{"--stats", "a.z80", "b.z80"} << "usage error" << "";
        QTest::newRow("check allowing fewer levels") << QStringList{"--check", "--allow-fewer", "l.z80"} << "--check"
                                                     << "l.z80";
        QTest::newRow("allow fewer without --check") << QStringList{"--rewrite", "l.z80", "--join", "--allow-fewer"}
                                                     << "usage error" << "";
        // "-" after --output means the standard output and is no usage error.
        QTest::newRow("rewrite to the standard output") << QStringList{"--rewrite", "l.z80", "--join", "--output", "-"}
                                                        << "--rewrite" << "l.z80";
        QTest::newRow("check and rewrite") << QStringList{"--check", "--rewrite", "l.z80"} << "usage error" << "";
        QTest::newRow("picture of one level") << QStringList{"--picture", "l.z80", "l.png", "3"} << "--picture" << "l.z80";
        // An option given twice is refused even when both values agree, as the --scale row with 4
        // and 4 shows.
        QTest::newRow("output given twice")
            << QStringList{"--rewrite", "l.z80", "--join", "--output", "a.z80", "--output", "b.z80"} << "usage error" << "";
        QTest::newRow("in place given twice")
            << QStringList{"--rewrite", "l.z80", "--join", "--in-place", "--in-place"} << "usage error" << "";
        QTest::newRow("check given twice") << QStringList{"--check", "a.z80", "--check"} << "usage error" << "";
        QTest::newRow("picture without a file") << QStringList{"--picture", "l.z80"} << "usage error" << "";
        QTest::newRow("a sheet's layout") << QStringList{"--picture", "l.z80", "s.png", "--columns", "4", "--scale", "16"}
                                          << "--picture" << "l.z80";
        QTest::newRow("printable pages") << QStringList{"--picture", "l.z80", "s.PDF"} << "--picture" << "l.z80";
        QTest::newRow("columns without --picture") << QStringList{"--stats", "l.z80", "--columns", "4"} << "usage error" << "";
        QTest::newRow("columns of one level") << QStringList{"--picture", "l.z80", "s.png", "2", "--columns", "4"}
                                              << "usage error" << "";
        // A PDF takes neither a layout option nor a single level number.
        QTest::newRow("columns of printable pages") << QStringList{"--picture", "l.z80", "s.pdf", "--scale", "4"}
                                                    << "usage error" << "";
        QTest::newRow("one level as a pdf") << QStringList{"--picture", "l.z80", "s.pdf", "2"} << "usage error" << "";
        // --scale is taken only from 1 to 64; 0 and 65 fall just outside that range.
        QTest::newRow("scale 0") << QStringList{"--picture", "l.z80", "s.png", "--scale", "0"} << "usage error" << "";
        QTest::newRow("scale too large") << QStringList{"--picture", "l.z80", "s.png", "--scale", "65"} << "usage error" << "";
        QTest::newRow("columns given twice") << QStringList{"--picture", "l.z80", "s.png", "--columns", "4", "--columns", "5"}
                                             << "usage error" << "";
        QTest::newRow("scale given twice") << QStringList{"--picture", "l.z80", "s.png", "--scale", "4", "--scale", "4"}
                                           << "usage error" << "";
        QTest::newRow("diff") << QStringList{"--diff", "old.z80", "new.z80"} << "--diff" << "";
        QTest::newRow("diff of notes") << QStringList{"--notes", "--diff", "old.z80", "new.z80"} << "--diff" << "";
        QTest::newRow("diff of one") << QStringList{"--diff", "old.z80"} << "usage error" << "";
        QTest::newRow("notes without --diff") << QStringList{"--text", "l.z80", "--notes"} << "usage error" << "";
        QTest::newRow("text") << QStringList{"--text", "l.z80"} << "--text" << "";
        QTest::newRow("merge") << QStringList{"--merge", "base", "ours", "theirs"} << "--merge" << "";
        QTest::newRow("merge of two") << QStringList{"--merge", "base", "ours"} << "usage error" << "";
        QTest::newRow("merge and diff") << QStringList{"--merge", "--diff", "a", "b", "c"} << "usage error" << "";
        QTest::newRow("git set-up") << QStringList{"--git-setup"} << "--git-setup" << "";
        QTest::newRow("git set-up of a file") << QStringList{"--git-setup", "l.z80"} << "usage error" << "";
        QTest::newRow("allow fewer given twice") << QStringList{"--check", "--allow-fewer", "l.z80", "--allow-fewer"}
                                                 << "usage error" << "";
        // A name like any other, not one of the program's built-in resources.
        QTest::newRow("a levelset whose name begins with a colon") << QStringList{":l.z80"} << "window" << "./:l.z80";
    }

    void argumentsAreRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, action);
        QFETCH(QString, levelset);
        // This only parses: nothing is run and no file is read.
        const TessaryCommandLine::Parsed parsed = TessaryCommandLine::parse(arguments);
        QCOMPARE(chosen(parsed), action);
        // Only a window answer carries a levelset to compare. The colon row expects "./" put
        // before the name, so that Qt does not read it as a resource path.
        if (action == "window")
            QCOMPARE(parsed.levelset, levelset);
        // A problem is given exactly when the answer is a usage error.
        QCOMPARE(parsed.problem.isEmpty(), action != "usage error");
    }
    // Every option the help names is one that some command takes: the help
    // is made from the commands, and a new one cannot be left out of either.
    void everyOptionTheHelpNamesIsTaken()
    {
        // Splitting on spaces, commas, brackets, bars, colons and dots frees each option from its
        // punctuation, so "[--in-place]" becomes "--in-place".
        const QStringList words = TessaryCommandLine::helpText().split(QRegularExpression("[\\s,\\[\\]|:.]+"));
        QStringList options;
        for (const QString &word : words)
            if (word.startsWith("--") && word.size() > 2 && !options.contains(word))
                options << word;
        // These three must be found, or a help text that split into nothing would let the loop
        // below pass without checking anything.
        QVERIFY(options.contains("--rewrite") && options.contains("--notes") && options.contains("--git-setup"));
        for (const QString &option : options) {
            // A "1" follows each option so that one which takes a value has one. Any other
            // complaint is allowed, since only "unknown option" means the help names something no
            // command takes.
            const TessaryCommandLine::Parsed parsed = TessaryCommandLine::parse({option, "1"});
            QVERIFY2(!parsed.problem.startsWith("unknown option"), qPrintable(option + ": " + parsed.problem));
        }
    }
    void answersNeedNoDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        // Outputs are compared by prefix, so the help row fixes only its first line; the mention
        // of --version is checked after the run.
        QTest::newRow("version") << QStringList{"--version"} << 0 << QByteArray("tessary 1.0.0\n") << QByteArray();
        QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray("Usage: tessary [LEVELSET]\n") << QByteArray();
        // Usage errors exit with 2 and point to --help; failures of a run exit with 1.
        QTest::newRow("usage error") << QStringList{"--bogus"} << 2 << QByteArray()
                                     << QByteArray("tessary: unknown option --bogus.\nTry 'tessary --help'.\n");
        // Words typed are quoted, never let start a line or steer the terminal.
        QTest::newRow("an unknown option with a line end and an escape")
            << QStringList{"--bogus\nWrote\x1b[2J"} << 2 << QByteArray()
            << QByteArray("tessary: unknown option $'--bogus\\nWrote\\x1b[2J'.\nTry 'tessary --help'.\n");
        // The escape in a level number is quoted the same way, in the shell's $'...' form, with
        // \x1b in place of the raw byte.
        QTest::newRow("a level number with an escape")
            << QStringList{"--picture", "levels.z80", "out.png", "3\x1b[7m"} << 2 << QByteArray()
            << QByteArray("tessary: --picture takes a level number, not $'3\\x1b[7m'.\nTry 'tessary --help'.\n");
        // A levelset that cannot be opened is quoted both where the message names it and in the
        // reason.
        QTest::newRow("a levelset to check with an escape in its name")
            << QStringList{"--check", "gone\x1b[2J.z80"} << 1 << QByteArray()
            << QByteArray("tessary: $'gone\\x1b[2J.z80': Cannot open $'gone\\x1b[2J.z80': No such file or directory.\n");
        // A bad name inside --replace is quoted twice: as the whole argument and as the file name
        // taken from it. The refusal adds that nothing was written.
        QTest::newRow("a levelset to replace from with an escape in its name")
            << QStringList{"--rewrite", qEnvironmentVariable("QUARNIX_SOURCE_DIR") + "/tests/editor/fixtures/thirty.z80",
                           "--replace", "1=oth\x1b[2J.z80:1", "--output", "-"}
            << 1 << QByteArray()
            << QByteArray("tessary: --replace $'1=oth\\x1b[2J.z80:1': Cannot open $'oth\\x1b[2J.z80': No such file or "
                          "directory. Nothing was written.\n");
        // The window needs a display; without one, a line says so and which options need none.
        const QByteArray noDisplay = "tessary: there is no display to show the window on; --rewrite, --check, --picture, "
                                     "--stats, --diff, --text, --merge, --git-setup, --help and --version work without one.\n";
        // These rows expect the run to find no display; asking for the window then fails with exit
        // code 1 and lists the options that need none.
        QTest::newRow("no display for the window") << QStringList{"levels.z80"} << 1 << QByteArray() << noDisplay;
        // git mergetool's command opens the window: without a display it touches no file.
        QTest::newRow("no display for the merge tool") << QStringList{"--mergetool", "--", "b.z80", "l.z80", "r.z80", "m.z80"}
                                                       << 1 << QByteArray() << noDisplay;
    }

    void answersNeedNoDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        const Run run = tessary(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // Only the beginnings are fixed: the help's first line and the start of each message.
        QVERIFY2(run.out.startsWith(out), run.out.constData());
        QVERIFY2(run.err.startsWith(err), run.err.constData());
        // The help must also name --version somewhere after its first line.
        if (!out.isEmpty() && arguments.first() == "--help")
            QVERIFY(run.out.contains("--version"));
    }
    // A standard output that cannot take all that is printed (a full disk,
    // from the first byte or part way) is a failure with its reason, never
    // a table cut short and called done.
    void aStandardOutputThatFillsFails_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("room"); // bytes the output may take; none: /dev/full
        QTest::addColumn<int>("exitCode");
        // --stats and --check fail with exit code 1 when the output fills; --text and --diff use
        // 2.
        QTest::newRow("--stats into /dev/full") << QStringList{"--stats", "thirty.z80"} << 0 << 1;
        // 300 bytes of room let the table start before the disk fills.
        QTest::newRow("--stats into a disk that fills part way") << QStringList{"--stats", "thirty.z80"} << 300 << 1;
        // Written past the stream's buffer, straight to the device.
        QTest::newRow("--stats of 1,000 levels into a disk that fills after its heading")
            << QStringList{"--stats", "many.z80"} << 100 << 1;
        QTest::newRow("--check") << QStringList{"--check", "one.z80"} << 0 << 1;
        QTest::newRow("--help") << QStringList{"--help"} << 0 << 1;
        // The comparisons git reads fail with trouble, as diff does.
        QTest::newRow("--text of more than 16 KiB into /dev/full") << QStringList{"--text", "many.z80"} << 0 << 2;
        QTest::newRow("--text of more than 16 KiB into a disk that fills part way")
            << QStringList{"--text", "many.z80"} << 100 << 2;
        QTest::newRow("--diff of the same levelsets into /dev/full") << QStringList{"--diff", "one.z80", "one.z80", "one.png"}
                                                                     << 0 << 2;
        QTest::newRow("--diff into /dev/full") << QStringList{"--diff", "one.z80", "many.z80"} << 0 << 2;
    }

    void aStandardOutputThatFillsFails()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, room);
        QFETCH(int, exitCode);
        QVERIFY(QFile::copy(qEnvironmentVariable("QUARNIX_SOURCE_DIR") + "/tests/editor/fixtures/thirty.z80",
                            pathOf("thirty.z80")));
        QVERIFY(TestFiles::write(pathOf("one.z80"), startUpHeader("1") + wall));
        // A thousand wall records with 1000 declared: long enough that --stats writes past the
        // stream's buffer and --text writes more than 16 KiB.
        QVERIFY(TestFiles::write(pathOf("many.z80"), startUpHeader("1000") + wall.repeated(1000)));
        Run run;
        // Room 0 points the standard output at /dev/full, so the very first write fails; any other
        // room limits the size of files written to that many bytes.
        if (room == 0) {
            run = tessary(arguments, false, "/dev/full");
        } else {
            const FileSizeLimit limit(room);
            QVERIFY(limit.applied());
            run = tessary(arguments, false, pathOf("table.tsv"));
            // The table reached exactly room bytes, so it was cut off part way rather than refused
            // at the start.
            QCOMPARE(contents(pathOf("table.tsv")).size(), room);
        }
        QCOMPARE(run.exitCode, exitCode);
        // Whatever the command, the failure is a single line that gives its reason and warns that
        // what reached the output is cut short.
        QVERIFY2(run.err.startsWith("tessary: Cannot write to the standard output: ")
                     && run.err.endsWith("; what was written there is cut short.\n") && run.err.count('\n') == 1,
                 run.err.constData());
    }
};

QTEST_GUILESS_MAIN(TessaryCommandLineTest)
#include "tst_tessary_command_line.moc"
