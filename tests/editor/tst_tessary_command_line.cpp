// Tessary's arguments: read by the parser, and answered by the program with
// no display: the questions it answers, and --rewrite, --check and --picture
// on small levelsets.
#include "file_size_limit.h"
#include "levelset_text.h"
#include "model/tile_kind.h"
#include "program_run.h"
#include "test_files.h"
#include "command_line/rewrite_command.h"
#include "command_line/tessary_command_line.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace LevelsetText;
using TestFiles::contents;

namespace {

// Each is one whole level record whose 84 cells are all one kind, as the --stats rows below count
// them. The expected line numbers put a record at 16 lines of 29 bytes after an 8-line header, and
// wall.left(29 * 3) and wall.mid(8 * 29) cut along those lines.
const QByteArray wall = uniformRecord('1', '2');
const QByteArray bomb = uniformRecord('3', '4');
const QByteArray poison = uniformRecord('7', '7');

// What a parse chose: the window, help, the version, a usage error, or a command by its word.
QString chosen(const TessaryCommandLine::Parsed &parsed)
{
    using Answer = TessaryCommandLine::Parsed::Answer;
    // The data rows name a command by its word(), such as "--rewrite", and the other answers by
    // the fixed words below.
    switch (parsed.answer) {
    case Answer::Window: return "window";
    case Answer::Help: return "help";
    case Answer::Version: return "version";
    case Answer::UsageError: return "usage error";
    case Answer::Command: return parsed.command->word();
    }
    // This is reached only by an answer outside the listed ones; without a return here the
    // function could end with no value.
    return {};
}

} // namespace

class TessaryCommandLineTest : public QObject {
    Q_OBJECT

private:
    // Each test writes its levelsets and outputs here, and tessary runs with this folder as its
    // working directory; filesIn lists it, and init requires it to pass TestFiles::empty.
    QTemporaryDir m_dir;
    // The programs' own data (the record of backups made), kept apart from the user's.
    QTemporaryDir m_data;

    // Joined by hand: QDir would take a name that begins with a colon for a resource.
    QString pathOf(const QString &name) const { return m_dir.path() + u'/' + name; }

    // Runs tessary in the test's folder, with no display; `merged` takes
    // what it writes to stderr into out, in the order written, as a terminal shows it.
    // Runs tessary as tessary() does, behind a shell script of `setUp` that
    // ends by running the program given it ("$@"), under `wrapper`'s command.
    Run tessary(const QStringList &arguments, bool merged = false, const QString &standardOutput = QString(),
                const QStringList &wrapper = {}, const QString &setUp = {})
    {
        // With a standardOutput file set, what tessary writes to stdout goes to that file, so the
        // rows that use one read the file or stderr instead.
        QProcess process;
        if (merged)
            process.setProcessChannelMode(QProcess::MergedChannels);
        if (!standardOutput.isEmpty())
            process.setStandardOutputFile(standardOutput);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without these the program finds no display, which is the state in which the no-display
        // answers and the window's refusal are tested.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        // Points the program's own data, such as its record of backups made, at m_data, so that no
        // run reads or changes the user's.
        environment.insert("XDG_DATA_HOME", m_data.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_dir.path());
        // QUARNIX_PROGRAM_DIR is a string literal from the build, joined to "/tessary" at compile
        // time.
        const QString program = QStringLiteral(QUARNIX_PROGRAM_DIR "/tessary");
        // With a set-up, the wrapper's first word runs (sh when there is none), then its other
        // words, then -c with the script, "sh" as $0, and the program and its arguments as $1
        // onwards. The closing exec "$@" replaces the shell with tessary, so the exit code is
        // tessary's unless the set-up exits first. With {"unshare", "-rm", "sh"} this runs:
        // unshare -rm sh -c SCRIPT sh PROGRAM ARGUMENTS.
        if (setUp.isEmpty())
            process.start(program, arguments);
        else
            process.start(wrapper.value(0, "sh"), wrapper.mid(1) + QStringList{"-c", setUp + "\nexec \"$@\"", "sh", program}
                                                      + arguments);
        // finished from program_run.h takes the process and 30000 and yields the Run whose
        // exitCode, out and err the tests read.
        return finished(process, 30000);
    }

    // QDir::Files leaves folders out, so a build folder made by a test never shows here. Hidden
    // keeps dot files in, and QDir::Name sorts the list so that it compares in a fixed order.
    QStringList filesIn() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

private slots:
    // The tests compare whole folder contents, so each one starts from both folders passing
    // TestFiles::empty.
    void init() { QVERIFY(TestFiles::empty(m_dir.path()) && TestFiles::empty(m_data.path())); }

