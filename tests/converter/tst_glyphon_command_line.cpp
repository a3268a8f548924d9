// Glyphon's command line: read by the parser, and run as a process with the
// real script, packer and assembler, and no display.
#include "glyphon_command_line.h"
#include "listing/listing_encoding.h"
#include "listing/text_split.h"
#include "listing_text.h"
#include "program_run.h"
#include "test_files.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/file.h>

using namespace ListingText;
using TestFiles::contents;
using Action = GlyphonCommandLine::Request::Action;

Q_DECLARE_METATYPE(Action)

class CommandLineTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // The programs' own data (the record of the parts made), kept apart from the user's.
    QTemporaryDir m_data;

    // Joined by hand: QDir would take a name that begins with a colon for a resource.
    QString pathOf(const QString &name) const { return m_dir.path() + u'/' + name; }

    Run glyphon(const QStringList &arguments, const QString &standardOutput = QString())
    {
        QProcess process;
        if (!standardOutput.isEmpty())
            process.setStandardOutputFile(standardOutput);
        return started(process, QStringLiteral(QUARNIX_PROGRAM_DIR "/glyphon"), arguments);
    }

    // `program` run as glyphon is: in the test's folder, with no display.
    Run started(QProcess &process, const QString &program, const QStringList &arguments)
    {
        // A window would need a display: there is none.
        withoutDisplay(process, m_dir.path(), m_data.path());
        process.start(program, arguments);
        return finished(process);
    }

    QStringList filesIn(const QString &folder) const
    {
        return QDir(pathOf(folder)).entryList(QDir::Files, QDir::Name);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(TestFiles::empty(m_dir.path()) && TestFiles::empty(m_data.path()));
        QVERIFY(TestFiles::write(pathOf("story.txt"), "Hi\r\nab"));
    }

    // A file alone opens the window; options build without it.
    void argumentsAreRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("problem");
        QTest::newRow("none") << QStringList{} << Action::Window << "" << "";
        QTest::newRow("a file alone") << QStringList{"story.txt"} << Action::Window << "story.txt" << "";
        QTest::newRow("a file named like an option") << QStringList{"--", "-odd.txt"} << Action::Window << "-odd.txt" << "";
        QTest::newRow("build") << QStringList{"--build", "story.txt", "STORY"} << Action::Build << "story.txt" << "";
        QTest::newRow("build, options first") << QStringList{"--output-dir=out", "--lf-line-ends", "--build", "a", "B"}
                                              << Action::Build << "a" << "";
        QTest::newRow("help after a file") << QStringList{"story.txt", "-h"} << Action::Help << "" << "";
        QTest::newRow("version") << QStringList{"--version"} << Action::Version << "" << "";
        QTest::newRow("a forgotten --build") << QStringList{"story.txt", "STORY"} << Action::UsageError << ""
                                             << "to build story.txt as STORY without the window, say "
                                                "glyphon --build story.txt STORY.";
        QTest::newRow("a build option without --build") << QStringList{"--no-line-split", "story.txt"}
                                                        << Action::UsageError << ""
                                                        << "--no-line-split goes with --build INPUT NAME or "
                                                           "--build-each INPUT....";
        QTest::newRow("split") << QStringList{"--build", "story.txt", "STORY", "--split"} << Action::Build
                               << "story.txt" << "";
        // The words alone decide: init() wrote story.txt, and a file named as the NAME changes nothing.
        QTest::newRow("INPUT NAME with a file of that name")
            << QStringList{"--build", "story.txt", "story.txt", "--output-dir", "out"} << Action::Build << "story.txt" << "";
        QTest::newRow("each input") << QStringList{"--build-each", "a.txt", "b.txt", "c.txt", "--output-dir", "out"}
                                    << Action::BuildEach << "" << "";
        QTest::newRow("each input, split") << QStringList{"--split", "--build-each", "a.txt", "b.txt", "--output-dir", "out"}
                                           << Action::BuildEach << "" << "";
        QTest::newRow("one input named after its file") << QStringList{"--build-each", "a.txt", "--output-dir", "out"}
                                                        << Action::BuildEach << "" << "";
        QTest::newRow("each input needs a folder")
            << QStringList{"--build-each", "a.txt", "b.txt"} << Action::UsageError << ""
            << "--build-each takes one INPUT or more, and --output-dir DIR.";
        QTest::newRow("several inputs after --build")
            << QStringList{"--build", "a.txt", "b.txt", "c.txt", "--output-dir", "out"} << Action::UsageError << ""
            << "--build takes an INPUT and a NAME; --build-each INPUT... --output-dir DIR builds each input under a name "
               "made of its file's.";
        QTest::newRow("--build with --build-each")
            << QStringList{"--build", "a.txt", "A", "--build-each", "--output-dir", "out"} << Action::UsageError << ""
            << "--build-each does not go with --build.";
    }

    void argumentsAreRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QString, input);
        QFETCH(QString, problem);
        const GlyphonCommandLine::Request request = GlyphonCommandLine::parse(arguments);
        QCOMPARE(request.action, action);
        QCOMPARE(request.input, input);
        QCOMPARE(request.problem, problem);
    }

    void buildMakesTheListingAndTheCalculatorFiles_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QByteArray>("err");
        const QByteArray hi = characters("Hi"), ab = characters("ab");
        QTest::newRow("defaults") << QStringList{} << QByteArray("Hi\r\nab") << header + hi + pads(22) + ab + pads(2) + trailer
                                  << QByteArray();
        QTest::newRow("no line split") << QStringList{"--no-line-split"} << QByteArray("Hi\r\nab")
                                       << header + hi + ab + pads(2) + trailer << QByteArray();
        QTest::newRow("LF line ends") << QStringList{"--lf-line-ends"} << QByteArray("Hi\nab")
                                      << header + hi + pads(22) + ab + pads(2) + trailer << QByteArray();
        // A Linux text built with the defaults: made, with a warning that names the option.
        QTest::newRow("LF as a character by default")
            << QStringList{} << QByteArray("Hi\nab") << header + characters("Hi\nab") + pads(5) + trailer
            << QByteArray("glyphon: warning: the input ends its lines with LF alone, so it is one line on the "
                          "calculator; --lf-line-ends makes each of them a line\n");
    }

    void buildMakesTheListingAndTheCalculatorFiles()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, listing);
        QFETCH(QByteArray, err);
        QVERIFY(TestFiles::write(pathOf("story.txt"), input));

        const Run run = glyphon(QStringList{"--build", "story.txt", "STORYBOOK", "--output-dir", "out"} + options);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(filesIn("out"), (QStringList{"STORYBOO.83p", "STORYBOO.8xp", "STORYBOO.asm", "STORYBOO.log"}));
        QCOMPARE(contents(pathOf("out/STORYBOO.asm")), listing);
        QCOMPARE(run.out, (pathOf("out/STORYBOO.83p") + "\n" + pathOf("out/STORYBOO.8xp") + "\n").toLocal8Bit());
        QCOMPARE(run.err, err);
        QVERIFY(contents(pathOf("out/STORYBOO.8xp")).startsWith("**TI83F*"));
    }

    // A text too large for a calculator's free memory, split: each
    // part a program that the packer checked, within the smaller free
    // memory, and the parts' listings joined are the whole text's.
    void splitBuildsPartsThatJoinToTheText_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("10 KB") << 10'000;
        QTest::newRow("30 KB") << 30'000;
        QTest::newRow("80 KB") << 80'000;
        QTest::newRow("200 KB") << 200'000;
    }

    void splitBuildsPartsThatJoinToTheText()
    {
        QFETCH(int, size);
        QRandomGenerator random(size);
        QByteArray text;
        while (text.size() < size)
            text += QByteArray(random.bounded(1, 70), char('a' + random.bounded(26))) + "\r\n";
        QVERIFY(TestFiles::write(pathOf("long.txt"), text));
        const int parts = static_cast<int>(TextSplit::ends(text, ListingEncoding{}, 24000).size());

        const Run run = glyphon({"--build", "long.txt", "CHAPTER", "--split", "--output-dir", "out"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QByteArray printed, joined;
        for (int part = 1; part <= parts; ++part) {
            // The name leaves room for the number within 8 characters.
            const QString shortName = QStringLiteral("CHAPTER").left(8 - QString::number(parts).size()) + QString::number(part);
            QVERIFY2(QFile::exists(pathOf("out/" + shortName + ".8xp")), qPrintable(filesIn("out").join(u' ')));
            printed += (pathOf("out/" + shortName + ".83p") + "\n" + pathOf("out/" + shortName + ".8xp") + "\n").toLocal8Bit();
            const QByteArray listing = contents(pathOf("out/" + shortName + ".asm"));
            joined += listing.mid(header.size(), listing.size() - header.size() - trailer.size());
            // Within the free memory: the packer warns of nothing.
            QVERIFY2(!contents(pathOf("out/" + shortName + ".log")).contains("warning"), qPrintable(shortName));
        }
        QCOMPARE(run.out, printed);
        QCOMPARE(filesIn("out").size(), 4 * parts);
        QBuffer input(&text), whole;
        QVERIFY(input.open(QIODevice::ReadOnly) && whole.open(QIODevice::WriteOnly));
        QVERIFY(encodeListing(input, text.size(), whole, ListingEncoding{}).ok());
        QCOMPARE(joined, whole.data().mid(header.size(), whole.data().size() - header.size() - trailer.size()));
    }

    // A split after a longer one of the same name removes the
    // earlier build's parts beyond its own, whole; a part changed since, or
    // a program of such a name built alone, is named and left as found.
    void earlierPartsBeyondTheNewOnesGo_data()
    {
        QTest::addColumn<QString>("between");
        QTest::newRow("a shorter build after a longer one") << "";
        QTest::newRow("a part changed since") << "changed";
        QTest::newRow("a program of such a name built alone") << "alone";
    }

    void earlierPartsBeyondTheNewOnesGo()
    {
        QFETCH(QString, between);
        const auto textOf = [](int size) {
            QByteArray text;
            while (text.size() < size)
                text += QByteArray(60, 'x') + "\r\n";
            return text;
        };
        const QByteArray longer = textOf(80'000);
        const QByteArray shorter = textOf(30'000);
        const int before = static_cast<int>(TextSplit::ends(longer, ListingEncoding{}, 24000).size());
        const int after = static_cast<int>(TextSplit::ends(shorter, ListingEncoding{}, 24000).size());
        QVERIFY2(after + 2 <= before && before <= 9, qPrintable(QString("%1 then %2 parts").arg(before).arg(after)));
        QVERIFY(TestFiles::write(pathOf("saga.txt"), longer));
        Run run = glyphon({"--build", "saga.txt", "SAGA", "--split", "--output-dir", "out"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QString lastName = QStringLiteral("SAGA%1").arg(before);
        if (between == "changed") {
            QFile listing(pathOf("out/" + lastName + ".asm"));
            QVERIFY(listing.open(QIODevice::Append) && listing.write("; mine\r\n") == 8);
        } else if (between == "alone") {
            run = glyphon({"--build", "story.txt", lastName, "--output-dir", "out"});
            QVERIFY2(run.exitCode == 0, run.err.constData());
        }
        QVERIFY(TestFiles::write(pathOf("saga.txt"), shorter));
        run = glyphon({"--build", "saga.txt", "SAGA", "--split", "--output-dir", "out"});
        QVERIFY2(run.exitCode == 0, run.err.constData());

        QStringList kept, removed;
        for (int part = 1; part <= before; ++part) {
            const QString name = QStringLiteral("SAGA%1").arg(part);
            if (part <= after || (!between.isEmpty() && name == lastName))
                kept << name + ".83p" << name + ".8xp" << name + ".asm" << name + ".log";
            else
                removed << name;
        }
        QCOMPARE(filesIn("out"), kept);
        QByteArray said = "glyphon: " + removed.join(", ").toLatin1() + ", of an earlier split, "
            + (removed.size() == 1 ? "was" : "were") + " removed.\n";
        if (!between.isEmpty())
            said += "glyphon: " + lastName.toLatin1() + " in " + pathOf("out").toLocal8Bit()
                + " is not of this build and was left as found.\n";
        QVERIFY2(run.err.endsWith(said), run.err.constData());
    }

    // A split text killed while its script runs leaves nothing the next
    // build does not clear: the script still ends and clears its own folder
    // and lock, and the next build removes the parts' temporary folder of a
    // process that is gone, and the script's of one that was killed itself;
    // those of a process that still runs stay.
    void whatAKilledBuildLeavesIsCleared()
    {
        const QTemporaryDir temporary;
        QVERIFY(QDir(m_dir.path()).mkdir("out"));
        QByteArray text;
        while (text.size() < 80'000)
            text += QByteArray(60, 'x') + "\r\n";
        QVERIFY(TestFiles::write(pathOf("saga.txt"), text));
        QProcess build;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", temporary.path());
        environment.insert("XDG_DATA_HOME", m_data.path());
        build.setProcessEnvironment(environment);
        build.setWorkingDirectory(m_dir.path());
        build.start(QStringLiteral(QUARNIX_PROGRAM_DIR "/glyphon"), {"--build", "saga.txt", "SAGA", "--split", "--output-dir", "out"});
        QVERIFY(build.waitForStarted());
        const auto hidden = [this] {
            return QDir(pathOf("out")).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).filter(QRegularExpression("^\\."));
        };
        QTRY_VERIFY_WITH_TIMEOUT(!hidden().filter(".asm-work.").isEmpty(), 30000);
        build.kill();
        QVERIFY(build.waitForFinished());
        QCOMPARE(QDir(temporary.path()).entryList({"glyphon-split-*"}, QDir::Dirs).size(), 1);
        // The script goes on alone until it finds nobody listening, then clears its own.
        QTRY_COMPARE_WITH_TIMEOUT(hidden(), QStringList(), 30000);

        // What a killed script leaves, named after its process, now gone; and after one still running.
        QProcess ended;
        ended.start("sleep", {"0.1"});
        QVERIFY(ended.waitForStarted());
        const QString gone = QString::number(ended.processId());
        QVERIFY(ended.waitForFinished());
        const QString running = QString::number(QCoreApplication::applicationPid());
        for (const QString &left : {".asm-work." + gone + ".abcdef", ".asm-work." + running + ".abcdef"})
            QVERIFY(QDir(pathOf("out")).mkdir(left));
        QVERIFY(QDir(temporary.path()).mkdir("glyphon-split-" + running + "-abcdef"));
        const Run next = [&] {
            QProcess again;
            again.setProcessEnvironment(environment);
            again.setWorkingDirectory(m_dir.path());
            again.start(QStringLiteral(QUARNIX_PROGRAM_DIR "/glyphon"), {"--build", "saga.txt", "SAGA", "--split", "--output-dir", "out"});
            return finished(again);
        }();
        QVERIFY2(next.exitCode == 0, next.err.constData());
        QCOMPARE(hidden(), QStringList{".asm-work." + running + ".abcdef"});
        QCOMPARE(QDir(temporary.path()).entryList({"glyphon-split-*"}, QDir::Dirs), QStringList{"glyphon-split-" + running + "-abcdef"});
    }

    // Each input under a name made of its file name; a name that cannot be
    // made is refused and the others are still built; two inputs that would
    // share a name are refused before anything is built; with --split, each
    // text is split under its own name. The table gives each reason's first
    // sentence once, and the error channel only warnings.
    void manyInputsAreBuiltUnderTheirOwnNames_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("all made") << QStringList{"story.txt", "my-notes_2.txt"} << 0
                                  << QByteArray("input\tname\toutcome\nstory.txt\tSTORY\tmade\n"
                                                "my-notes_2.txt\tMYNOTES2\tmade\n")
                                  << QStringList{"MYNOTES2.83p", "MYNOTES2.8xp", "MYNOTES2.asm", "MYNOTES2.log",
                                                 "STORY.83p", "STORY.8xp", "STORY.asm", "STORY.log"};
        QTest::newRow("a bad name, the others built")
            << QStringList{"2048.txt", "story.txt", "___.txt"} << 1
            << QByteArray("input\tname\toutcome\n"
                          "2048.txt\t-\tnot built: 2048 begins with a digit, and a program name begins with a letter\n"
                          "story.txt\tSTORY\tmade\n"
                          "___.txt\t-\tnot built: its name holds no letter or digit to make a program name of\n")
            << QStringList{"STORY.83p", "STORY.8xp", "STORY.asm", "STORY.log"};
        QTest::newRow("a name clash: nothing built")
            << QStringList{"story.txt", "my-notes_2.txt", "Story.md"} << 1 << QByteArray() << QStringList{};
        QTest::newRow("a missing input, the others built")
            << QStringList{"gone.txt", "story.txt"} << 1
            << QByteArray("input\tname\toutcome\ngone.txt\tGONE\tnot built: The input file gone.txt does not exist.\n"
                          "story.txt\tSTORY\tmade\n")
            << QStringList{"STORY.83p", "STORY.8xp", "STORY.asm", "STORY.log"};
        QTest::newRow("too large, not split")
            << QStringList{"large.txt", "story.txt"} << 1
            << QByteArray("input\tname\toutcome\nlarge.txt\tLARGE\tnot made: The listing of <large> would define a "
                          "program of more than 65516 bytes, more than a calculator file holds, so it was not written.\n"
                          "story.txt\tSTORY\tmade\n")
            << QStringList{"STORY.83p", "STORY.8xp", "STORY.asm", "STORY.log"};
        QTest::newRow("too large, split")
            << QStringList{"--split", "large.txt", "story.txt"} << 0
            << QByteArray("input\tname\toutcome\nlarge.txt\tLARGE\tmade: LARGE1, LARGE2, LARGE3, LARGE4\n"
                          "story.txt\tSTORY\tmade\n")
            << QStringList{"LARGE1.83p", "LARGE1.8xp", "LARGE1.asm", "LARGE1.log", "LARGE2.83p", "LARGE2.8xp", "LARGE2.asm",
                           "LARGE2.log", "LARGE3.83p", "LARGE3.8xp", "LARGE3.asm", "LARGE3.log", "LARGE4.83p", "LARGE4.8xp",
                           "LARGE4.asm", "LARGE4.log", "STORY.83p", "STORY.8xp", "STORY.asm", "STORY.log"};
    }

    void manyInputsAreBuiltUnderTheirOwnNames()
    {
        QFETCH(QStringList, inputs);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, table);
        QFETCH(QStringList, files);
        for (const QString &input : inputs)
            if (input.endsWith(".txt") && input != "story.txt" && input != "gone.txt")
                QVERIFY(TestFiles::write(pathOf(input), input == "large.txt" ? QByteArray(40000, 'a') : "Hello"));
        QVERIFY(TestFiles::write(pathOf("Story.md"), "Hello"));
        QVERIFY(QDir(m_dir.path()).mkdir("out"));
        const Run run = glyphon(QStringList{"--build-each"} + inputs + QStringList{"--output-dir", "out"});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(QString::fromLocal8Bit(run.out), QString::fromLocal8Bit(table).replace("<large>", pathOf("large.txt")));
        QCOMPARE(filesIn("out"), files);
        if (table.isEmpty())
            QCOMPARE(run.err, QByteArray("glyphon: story.txt and Story.md would both be built as STORY; nothing was "
                                         "built. Build them one by one under names of your own.\n"));
        else
            QCOMPARE(run.err, QByteArray());
    }

    // A refusal is the first line of the error output, before the warnings
    // of the build, so that a Makefile's reader sees the reason first.
    void theRefusalComesBeforeTheWarnings()
    {
        QVERIFY(TestFiles::write(pathOf("cave.txt"), "a\nb\n"));
        const Run run = glyphon({"--build", "cave.txt", "9LIVES"});
        QCOMPARE(run.exitCode, 1);
        const QList<QByteArray> lines = run.err.split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith("glyphon: ") && lines[0].contains("must begin with a letter"), run.err.constData());
        QVERIFY2(lines[1].startsWith("glyphon: warning: the input ends its lines with LF alone"), run.err.constData());
        QCOMPARE(lines[2], QByteArray());
    }

    // Lines that LF alone ends among lines that end in CR LF run on into the
    // next on the calculator: the warning counts them, names the first and
    // tells the option that keeps them apart; with it, nothing is said.
    void lineEndsThatRunOnAreWarnedOf_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("warning");
        QTest::newRow("two") << QByteArray("a\r\nb\nc\r\nd\ne") << QStringList{}
                             << QByteArray("glyphon: warning: 2 lines of the input end with LF alone while others end with "
                                           "CR, so on the calculator each runs on into the next (the first is line 2); "
                                           "--lf-line-ends makes a LF alone end a line too\n");
        QTest::newRow("one") << QByteArray("a\r\nb\r\nc\nd") << QStringList{}
                             << QByteArray("glyphon: warning: Line 3 of the input ends with LF alone while other lines end "
                                           "with CR, so on the calculator it runs on into the next; --lf-line-ends makes a "
                                           "LF alone end a line too\n");
        QTest::newRow("with --lf-line-ends") << QByteArray("a\r\nb\nc") << QStringList{"--lf-line-ends"} << QByteArray();
        // A split text's lines end alike in every part: said once, of the whole text.
        QTest::newRow("LF alone, split") << QByteArray("a long line\n").repeated(5000) << QStringList{"--split"}
                                         << QByteArray("glyphon: warning: the input ends its lines with LF alone, so it is "
                                                       "one line on the calculator; --lf-line-ends makes each of them a line\n");
    }

    void lineEndsThatRunOnAreWarnedOf()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, warning);
        QVERIFY(TestFiles::write(pathOf("mixed.txt"), text));
        const Run run = glyphon(QStringList{"--build", "mixed.txt", "MIXED"} + options);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, warning);
    }

    // A folder's name cannot start a line that reads as a message: on the
    // output its control characters are quoted, in the log they show as ?.
    void namesArePrintedWithTheirControlCharactersQuoted()
    {
        const QString folder = "out\nwarning: on fire\x1b[2J";
        QVERIFY(QDir(m_dir.path()).mkdir(folder));
        const Run run = glyphon({"--build", "story.txt", "STORY", "--output-dir", folder});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QString quoted = "$'" + m_dir.path() + "/out\\nwarning: on fire\\x1b[2J/STORY";
        QCOMPARE(QString::fromLocal8Bit(run.out), quoted + ".83p'\n" + quoted + ".8xp'\n");
        const QByteArray log = contents(QDir(pathOf(folder)).filePath("STORY.log"));
        QVERIFY2(!log.contains("\nwarning: on fire") && !log.contains('\x1b') && log.contains("out?warning: on fire?[2J"),
                 log.constData());
    }

    void outputGoesToTheCurrentFolderByDefault()
    {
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
        QTest::newRow("an output folder that is a file") << QStringList{"--build", "story.txt", "STORY", "--output-dir", "large.txt"}
                                                         << "large.txt is a file, not a folder, so the files cannot go there.";
        QTest::newRow("missing input folder") << QStringList{"--build", "gone/story.txt", "STORY"}
                                              << "The input file gone/story.txt does not exist.";
        // A typing slip makes no empty program.
        QTest::newRow("missing input") << QStringList{"--build", "typo.txt", "TYPO"} << "The input file typo.txt does not exist.";
        // A name is printed by the one rule: its control characters cannot steer the terminal.
        QTest::newRow("a control character in a missing input's name")
            << QStringList{"--build", "gone\x1b[7mX.txt", "GONE"} << "The input file $'gone\\x1b[7mX.txt' does not exist.";
        // Refused before the listing is written, however large it would be.
        QTest::newRow("too large") << QStringList{"--build", "large.txt", "LARGE"}
                                   << "large.txt would define a program of more than 65516 bytes, more than a "
                                      "calculator file holds, so it was not written.";
        QTest::newRow("and its way on") << QStringList{"--build", "large.txt", "LARGE"}
                                        << "split it into programs of their own. --split builds it as programs that each "
                                           "fit a calculator's free memory, one at a time.";
        QTest::newRow("line ends that Line Split pads past the limit")
            << QStringList{"--build", "lines.txt", "LINES"} << "lines.txt would define a program of more than 65516 bytes";
        QTest::newRow("and the way on") << QStringList{"--build", "lines.txt", "LINES"}
                                        << "without it the program would be 11 bytes, which a file holds. --no-line-split "
                                           "builds it so.";
        // Without Line Split a file would hold it, but no calculator's free memory.
        QTest::newRow("a way on that keeps Line Split") << QStringList{"--build", "wide.txt", "WIDE"}
                                                        << "without it the program would be 35011 bytes, which a file holds. "
                                                           "Without Line Split it would still not fit a calculator's free "
                                                           "memory; --split keeps Line Split and builds it as programs that "
                                                           "each fit, one at a time.";
    }

    void failuresExitOneWithTheReason()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        QVERIFY(TestFiles::write(pathOf("large.txt"), QByteArray(40000, 'a')));
        QVERIFY(TestFiles::write(pathOf("lines.txt"), QByteArray("\r\n").repeated(4 << 20)));
        QVERIFY(TestFiles::write(pathOf("wide.txt"), (QByteArray(25, 'x') + "\r\n").repeated(1400)));
        const Run run = glyphon(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("glyphon: ") && run.err.endsWith('\n') && run.err.count('\n') == 1, run.err.constData());
        QVERIFY2(QString::fromLocal8Bit(run.err).contains(reason), run.err.constData());
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QDir(m_dir.path()).entryList({"*.83p", "*.8xp"}, QDir::Files), QStringList());
        if (reason.contains("would define a program"))
            QCOMPARE(QDir(m_dir.path()).entryList({"*.asm"}, QDir::Files), QStringList());
        QVERIFY(!QFile::exists(pathOf("typo.txt")));
    }

    void inputThatTheBuildWritesIsRefused_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("outputDir");
        QTest::addColumn<bool>("split");
        QTest::newRow("the calculator file") << "GAME.8xp" << "." << false;
        QTest::newRow("the log in the output folder") << "out/GAME.log" << "out" << false;
        QTest::newRow("the listing by another spelling") << "out/../out/GAME.asm" << "out" << false;
        QTest::newRow("a link to the calculator file") << "link.83p" << "out" << false;
        // The text makes a few parts, GAME1, GAME2...: the second one's listing is the input.
        QTest::newRow("a part's listing, split") << "out/GAME2.asm" << "out" << true;
    }

    void inputThatTheBuildWritesIsRefused()
    {
        QFETCH(QString, input);
        QFETCH(QString, outputDir);
        QFETCH(bool, split);
        QVERIFY(QDir(m_dir.path()).mkdir("out"));
        // Large enough to be built in a few parts.
        const QByteArray mine = QByteArray("mine, all mine\r\n").repeated(4000);
        const QStringList files{"GAME.8xp", "out/GAME.log", "out/GAME.asm", "out/GAME.83p", "out/GAME2.asm"};
        for (const QString &file : files)
            QVERIFY(TestFiles::write(pathOf(file), mine));
        QVERIFY(QFile::link(pathOf("out/GAME.83p"), pathOf("link.83p")));
        QStringList arguments{"--build", input, "GAME", "--output-dir", outputDir};
        if (split)
            arguments << "--split";
        const Run run = glyphon(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("a file that this build writes"), run.err.constData());
        // The input is named whole, as the build took it.
        QVERIFY2(run.err.contains(QFileInfo(pathOf(input)).absoluteFilePath().toLocal8Bit()), run.err.constData());
        for (const QString &file : files)
            QCOMPARE(contents(pathOf(file)), mine);
        // Refused before anything was written.
        QCOMPARE(filesIn("out"), (QStringList{"GAME.83p", "GAME.asm", "GAME.log", "GAME2.asm"}));
        QVERIFY(!QFile::exists(pathOf("GAME.asm")));
    }

    // Two builds of one name in one folder: their scripts run one after the
    // other. The build whose listing the other replaced makes nothing and
    // says so; the other makes its own text's program.
    void buildsOfOneNameRunOneAfterTheOther()
    {
        QVERIFY(QDir(m_dir.path()).mkdir("out"));
        QVERIFY(TestFiles::write(pathOf("second.txt"), "Other text"));
        // While the lock is held elsewhere, neither script may start its work.
        QFile lock(pathOf("out/.RACE.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        QCOMPARE(::flock(lock.handle(), LOCK_EX), 0);
        QList<QProcess *> builds;
        for (const char *input : {"story.txt", "second.txt"}) {
            auto *process = new QProcess(this);
            process->setWorkingDirectory(m_dir.path());
            process->start(QStringLiteral(QUARNIX_PROGRAM_DIR "/glyphon"), {"--build", input, "RACE", "--output-dir", "out"});
            QVERIFY(process->waitForStarted());
            builds << process;
        }
        // Each build says at once that it waits, while the lock is still held.
        const QByteArray waited = "asm.sh: waiting for another build of RACE to end\n";
        QList<QByteArray> errs(builds.size());
        const auto bothWait = [&] {
            bool all = true;
            for (int at = 0; at < builds.size(); ++at) {
                errs[at] += builds[at]->readAllStandardError();
                all = all && errs[at].startsWith(waited);
            }
            return all;
        };
        QTRY_VERIFY_WITH_TIMEOUT(bothWait(), 30000);
        QCOMPARE(filesIn("out"), (QStringList{"RACE.asm"}));
        QCOMPARE(::flock(lock.handle(), LOCK_UN), 0);

        QStringList made;
        for (int at = 0; at < builds.size(); ++at) {
            QProcess *process = builds[at];
            QVERIFY(process->waitForFinished(60000));
            const QByteArray out = process->readAllStandardOutput();
            const QByteArray err = errs[at].mid(waited.size()) + process->readAllStandardError();
            if (process->exitCode() == 0) {
                QCOMPARE(out, (pathOf("out/RACE.83p") + "\n" + pathOf("out/RACE.8xp") + "\n").toLocal8Bit());
                made << (at == 0 ? "Hi" : "Other text");
            } else {
                QCOMPARE(process->exitCode(), 1);
                QCOMPARE(out, QByteArray());
                QVERIFY2(err.startsWith("glyphon: Another build of RACE replaced RACE.asm before this build could "
                                        "assemble it, so this build made nothing;"), err.constData());
            }
            delete process;
        }
        QCOMPARE(made.size(), 1);
        // The program is the text of the build that said it was made.
        QVERIFY2(contents(pathOf("out/RACE.8xp")).contains(made.first().toLatin1()), qPrintable(made.first()));
        // The log is the made build's: the overtaken one leaves none.
        const QByteArray log = contents(pathOf("out/RACE.log"));
        QCOMPARE(log.count("Assembling"), 1);
        QVERIFY2(log.contains("Wrote"), log.constData());
        QCOMPARE(filesIn("out"), (QStringList{"RACE.83p", "RACE.8xp", "RACE.asm", "RACE.log"}));
        QCOMPARE(QDir(pathOf("out")).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"RACE.83p", "RACE.8xp", "RACE.asm", "RACE.log"}));
    }

    void usageErrorsExitTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{"--bogus"};
        QTest::newRow("no command") << QStringList{"story.txt", "STORY"};
        QTest::newRow("no name") << QStringList{"--build", "story.txt"};
        QTest::newRow("too many") << QStringList{"--build", "story.txt", "A", "B"};
        QTest::newRow("output dir without a value") << QStringList{"--build", "story.txt", "STORY", "--output-dir"};
        QTest::newRow("output dir empty") << QStringList{"--build", "story.txt", "STORY", "--output-dir", ""};
        QTest::newRow("output dir given twice") << QStringList{"--build", "story.txt", "STORY", "--output-dir", "a",
                                                               "--output-dir=b"};
        QTest::newRow("split given twice") << QStringList{"--build", "story.txt", "STORY", "--split", "--split"};
        QTest::newRow("an empty name") << QStringList{"--build", "story.txt", ""};
        QTest::newRow("an empty input") << QStringList{"--build", "", "STORY"};
        // Words typed are quoted, never let start a line or steer the terminal.
        QTest::newRow("an unknown option with a line end and an escape")
            << QStringList{"--bogus\nglyphon: made\x1b[2J"};
        QTest::newRow("no command, words with a line end and an escape")
            << QStringList{"story.txt\nTry", "STORY\x1b[7m"};
    }

    void usageErrorsExitTwo()
    {
        QFETCH(QStringList, arguments);
        const Run run = glyphon(arguments);
        QCOMPARE(run.exitCode, 2);
        // One line of reason, then where to read more.
        QVERIFY2(run.err.startsWith("glyphon: ") && run.err.endsWith("\nTry 'glyphon --help'.\n")
                     && run.err.count('\n') == 2 && !run.err.contains('\x1b'), run.err.constData());
        QCOMPARE(filesIn("."), QStringList{"story.txt"});
    }

    // A file whose name begins with a colon is a file like any other, on
    // every command line: read, built, and never written over unlooked at.
    void namesBeginningWithAColonAreFiles()
    {
        QVERIFY(TestFiles::write(pathOf(":notes.txt"), "Hi"));
        QVERIFY(QDir().mkdir(pathOf(":out")));
        const Run run = glyphon({"--build", ":notes.txt", "NOTES", "--output-dir", ":out"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(filesIn(":out"), (QStringList{"NOTES.83p", "NOTES.8xp", "NOTES.asm", "NOTES.log"}));
        const Run many = glyphon({"--build-each", ":notes.txt", "story.txt", "--output-dir", ":out"});
        QCOMPARE(many.exitCode, 0);
        QCOMPARE(many.out, QByteArray("input\tname\toutcome\n./:notes.txt\tNOTES\tmade\nstory.txt\tSTORY\tmade\n"));
    }

    // A standard output that cannot take the list of files made is a
    // failure with its reason: the list is not lost without a word.
    void aFullStandardOutputFails_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a build") << QStringList{"--build", "story.txt", "STORY"};
        QTest::newRow("--version") << QStringList{"--version"};
    }

    void aFullStandardOutputFails()
    {
        QFETCH(QStringList, arguments);
        const Run run = glyphon(arguments, "/dev/full");
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray("glyphon: Cannot write to the standard output: the disk is full; what was written "
                                     "there is cut short.\n"));
    }

    // A disk that fills as the calculator files are written: the build
    // fails and says why, and no empty file is told as made. The disk is a
    // file system of the test's own, made a page larger each time until the
    // listing, the assembly and the log fit and the calculator files do not.
    void aDiskThatFillsAtTheCalculatorFilesFailsTheBuild()
    {
        QVERIFY(TestFiles::write(pathOf("story.txt"), QByteArray("Hello there, a story line.\r\n").repeated(60)));
        QVERIFY(QDir(m_dir.path()).mkdir("small"));
        const QString glyphonProgram = QStringLiteral(QUARNIX_PROGRAM_DIR "/glyphon");
        for (int pages = 14; pages <= 26; ++pages) {
            QProcess process;
            const Run run = started(process, "unshare",
                                    {"-rm", "sh", "-c",
                                     QStringLiteral("mount -t tmpfs -o size=%1k tmpfs small || exit 77\n"
                                                    "\"$0\" --build story.txt STORY --output-dir small\n"
                                                    "status=$?\n"
                                                    "for made in small/STORY.83p small/STORY.8xp; do\n"
                                                    "  [ ! -e \"$made\" ] || [ -s \"$made\" ] || echo \"empty $made\" >&2\n"
                                                    "done\n"
                                                    "exit $status")
                                         .arg(pages * 4),
                                     glyphonProgram});
            if (run.exitCode == 77)
                QSKIP("This machine lets no test mount a small file system.");
            QVERIFY2(!run.err.contains("empty"), run.err.constData());
            if (run.err.contains(".83p: the disk is full") || run.err.contains(".8xp: the disk is full")) {
                QCOMPARE(run.exitCode, 1);
                QVERIFY2(QRegularExpression("^glyphon: Cannot write STORY\\.(83p|8xp): the disk is full\\.\n$")
                             .match(QString::fromLocal8Bit(run.err))
                             .hasMatch(),
                         run.err.constData());
                return;
            }
            QVERIFY2(run.exitCode != 0 || run.out.contains("STORY.8xp"), run.err.constData());
        }
        QFAIL("No disk size made the calculator files fail alone.");
    }

    // The window needs a display; without one, a line says so and which options need none.
    void windowWithoutADisplaySaysSo()
    {
        const Run run = glyphon({"story.txt"});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray("glyphon: there is no display to show the window on; --build, --help and "
                                     "--version work without one.\n"));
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

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_glyphon_command_line.moc"