    // Each row gives the arguments, the choice as chosen() names it, and, for a window, the
    // levelset to open; argumentsAreRead, further down, runs these rows.
    void argumentsAreRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("levelset");
        QTest::newRow("none") << QStringList{} << "window" << "";
        QTest::newRow("a levelset") << QStringList{"levels.z80"} << "window" << "levels.z80";
        QTest::newRow("help") << QStringList{"--help"} << "help" << "";
        // -h wins even after a levelset.
        QTest::newRow("short help after a levelset") << QStringList{"levels.z80", "-h"} << "help" << "";
        QTest::newRow("version") << QStringList{"--version"} << "version" << "";
        // "--" ends the options, so what follows is a levelset even when it begins with a dash.
        QTest::newRow("a levelset named like an option") << QStringList{"--", "-odd.z80"} << "window" << "-odd.z80";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "usage error" << "";
        QTest::newRow("two levelsets") << QStringList{"a.z80", "b.z80"} << "usage error" << "";
        QTest::newRow("empty name") << QStringList{""} << "usage error" << "";
        QTest::newRow("a dash alone is a name") << QStringList{"-"} << "window" << "-";
        // A command row expects the command's word from chosen(); --set-count takes no number.
        QTest::newRow("rewrite") << QStringList{"--rewrite", "l.z80", "--delete", "2", "--set-count"} << "--rewrite" << "l.z80";
        QTest::newRow("rewrite with no command") << QStringList{"--rewrite", "l.z80"} << "usage error" << "";
        // --in-place and --output are two ways to place the result, and given together they are
        // refused.
        QTest::newRow("rewrite both ways") << QStringList{"--rewrite", "l.z80", "--join", "--in-place", "--output", "o.z80"}
                                           << "usage error" << "";
        // Steps such as --delete need --rewrite before them and a level number that is a whole
        // number from 1; --replace takes the LEVEL=FILE:LEVEL form, so "2:o.z80=1" is refused.
        QTest::newRow("a command without --rewrite") << QStringList{"l.z80", "--delete", "1"} << "usage error" << "";
        QTest::newRow("a level that is no number") << QStringList{"--rewrite", "l.z80", "--delete", "x"} << "usage error" << "";
        QTest::newRow("level 0") << QStringList{"--rewrite", "l.z80", "--duplicate", "0"} << "usage error" << "";
        QTest::newRow("replace spelled wrong") << QStringList{"--rewrite", "l.z80", "--replace", "2:o.z80=1"} << "usage error" << "";
        QTest::newRow("check") << QStringList{"--check", "l.z80"} << "--check" << "l.z80";
        QTest::newRow("stats") << QStringList{"--stats", "l.z80"} << "--stats" << "l.z80";
        // --stats takes exactly one levelset.
        QTest::newRow("stats of two") << QStringList{"--stats", "a.z80", "b.z80"} << "usage error" << "";
        QTest::newRow("check allowing fewer levels") << QStringList{"--check", "--allow-fewer", "l.z80"} << "--check"
                                                     << "l.z80";
        QTest::newRow("allow fewer without --check") << QStringList{"--rewrite", "l.z80", "--join", "--allow-fewer"}
                                                     << "usage error" << "";
        // "-" as an output names the standard output, not a file called -.
        QTest::newRow("rewrite to the standard output") << QStringList{"--rewrite", "l.z80", "--join", "--output", "-"}
                                                        << "--rewrite" << "l.z80";
        QTest::newRow("check and rewrite") << QStringList{"--check", "--rewrite", "l.z80"} << "usage error" << "";
        QTest::newRow("picture of one level") << QStringList{"--picture", "l.z80", "l.png", "3"} << "--picture" << "l.z80";
        // Each option may be given once: a second --output, --in-place, --check, --columns,
        // --scale or --allow-fewer is a usage error, even when it repeats the same value.
        QTest::newRow("output given twice")
            << QStringList{"--rewrite", "l.z80", "--join", "--output", "a.z80", "--output", "b.z80"} << "usage error" << "";
        QTest::newRow("in place given twice")
            << QStringList{"--rewrite", "l.z80", "--join", "--in-place", "--in-place"} << "usage error" << "";
        QTest::newRow("check given twice") << QStringList{"--check", "a.z80", "--check"} << "usage error" << "";
        QTest::newRow("picture without a file") << QStringList{"--picture", "l.z80"} << "usage error" << "";
        // --columns and --scale lay out a sheet of every level. They are refused with a level
        // number or a .pdf output, and a PDF takes no level number; s.PDF shows the ending is
        // matched whatever its case.
        QTest::newRow("a sheet's layout") << QStringList{"--picture", "l.z80", "s.png", "--columns", "4", "--scale", "16"}
                                          << "--picture" << "l.z80";
        QTest::newRow("printable pages") << QStringList{"--picture", "l.z80", "s.PDF"} << "--picture" << "l.z80";
        QTest::newRow("columns without --picture") << QStringList{"--stats", "l.z80", "--columns", "4"} << "usage error" << "";
        QTest::newRow("columns of one level") << QStringList{"--picture", "l.z80", "s.png", "2", "--columns", "4"}
                                              << "usage error" << "";
        QTest::newRow("columns of printable pages") << QStringList{"--picture", "l.z80", "s.pdf", "--scale", "4"}
                                                    << "usage error" << "";
        QTest::newRow("one level as a pdf") << QStringList{"--picture", "l.z80", "s.pdf", "2"} << "usage error" << "";
        // 0 and 65 are refused, while 16 here and 64 in the memory test below are taken.
        QTest::newRow("scale 0") << QStringList{"--picture", "l.z80", "s.png", "--scale", "0"} << "usage error" << "";
        QTest::newRow("scale too large") << QStringList{"--picture", "l.z80", "s.png", "--scale", "65"} << "usage error" << "";
        QTest::newRow("columns given twice") << QStringList{"--picture", "l.z80", "s.png", "--columns", "4", "--columns", "5"}
                                             << "usage error" << "";
        QTest::newRow("scale given twice") << QStringList{"--picture", "l.z80", "s.png", "--scale", "4", "--scale", "4"}
                                           << "usage error" << "";
        // --diff and --merge name no single levelset; the levelset column is compared for window
        // rows only.
        QTest::newRow("diff") << QStringList{"--diff", "old.z80", "new.z80"} << "--diff" << "";
        // --notes goes only with --diff.
        QTest::newRow("diff of notes") << QStringList{"--notes", "--diff", "old.z80", "new.z80"} << "--diff" << "";
        QTest::newRow("diff of one") << QStringList{"--diff", "old.z80"} << "usage error" << "";
        QTest::newRow("notes without --diff") << QStringList{"--text", "l.z80", "--notes"} << "usage error" << "";
        QTest::newRow("text") << QStringList{"--text", "l.z80"} << "--text" << "";
        // --merge takes exactly three files, and it cannot be combined with --diff.
        QTest::newRow("merge") << QStringList{"--merge", "base", "ours", "theirs"} << "--merge" << "";
        QTest::newRow("merge of two") << QStringList{"--merge", "base", "ours"} << "usage error" << "";
        QTest::newRow("merge and diff") << QStringList{"--merge", "--diff", "a", "b", "c"} << "usage error" << "";
        // --git-setup takes no levelset.
        QTest::newRow("git set-up") << QStringList{"--git-setup"} << "--git-setup" << "";
        QTest::newRow("git set-up of a file") << QStringList{"--git-setup", "l.z80"} << "usage error" << "";
        QTest::newRow("allow fewer given twice") << QStringList{"--check", "--allow-fewer", "l.z80", "--allow-fewer"}
                                                 << "usage error" << "";
        // A name like any other, not one of the program's built-in resources.
        QTest::newRow("a levelset whose name begins with a colon") << QStringList{":l.z80"} << "window" << "./:l.z80";
    }

    // The commands keep their order and their numbers; a replacement names
    // its file whatever characters that holds.
    void rewriteCommandsAreReadInOrder()
    {
        // "2=a:b=c.z80:7" is split at its first '=' and its last ':', so the file name keeps the
        // '=' and ':' inside it: level 2, file a:b=c.z80, level 7.
        const TessaryCommandLine::Parsed parsed = TessaryCommandLine::parse(
            {"--rewrite", "l.z80", "--replace", "2=a:b=c.z80:7", "--move", "3:1", "--join", "--output", "fixed.z80"});
        QCOMPARE(chosen(parsed), QString("--rewrite"));
        // dynamic_cast on a reference throws std::bad_cast if the command is of another type,
        // which fails the test instead of reading a wrong object.
        const auto &request = dynamic_cast<const RewriteCommand &>(*parsed.command);
        // There are three steps: --output is held apart in request.output and is not a step.
        QCOMPARE(request.steps.size(), std::size_t(3));
        using Kind = RewriteCommand::Step::Kind;
        QCOMPARE(request.steps[0].kind, Kind::Replace);
        QCOMPARE(request.steps[0].level, qint64(2));
        QCOMPARE(request.steps[0].otherLevelset, QString("a:b=c.z80"));
        QCOMPARE(request.steps[0].otherLevel, qint64(7));
        QCOMPARE(request.steps[1].kind, Kind::Move);
        // --move 3:1 puts 3 in level and 1 in to.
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
        // levels.z80 holds wall, bomb and bomb under a count of 5. Replacing level 2 with
        // other.z80's one poison level and setting the count to the 3 levels gives a count of 3
        // over wall, poison and bomb.
        const QByteArray fixed = startUpHeader("3") + wall + poison + bomb;
        // With no --output the result goes beside the levelset under a new name, as the said line
        // shows, and the levelset itself stays as it was.
        QTest::newRow("beside the levelset")
            << QStringList{"--rewrite", "levels.z80", "--replace", "2=other.z80:1", "--set-count"} << 0
            << "levels-fixed.z80" << fixed << "Wrote levels-fixed.z80\n";
        QTest::newRow("to a file named") << QStringList{"--rewrite", "levels.z80", "--replace", "2=other.z80:1",
                                                        "--set-count", "--output", "new.z80"}
                                         << 0 << "new.z80" << fixed << "Wrote new.z80\n";
        // Moving level 2 to 1 gives bomb, wall, bomb; without --set-count the header keeps its 5.
        QTest::newRow("in place") << QStringList{"--rewrite", "levels.z80", "--move", "2:1", "--in-place"} << 0
                                  << "levels.z80" << startUpHeader("5") + bomb + wall + bomb
                                  << "Wrote levels.z80, the old one kept as levels.z80.bak\n";
        // other.z80 is one of the files set up for every row, so it exists already.
        QTest::newRow("an output that exists") << QStringList{"--rewrite", "levels.z80", "--join", "--output", "other.z80"}
                                               << 1 << "" << QByteArray() << "other.z80 exists already";
        // levels.z80 holds 3 levels, so 9 is out of range.
        QTest::newRow("a level that is not there") << QStringList{"--rewrite", "levels.z80", "--delete", "9"} << 1 << ""
                                                   << QByteArray() << "There is no level 9: the levels are 1 to 3.";
        QTest::newRow("a replacement that is not there")
            << QStringList{"--rewrite", "levels.z80", "--replace", "1=other.z80:4"} << 1 << "" << QByteArray()
            << "other.z80 holds 1 levels, not 4.";
        // 4294967297 truncated to 32 bits would be 1, a level other.z80 does hold. The refusal
        // names the full number, so it must be read whole, as the qint64 level fields hold it.
        QTest::newRow("a replacement past the largest int")
            << QStringList{"--rewrite", "levels.z80", "--replace", "1=other.z80:4294967297"} << 1 << "" << QByteArray()
            << "other.z80 holds 1 levels, not 4294967297.";
        QTest::newRow("a malformed levelset") << QStringList{"--rewrite", "bad.z80", "--join"} << 1 << "" << QByteArray()
                                              << "Line 10: 2 in column 1 is no tile code of the first block.";
        // A usage error exits with 2, a refusal of the work with 1, and success with 0.
        QTest::newRow("a usage error") << QStringList{"--rewrite", "levels.z80"} << 2 << "" << QByteArray() << "--rewrite needs a command";
    }

    // Runs tessary once per row over the three files set up below, then checks the exit code, what
    // was said, and that only the expected file changed.
    void rewriteWritesTheFixedLevelset()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, written);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        // Written fresh for every row: the levelset with three levels under a count of 5,
        // other.z80 with one level, and bad.z80 with a broken record.
        const QByteArray levelset = startUpHeader("5") + wall + bomb + bomb;
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        QVERIFY(TestFiles::write(pathOf("other.z80"), fileNewHeader("1") + poison));
        QVERIFY(TestFiles::write(pathOf("bad.z80"), startUpHeader("5") + wall.left(29) + wall.mid(8 * 29)));
        const Run run = tessary(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // Success prints one line to stdout and nothing to stderr; a failure must begin with the
        // program's name.
        if (exitCode == 0) {
            QCOMPARE(QString::fromLocal8Bit(run.out), said);
            QCOMPARE(run.err, QByteArray());
            QCOMPARE(contents(pathOf(written)), bytes);
        } else {
            const QString err = QString::fromLocal8Bit(run.err);
            QVERIFY2(err.startsWith("tessary: ") && err.contains(said), qPrintable(err));
            // Only exit 1 is held to one line, because a usage error adds a second line, the hint
            // to try --help, as the no-display rows show.
            if (exitCode == 1)
                QCOMPARE(err.count(u'\n'), 1);
        }
        // The levelset changes only with --in-place, and then its old bytes must sit in the .bak;
        // other.z80 is only read, so it stays in every row.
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
        // A copy made by hand, with an early time, holds the plain .bak name; the rewrites must
        // leave it alone and choose numbered names.
        QVERIFY(TestFiles::write(pathOf("levels.z80.bak"), "mine"));
        QVERIFY(TestFiles::setModified(pathOf("levels.z80.bak"), 500));
        const QByteArray levelset = startUpHeader("5") + wall;
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        QStringList said;
        // With the plain name taken, four rewrites write levels.z80.2.bak up to levels.z80.5.bak.
        // After the fourth, the three newest are kept and .2.bak, the oldest, is removed.
        for (int rewrite = 1; rewrite <= 4; ++rewrite) {
            // Before each rewrite the levelset gets a later time than before, and every time is
            // later than the hand-made copy's 500.
            QVERIFY(TestFiles::setModified(pathOf("levels.z80"), 1000 + rewrite));
            const Run run = tessary({"--rewrite", "levels.z80", "--set-count", "--in-place"});
            QVERIFY2(run.exitCode == 0, run.err.constData());
            said << QString::fromLocal8Bit(run.out);
        }
        QCOMPARE(said.last(), QString("Wrote levels.z80, the old one kept as levels.z80.5.bak\n"
                                      "Older backups removed, the 3 newest kept: levels.z80.2.bak.\n"));
        QCOMPARE(filesIn(), (QStringList{"levels.z80", "levels.z80.3.bak", "levels.z80.4.bak", "levels.z80.5.bak",
                                         "levels.z80.bak"}));
        QCOMPARE(contents(pathOf("levels.z80.bak")), QByteArray("mine"));
        // .3.bak holds the levelset as the first rewrite left it, its count set to the 1 level it
        // holds, while .2.bak had held the original with its count of 5.
        QCOMPARE(contents(pathOf("levels.z80.3.bak")), startUpHeader("1") + wall);
    }

    // --output - writes the rewritten levelset to the standard output, byte
    // for byte, for a build to take in: the levelset is only read, and no
    // backup or copy appears. A standard output that fills fails clearly.
    void rewriteToTheStandardOutput()
    {
        // A count of 12 over two levels, so --set-count must write 2.
        const QByteArray levelset = startUpHeader("12") + wall + bomb;
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        const QStringList arguments{"--rewrite", "levels.z80", "--set-count", "--output", "-"};
        Run run = tessary(arguments);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, startUpHeader("2") + wall + bomb);
        QCOMPARE(run.err, QByteArray());
        // Only levels.z80 is left: no backup, no new levelset beside it, and no file named -.
        QCOMPARE(filesIn(), QStringList{"levels.z80"});
        QCOMPARE(contents(pathOf("levels.z80")), levelset);

        // /dev/full fails every write as having no space left, so the run must fail with 1 and a
        // single line and leave the folder as it was.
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
        // The rewrite goes to a .new file, and mv moves it into place only after tessary succeeds,
        // since make stops a rule at the first command that fails; the sed line turns each .db
        // into db for the assembler.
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
        const auto make = [this] {
            QProcess process;
            process.setWorkingDirectory(m_dir.path());
            process.setProcessChannelMode(QProcess::MergedChannels);
            // -s keeps make's own echo out, so the output read is what the commands print;
            // TESSARY= points the rule at the program built for the test.
            process.start("make", {"-s", "TESSARY=" QUARNIX_PROGRAM_DIR "/tessary", "build/game.bin"});
            // A make that hangs is killed after 60000 ms, and a crash or kill reads as -1, so it
            // can never pass as exit code 0.
            if (!process.waitForFinished(60000)) {
                process.kill();
                process.waitForFinished();
            }
            return std::pair(process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                             process.readAll());
        };
        auto [exitCode, said] = make();
        QVERIFY2(exitCode == 0, said.constData());
        // build/levels.inc holds the count 2, while levels.z80 still declares 12 and is left byte
        // for byte.
        QCOMPARE(contents(pathOf("build/levels.inc")), startUpHeader("2") + wall + bomb);
        // The game's first eight bytes are compared; the last of them is expected to be 2 here and
        // 3 once a third level is added.
        QVERIFY(contents(pathOf("build/game.bin")).startsWith(QByteArray("QRXLVL\0\x02", 8)));
        // make's output is merged, so the warning from --check --allow-fewer shows in said.
        QVERIFY2(said.contains("warning: levels.z80: line 8: the header declares 12 but 2 levels follow"), said.constData());
        QCOMPARE(contents(pathOf("levels.z80")), levelset);

        // A level more, and the next build takes it in; still no backup beside the levelset.
        levelset += poison;
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        // Make compares times to the second: the levelset is newer than what was built from it.
        QFile touched(pathOf("levels.z80"));
        QVERIFY(touched.open(QIODevice::ReadWrite));
        QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        touched.close();
        // std::tie assigns to the structured bindings made for the first build.
        std::tie(exitCode, said) = make();
        QVERIFY2(exitCode == 0, said.constData());
        QVERIFY(contents(pathOf("build/game.bin")).startsWith(QByteArray("QRXLVL\0\x03", 8)));
        // Only the three files the test wrote are listed: filesIn leaves the build folder out, and
        // no backup of levels.z80 appears.
        QCOMPARE(filesIn(), (QStringList{"Makefile", "game.asm", "levels.z80"}));
    }

    // With --allow-fewer a levelset still growing passes with a warning;
    // every other fault still fails.
    void checkAllowsFewerLevelsWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("levelset");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        // Two levels under a count of 12 pass with a warning on stderr and exit 0.
        QTest::newRow("fewer") << startUpHeader("12") + wall + bomb << 0
                               << "tessary: warning: levels.z80: line 8: the header declares 12 but 2 levels follow.\n";
        QTest::newRow("as many") << startUpHeader("2") + wall + bomb << 0 << "";
        // More levels than the count still fail, and so does a count that is no number; both
        // messages point at --set-count.
        QTest::newRow("more") << startUpHeader("1") + wall + bomb << 1
                              << "tessary: levels.z80: line 8: the header declares 1 but 2 levels follow; --rewrite with "
                                 "--set-count mends it.\n";
        QTest::newRow("a count that is no number") << headerWithCountLine(".db lots") + wall << 1
                                                   << "tessary: levels.z80: line 8: the header declares lots but 1 level "
                                                      "follows; --rewrite with --set-count mends it.\n";
        QTest::newRow("a malformed record") << startUpHeader("12") + wall + wall.left(29 * 3) << 1
                                            << "tessary: levels.z80: Line 27: the file ends inside the level record "
                                               "that begins at line 25.\n";
        // 256 does not fit one byte, and 256 − 256 is 0, so the game would read no level;
        // --allow-fewer does not let this pass.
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
        QCOMPARE(QString::fromLocal8Bit(run.err), err);
    }

    // --stats counts each level's kinds, a line of tab-separated numbers a
    // level; a levelset with a malformed record is refused, as --check does.
    void statsCountEachLevel_data()
    {
        QTest::addColumn<QByteArray>("levelset");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        const QByteArray heading = "level\tlevelset\tWall\tBomb\tTimeInc\tTimeDec\tPoison\tBlank\n";
        // Two levelsets in one file: level numbers run on across them, so poison, the first level
        // of levelset 2, is level 3.
        QTest::newRow("two levelsets") << startUpHeader("2") + wall + bomb + startUpHeader("1") + poison << 0
                                       << heading + "1\t1\t84\t0\t0\t0\t0\t0\n2\t1\t0\t84\t0\t0\t0\t0\n"
                                                    "3\t2\t0\t0\t0\t0\t84\t0\n"
                                       << QByteArray();
        // A header with no level prints the heading alone and still exits 0.
        QTest::newRow("no level") << startUpHeader("5") << 0 << heading << QByteArray();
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
        // --stats only reads the levelset, which the last check below holds it to.
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        const Run run = tessary({"--stats", "levels.z80"});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
        QCOMPARE(contents(pathOf("levels.z80")), levelset);
    }

    // A standard output that cannot take all that is printed (a full disk,
    // from the first byte or part way) is a failure with its reason, never
    // a table cut short and called done.
    void aStandardOutputThatFillsFails_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("room"); // bytes the output may take; none: /dev/full
        QTest::addColumn<int>("exitCode");
        // When the output is a file, it must end up exactly room bytes long, so every such row
        // prints more than its room.
        QTest::newRow("--stats into /dev/full") << QStringList{"--stats", "thirty.z80"} << 0 << 1;
        QTest::newRow("--stats into a disk that fills part way") << QStringList{"--stats", "thirty.z80"} << 300 << 1;
        // Written past the stream's buffer, straight to the device.
        QTest::newRow("--stats of 1,000 levels into a disk that fills after its heading")
            << QStringList{"--stats", "many.z80"} << 100 << 1;
        // --check and --help also print to stdout, so a full output fails them with 1.
        QTest::newRow("--check") << QStringList{"--check", "one.z80"} << 0 << 1;
        QTest::newRow("--help") << QStringList{"--help"} << 0 << 1;
        // The comparisons git reads fail with trouble, as diff does.
        QTest::newRow("--text of more than 16 KiB into /dev/full") << QStringList{"--text", "many.z80"} << 0 << 2;
        QTest::newRow("--text of more than 16 KiB into a disk that fills part way")
            << QStringList{"--text", "many.z80"} << 100 << 2;
        // Even a comparison of a levelset with itself writes output, and an output that fails is
        // trouble, exit 2, not a report that nothing differs.
        QTest::newRow("--diff of the same levelsets into /dev/full") << QStringList{"--diff", "one.z80", "one.z80", "one.png"}
                                                                     << 0 << 2;
        QTest::newRow("--diff into /dev/full") << QStringList{"--diff", "one.z80", "many.z80"} << 0 << 2;
    }

    // Sets up thirty.z80 from the fixtures, one.z80 with one level and many.z80 with 1000 levels,
    // then runs the row against a full or size-limited standard output.
    void aStandardOutputThatFillsFails()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, room);
        QFETCH(int, exitCode);
        QVERIFY(QFile::copy(qEnvironmentVariable("QUARNIX_SOURCE_DIR") + "/tests/editor/fixtures/thirty.z80",
                            pathOf("thirty.z80")));
        QVERIFY(TestFiles::write(pathOf("one.z80"), startUpHeader("1") + wall));
        QVERIFY(TestFiles::write(pathOf("many.z80"), startUpHeader("1000") + wall.repeated(1000)));
        Run run;
        // room 0 sends stdout to /dev/full; otherwise a FileSizeLimit of room bytes must be
        // applied while tessary writes table.tsv, which must stop at exactly room bytes.
        if (room == 0) {
            run = tessary(arguments, false, "/dev/full");
        } else {
            const FileSizeLimit limit(room);
            QVERIFY(limit.applied());
            run = tessary(arguments, false, pathOf("table.tsv"));
            QCOMPARE(contents(pathOf("table.tsv")).size(), room);
        }
        QCOMPARE(run.exitCode, exitCode);
        // Whatever the command, the message is one line naming the standard output and saying that
        // what was written is cut short.
        QVERIFY2(run.err.startsWith("tessary: Cannot write to the standard output: ")
                     && run.err.endsWith("; what was written there is cut short.\n") && run.err.count('\n') == 1,
                 run.err.constData());
    }

    // The thirty levels of the fixture, counted: the stored text, byte for byte.
    void statsOfTheFixtureAreTheStoredText()
    {
        // QUARNIX_SOURCE_DIR from the environment locates the fixtures in the source tree.
        const QString fixtures = qEnvironmentVariable("QUARNIX_SOURCE_DIR") + "/tests/editor/fixtures/";
        const Run run = tessary({"--stats", fixtures + "thirty.z80"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        // thirty-stats.tsv is the table expected for thirty.z80, compared whole.
        QCOMPARE(run.out, contents(fixtures + "thirty-stats.tsv"));
    }

    // Printable sheets: a PDF of A4 pages of fifteen levels each, and a
    // picture sheet whose size follows from its columns and scale alone.
    void sheetsAreLaidOutForTheirUse_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pages");   // of a PDF file
        QTest::addColumn<QSize>("size");  // of a picture
        // Thirty levels at fifteen a page make two A4 pages.
        QTest::newRow("pdf") << QStringList{} << "sheet.pdf" << 2 << QSize();
        // 8 + 4 levels of 12 x 17 + 1 pixels and 8 between; a title line, 8 rows of a number line and a picture, the legend.
        QTest::newRow("png, 4 columns at 16 pixels a cell") << QStringList{"--columns", "4", "--scale", "16"} << "sheet.png" << 0
                                                            << QSize(8 + 4 * (12 * 17 + 1 + 8), 8 + 24 + 8 * (16 + 7 * 17 + 1 + 8) + 24);
        // With no options there are 8 columns with 8 pixels a cell: 30 levels fill 4 rows, giving
        // 8 + 8 × 105 = 848 by 32 + 4 × 81 + 24 = 380 pixels. The 4-column row gives 8 + 4 × 213 =
        // 860 by 32 + 8 × 144 + 24 = 1208 pixels, 30 levels on 8 rows.
        QTest::newRow("png, the usual layout") << QStringList{} << "sheet.png" << 0
                                               << QSize(8 + 8 * (12 * 8 + 1 + 8), 8 + 24 + 4 * (16 + 7 * 8 + 1 + 8) + 24);
    }

    void sheetsAreLaidOutForTheirUse()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, name);
        QFETCH(int, pages);
        QFETCH(QSize, size);
        QVERIFY(QFile::copy(qEnvironmentVariable("QUARNIX_SOURCE_DIR") + "/tests/editor/fixtures/thirty.z80",
                            pathOf("thirty.z80")));
        const Run run = tessary(QStringList{"--picture", "thirty.z80", name} + options);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, "Wrote " + name.toLocal8Bit() + "\n");
        if (pages > 0) {
            const QByteArray pdf = contents(pathOf(name));
            QVERIFY(pdf.startsWith("%PDF-"));
            // "/Type /Page\n" counts page objects only; a page tree's "/Type /Pages" does not
            // match it.
            QCOMPARE(pdf.count("/Type /Page\n"), pages);
            QVERIFY(pdf.contains("/MediaBox [0 0 595.000000 842.000000]")); // A4
        } else {
            QCOMPARE(QImage(pathOf(name)).size(), size);
        }
        // Drawn again over itself; what is no such file stays.
        QVERIFY(TestFiles::write(pathOf("notes.pdf"), "my notes"));
        // notes.pdf holds text, not a PDF, so drawing onto it is refused and its bytes stay. The
        // rerun over the test's own output, which is of its own format, must succeed.
        const Run refused = tessary(QStringList{"--picture", "thirty.z80", "notes.pdf"});
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(refused.err, QByteArray("tessary: notes.pdf exists and is no PDF file, so it is not replaced.\n"));
        QCOMPARE(contents(pathOf("notes.pdf")), QByteArray("my notes"));
        QCOMPARE(tessary(QStringList{"--picture", "thirty.z80", name} + options).exitCode, 0);
    }

    // --check tells each levelset and exits 1 at the first fault, naming it.
    void checkTellsEachLevelset_data()
    {
        QTest::addColumn<QByteArray>("levelset");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // stdout tells each levelset in order, and stderr carries the one error that ends the
        // check.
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
        // A count line may be upper case, spaced with tabs and end in a comment.
        QTest::newRow("a count line written by hand") << headerWithCountLine("\t.DB\t2 ; two levels") + wall + bomb << 0
                                                      << "levels.z80: levelset 1 from line 7 declares 2 and holds 2 levels\n"
                                                      << "";
        QTest::newRow("no header") << wall << 1 << "levels.z80: 1 level before any header\n"
                                   << "levels.z80: It has no header.";
        QTest::newRow("empty") << QByteArray() << 1 << "" << "levels.z80: It has no header.";
        // 255, the most one byte holds, passes.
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
        // startsWith(QString()) is always true, so the next check is what makes an empty expected
        // err demand an empty stderr.
        QVERIFY2(QString::fromLocal8Bit(run.err).startsWith(err.isEmpty() ? QString() : "tessary: " + err),
                 run.err.constData());
        QCOMPARE(run.err.isEmpty(), err.isEmpty());
        // On a terminal the levelsets come first, the fault after them.
        const Run merged = tessary({"--check", "levels.z80"}, true);
        QVERIFY2(QString::fromLocal8Bit(merged.out).startsWith(out + (err.isEmpty() ? QString() : "tessary: " + err)),
                 merged.out.constData());
        QCOMPARE(contents(pathOf("levels.z80")), levelset);
    }

    // --picture draws in the Open Level colours, a level large or a sheet of all.
    void pictureDrawsTheLevels()
    {
        // Level 3 is the poison level, drawn large below.
        QVERIFY(TestFiles::write(pathOf("levels.z80"), startUpHeader("3") + wall + bomb + poison));
        Run run = tessary({"--picture", "levels.z80", "one.png", "3"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QImage one(pathOf("one.png"));
        QVERIFY(!one.isNull());
        // In the corner of the first cell and the last, 24 pixels square from 8, 8 on a 25-pixel
        // pitch, the colour; in the middle, Poison's mark, a cross in white.
        const QColor poisonColour = QColor::fromRgb(factsOf(TileKind::Poison).colour);
        // (9, 9) lies inside the first cell; adding 11 × 25 and 6 × 25 reaches the same spot in
        // row 6, column 11; adding 12 more reaches the first cell's middle.
        QCOMPARE(one.pixelColor(8 + 1, 8 + 1), poisonColour);
        QCOMPARE(one.pixelColor(8 + 1 + 11 * 25, 8 + 1 + 6 * 25), poisonColour);
        QCOMPARE(one.pixelColor(8 + 1 + 12, 8 + 1 + 12), QColor(Qt::white));

        run = tessary({"--picture", "levels.z80", "sheet.png"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QImage sheet(pathOf("sheet.png"));
        // 97 is a level's width at the sheet's usual 8 pixels a cell, 12 × 8 + 1, so the sheet
        // must hold at least three levels side by side.
        QVERIFY(sheet.width() > 3 * 97 && !sheet.isNull());
        // A second run draws the picture anew.
        run = tessary({"--picture", "levels.z80", "sheet.png", "1"});
        QCOMPARE(run.exitCode, 0);
        // Drawn over with a single level, the file changes its size, so it was drawn anew and not
        // left as it was.
        QVERIFY(QImage(pathOf("sheet.png")).size() != sheet.size());

        // Arguments given in the wrong order never cost a levelset.
        const QByteArray levelset = contents(pathOf("levels.z80"));
        // One run reads one.png as the levelset, the other names levels.z80 as its picture; both
        // must fail with 1.
        run = tessary({"--picture", "one.png", "levels.z80", "1"});
        QCOMPARE(run.exitCode, 1);
        run = tessary({"--picture", "sheet.png", "levels.z80"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("tessary: levels.z80 names no picture format"), run.err.constData());
        // Even when the levelset is named as its own output, the ending is refused before any
        // write, so the levelset's bytes compared next are unchanged.
        run = tessary({"--picture", "levels.z80", "levels.z80", "1"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("tessary: levels.z80 names no picture format that Tessary writes; its name ends in "
                                    "one of ") && run.err.contains(".png"), run.err.constData());
        QCOMPARE(contents(pathOf("levels.z80")), levelset);
        // The levelset holds 3 levels.
        run = tessary({"--picture", "levels.z80", "four.png", "4"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("There is no level 4"), run.err.constData());
    }

    // The name's ending chooses the format written; an ending that names no
    // format Qt writes is refused before anything is written.
    void pictureIsWrittenInTheFormatItsNameAsks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start"); // the file's first bytes; empty: refused
        // These are the standard opening bytes of PNG, JPEG and BMP files.
        QTest::newRow("png") << "sheet.png" << QByteArray("\x89PNG\r\n\x1a\n", 8);
        // The ending is matched whatever its case.
        QTest::newRow("upper-case ending") << "SHEET.PNG" << QByteArray("\x89PNG\r\n\x1a\n", 8);
        QTest::newRow("jpg") << "sheet.jpg" << QByteArray("\xff\xd8\xff", 3);
        QTest::newRow("bmp") << "sheet.bmp" << QByteArray("BM");
        QTest::newRow("gif, which Qt only reads") << "sheet.gif" << QByteArray();
        QTest::newRow("no ending") << "sheet" << QByteArray();
        QTest::newRow("a levelset's ending") << "sheet.z80" << QByteArray();
    }

    void pictureIsWrittenInTheFormatItsNameAsks()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        QVERIFY(TestFiles::write(pathOf("levels.z80"), startUpHeader("2") + wall + bomb));
        const Run run = tessary({"--picture", "levels.z80", name});
        // A refused name must leave no file at all.
        if (start.isEmpty()) {
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.startsWith("tessary: " + name.toLocal8Bit() + " names no picture format"), run.err.constData());
            QVERIFY(!QFile::exists(pathOf(name)));
            return;
        }
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, "Wrote " + name.toLocal8Bit() + "\n");
        QVERIFY2(contents(pathOf(name)).startsWith(start), contents(pathOf(name)).left(8).toHex().constData());
        QVERIFY(!QImage(pathOf(name)).isNull());
        // A picture drawn before, in whatever format, is drawn anew.
        QCOMPARE(tessary({"--picture", "levels.z80", name, "1"}).exitCode, 0);
    }

    // A picture's name that holds anything but a picture is refused at once, touched by nothing.
    void pictureRefusesWhatIsNoPicture_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("said");
        QTest::newRow("a named pipe") << "pipe" << "out.png"
                                      << "tessary: out.png is not replaced: it is not a regular file (a pipe, a device or a socket).\n";
        QTest::newRow("a folder") << "folder" << "out.png" << "tessary: out.png is not replaced: it is a folder.\n";
        QTest::newRow("a text") << "text" << "out.png" << "tessary: out.png exists and is no picture, so it is not replaced.\n";
        // Not taken for a built-in resource that is missing, and so written over.
        QTest::newRow("a text whose name begins with a colon")
            << "text" << ":out.png" << "tessary: ./:out.png exists and is no picture, so it is not replaced.\n";
    }

    void pictureRefusesWhatIsNoPicture()
    {
        QFETCH(QString, what);
        QFETCH(QString, output);
        QFETCH(QString, said);
        QVERIFY(TestFiles::write(pathOf("levels.z80"), startUpHeader("1") + wall));
        // Opening a named pipe for writing blocks until something reads it, so it has to be
        // refused before any open; 0600 lets only the owner use it.
        if (what == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(pathOf(output)).constData(), 0600), 0);
        else if (what == "folder")
            QVERIFY(QDir(m_dir.path()).mkdir(output));
        else
            QVERIFY(TestFiles::write(pathOf(output), "my notes"));
        const Run run = tessary({"--picture", "levels.z80", output});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(QString::fromLocal8Bit(run.err), said);
        // Only the text can be read back, and it must still hold its bytes.
        if (what == "text")
            QCOMPARE(contents(pathOf(output)), QByteArray("my notes"));
    }

    // A picture that cannot be written says why in words: a disk that
    // fills (a file system of 8 KB of the test's own), or a sheet too large
    // for the memory there is; nothing is left behind.
    void aPictureThatCannotBeWrittenSaysWhy_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("said");
        // An 8 KB tmpfs mounted on small; if the mount fails, the script exits 77 before exec, the
        // code the test takes as a skip.
        const QString smallDisk = "mount -t tmpfs -o size=8k tmpfs small || exit 77";
        QTest::newRow("a picture sheet onto a full disk") << QStringList{"--picture", "levels.z80", "small/sheet.png"}
                                                          << smallDisk << "Cannot write small/sheet.png: the disk is full";
        QTest::newRow("a PDF onto a full disk") << QStringList{"--picture", "levels.z80", "small/sheet.pdf"} << smallDisk
                                                << "Cannot write small/sheet.pdf: the disk is full";
        // 100 columns of levels 64 pixels a cell make a sheet of 1.5 GB.
        QTest::newRow("a sheet too large for memory")
            << QStringList{"--picture", "levels.z80", "sheet.png", "--columns", "100", "--scale", "64"}
            << "ulimit -v 1000000"
            << "There is not enough memory for a sheet this large: fewer --columns or a smaller --scale draw it.";
    }

    void aPictureThatCannotBeWrittenSaysWhy()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, setUp);
        QFETCH(QString, said);
        // The mount row is told apart by its set-up, which also chooses the wrapper below.
        const bool smallDisk = setUp.startsWith("mount");
#ifdef __SANITIZE_ADDRESS__
        if (!smallDisk)
            QSKIP("AddressSanitizer's shadow memory does not fit under a memory limit.");
#endif
        // 1000 levels follow a header declaring 255, enough for 100 columns to make 10 rows of
        // levels.
        QVERIFY(TestFiles::write(pathOf("levels.z80"), startUpHeader("255") + wall.repeated(1000)));
        QVERIFY(QDir(m_dir.path()).mkdir("small"));
        // A mount of the test's own, seen by nothing else, in namespaces that need no privilege.
        const QStringList wrapper = smallDisk ? QStringList{"unshare", "-rm", "sh"} : QStringList{};
        const Run run = tessary(arguments, false, {}, wrapper, setUp);
        // Only the set-up's exit gives 77; every row here expects tessary to fail with 1.
        if (run.exitCode == 77)
            QSKIP("This machine lets no test mount a small file system.");
        QCOMPARE(QString::fromLocal8Bit(run.err), "tessary: " + said + "\n");
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        // Nothing is left on the small disk, not even a partial or temporary file.
        QCOMPARE(QDir(pathOf("small")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(!QFile::exists(pathOf("sheet.png")));
    }

    // Runs the rows of argumentsAreRead_data, matched by name; only parse is called, and no
    // program runs.
    void argumentsAreRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, action);
        QFETCH(QString, levelset);
        const TessaryCommandLine::Parsed parsed = TessaryCommandLine::parse(arguments);
        QCOMPARE(chosen(parsed), action);
        if (action == "window")
            QCOMPARE(parsed.levelset, levelset);
        // Every choice but a usage error carries no problem text, and every usage error carries
        // one.
        QCOMPARE(parsed.problem.isEmpty(), action != "usage error");
    }

    // Every option the help names is one that some command takes: the help
    // is made from the commands, and a new one cannot be left out of either.
    void everyOptionTheHelpNamesIsTaken()
    {
        // Splitting on spaces, commas, brackets, bars, colons and dots frees options written in
        // the help as [--notes] or --columns, for instance.
        const QStringList words = TessaryCommandLine::helpText().split(QRegularExpression("[\\s,\\[\\]|:.]+"));
        QStringList options;
        // The size check skips a bare "--", and each option is tried once.
        for (const QString &word : words)
            if (word.startsWith("--") && word.size() > 2 && !options.contains(word))
                options << word;
        // Guards the split: if no options came out of the help, the loop below would pass with
        // nothing checked.
        QVERIFY(options.contains("--rewrite") && options.contains("--notes") && options.contains("--git-setup"));
        for (const QString &option : options) {
            // A "1" follows each option so that options taking a value get one; any problem but an
            // unknown option is accepted, since an option alone makes no whole command.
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
        // The checks below compare only the start, so the help may go on past its first line.
        QTest::newRow("version") << QStringList{"--version"} << 0 << QByteArray("tessary 1.0.0\n") << QByteArray();
        QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray("Usage: tessary [LEVELSET]\n") << QByteArray();
        QTest::newRow("usage error") << QStringList{"--bogus"} << 2 << QByteArray()
                                     << QByteArray("tessary: unknown option --bogus.\nTry 'tessary --help'.\n");
        // Words typed are quoted, never let start a line or steer the terminal.
        QTest::newRow("an unknown option with a line end and an escape")
            << QStringList{"--bogus\nWrote\x1b[2J"} << 2 << QByteArray()
            << QByteArray("tessary: unknown option $'--bogus\\nWrote\\x1b[2J'.\nTry 'tessary --help'.\n");
        // The typed text is quoted in the shell's $'...' form with \n and \x1b written out, and a
        // bad level number is a usage error, 2.
        QTest::newRow("a level number with an escape")
            << QStringList{"--picture", "levels.z80", "out.png", "3\x1b[7m"} << 2 << QByteArray()
            << QByteArray("tessary: --picture takes a level number, not $'3\\x1b[7m'.\nTry 'tessary --help'.\n");
        // A file that cannot be opened is a failure of the work, 1, not a usage error, and its
        // name is quoted in both places.
        QTest::newRow("a levelset to check with an escape in its name")
            << QStringList{"--check", "gone\x1b[2J.z80"} << 1 << QByteArray()
            << QByteArray("tessary: $'gone\\x1b[2J.z80': Cannot open $'gone\\x1b[2J.z80': No such file or directory.\n");
        // The main levelset is the fixture, so the open that fails is the replacement's: its file
        // is quoted apart from the whole argument, and the run says nothing was written.
        QTest::newRow("a levelset to replace from with an escape in its name")
            << QStringList{"--rewrite", qEnvironmentVariable("QUARNIX_SOURCE_DIR") + "/tests/editor/fixtures/thirty.z80",
                           "--replace", "1=oth\x1b[2J.z80:1", "--output", "-"}
            << 1 << QByteArray()
            << QByteArray("tessary: --replace $'1=oth\\x1b[2J.z80:1': Cannot open $'oth\\x1b[2J.z80': No such file or "
                          "directory. Nothing was written.\n");
        // The window needs a display; without one, a line says so and which options need none.
        QTest::newRow("no display for the window") << QStringList{"levels.z80"} << 1 << QByteArray()
                                                   << QByteArray("tessary: there is no display to show the window on; "
                                                                 "--rewrite, --check, --picture, --stats, --diff, --text, "
                                                                 "--merge, --git-setup, --help and --version work "
                                                                 "without one.\n");
    }

    void answersNeedNoDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        const Run run = tessary(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.out.startsWith(out), run.out.constData());
        QVERIFY2(run.err.startsWith(err), run.err.constData());
        // Beyond its first line, the help must also name --version.
        if (!out.isEmpty() && arguments.first() == "--help")
            QVERIFY(run.out.contains("--version"));
    }
};

QTEST_GUILESS_MAIN(TessaryCommandLineTest)
#include "tst_tessary_command_line.moc"
