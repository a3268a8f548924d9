// Levelsets under git with Tessary as its diff's text conversion and its
// merge driver: real git, in a repository of a temporary folder, judged by
// what git itself does.
#include "levelset/record_text.h"
#include "program_run.h"
#include "test_files.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString tessary = QStringLiteral(QUARNIX_PROGRAM_DIR "/tessary");

// A level with the cells given ("1,2=B"; rows and columns from 1) and Blank elsewhere.
QByteArray level(const QStringList &cells)
{
    TileGrid::Tiles tiles;
    for (auto &row : tiles)
        row.fill(TileKind::Blank);
    for (const QString &cell : cells) {
        const char letter = cell.section(u'=', 1).at(0).toLatin1();
        for (const TileKindFacts &facts : tileKinds)
            if (facts.letter == letter)
                tiles[cell.section(u',', 0, 0).toInt() - 1][cell.section(u',', 1).section(u'=', 0, 0).toInt() - 1] =
                    facts.kind;
    }
    return RecordText::lines(tiles);
}

QByteArray header(int count)
{
    return ".db \"QRXLVL\",0\r\n.db " + QByteArray::number(count) + "\r\n";
}

} // namespace

class LevelsetGitTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString levelsPath() const { return m_dir.filePath("levels.z80"); }

    Run run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A git of its own: no user's settings, a fixed author.
        environment.insert("HOME", m_dir.filePath("home"));
        environment.insert("GIT_CONFIG_NOSYSTEM", "1");
        for (const char *name : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"})
            environment.insert(name, "Level Designer");
        for (const char *name : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"})
            environment.insert(name, "designer@example.org");
        environment.remove("QT_QPA_PLATFORM");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_dir.filePath("repository"));
        process.start(program, arguments);
        process.closeWriteChannel();
        return finished(process);
    }

    Run git(const QStringList &arguments) { return run("git", arguments); }

    // Commits the levelset as `bytes` on the branch checked out.
    void commit(const QByteArray &bytes, const QString &message)
    {
        QVERIFY(TestFiles::write(m_dir.filePath("repository/levels.z80"), bytes));
        QCOMPARE(git({"add", "levels.z80"}).exitCode, 0);
        const Run committed = git({"commit", "-q", "-m", message});
        QVERIFY2(committed.exitCode == 0, committed.err.constData());
    }

    // A repository set up by tessary --git-setup, with `base` on main and
    // `ours` and `theirs` on two branches, `theirs` merged into `ours`.
    Run merged(const QByteArray &base, const QByteArray &ours, const QByteArray &theirs)
    {
        Run failed;
        if (!QDir(m_dir.path()).mkpath("repository") || !QDir(m_dir.path()).mkpath("home")
            || git({"init", "-q", "-b", "main"}).exitCode != 0)
            return failed;
        const Run setUp = run(tessary, {"--git-setup"});
        if (setUp.exitCode != 0) {
            qWarning("%s", setUp.err.constData());
            return failed;
        }
        commit(base, "base");
        git({"branch", "theirs"});
        commit(ours, "ours");
        git({"checkout", "-q", "theirs"});
        commit(theirs, "theirs");
        git({"checkout", "-q", "main"});
        if (QTest::currentTestFailed())
            return failed;
        return git({"merge", "-q", "--no-edit", "theirs"});
    }

    QByteArray mergedLevelset() const { return TestFiles::contents(m_dir.filePath("repository/levels.z80")); }

private slots:
    void init()
    {
        QVERIFY(TestFiles::empty(m_dir.path()));
    }

    void setUpWritesTheAttributesOnceAndTheDrivers()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("repository/sub") && QDir(m_dir.path()).mkpath("home"));
        QCOMPARE(git({"init", "-q"}).exitCode, 0);
        QVERIFY(TestFiles::write(m_dir.filePath("repository/.gitattributes"), "*.png binary"));
        const Run first = run(tessary, {"--git-setup"});
        QCOMPARE(first.exitCode, 0);
        QVERIFY2(first.out.contains("Wrote to "), first.out.constData());
        QCOMPARE(run(tessary, {"--git-setup"}).exitCode, 0);
        QCOMPARE(TestFiles::contents(m_dir.filePath("repository/.gitattributes")),
                 QByteArray("*.png binary\n*.z80 diff=quarnix merge=quarnix\n"));
        QCOMPARE(git({"config", "merge.quarnix.driver"}).out, "'" + tessary.toUtf8() + "' --merge %O %A %B\n");
        QCOMPARE(git({"config", "diff.quarnix.textconv"}).out, "'" + tessary.toUtf8() + "' --text\n");
    }

    void setUpOutsideARepositoryIsRefused()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("repository") && QDir(m_dir.path()).mkpath("home"));
        const Run refused = run(tessary, {"--git-setup"});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.startsWith("tessary: "), refused.err.constData());
        QVERIFY(!QFile::exists(m_dir.filePath("repository/.gitattributes")));
    }

    // Two designers paint different cells of one row and each appends a level.
    void differentCellsMergeCleanly()
    {
        const Run merge = merged(header(1) + level({"1,1=W"}), header(2) + level({"1,1=W", "4,2=B"}) + level({"7,7=P"}),
                                 header(2) + level({"1,1=W", "4,9=+"}) + level({"7,7=W"}));
        QVERIFY2(merge.exitCode == 0, merge.err.constData());
        QCOMPARE(mergedLevelset(), header(3) + level({"1,1=W", "4,2=B", "4,9=+"}) + level({"7,7=P"}) + level({"7,7=W"}));
        const Run check = run(tessary, {"--check", "levels.z80"});
        QVERIFY2(check.exitCode == 0, check.out + check.err);
    }

    void oneCellChangedTwoWaysIsAConflictThatStillReads()
    {
        const Run merge = merged(header(1) + level({}), header(1) + level({"3,3=B"}), header(1) + level({"3,3=P"}));
        QCOMPARE(merge.exitCode, 1);
        QVERIFY2(merge.err.contains("tessary: conflict: level 1: row 3, column 3: Bomb on our side, Poison on theirs"),
                 merge.err.constData());
        QCOMPARE(mergedLevelset(), header(1) + "; merge conflict: row 3, column 3: Bomb on our side, Poison on theirs, "
                                               "Blank before; ours kept\r\n" + level({"3,3=B"}));
        QCOMPARE(run(tessary, {"--check", "levels.z80"}).exitCode, 0);
        QVERIFY(git({"diff", "--name-only", "--diff-filter=U"}).out.contains("levels.z80"));
        // A rewrite keeps the conflict's note with its level, as any note.
        const Run rewritten = run(tessary, {"--rewrite", "levels.z80", "--duplicate", "1", "--output", "-"});
        QCOMPARE(rewritten.exitCode, 0);
        QCOMPARE(rewritten.out, header(1) + "; merge conflict: row 3, column 3: Bomb on our side, Poison on theirs, "
                                            "Blank before; ours kept\r\n" + level({"3,3=B"}) + level({"3,3=B"}));
    }

    void aMoveMergesWithACellChange()
    {
        const QByteArray a = level({"1,1=W"}), b = level({"2,2=B"}), c = level({"3,3=P"});
        const Run merge = merged(header(3) + a + b + c, header(3) + c + a + b, header(3) + a + b + level({"3,3=P", "5,5=-"}));
        QVERIFY2(merge.exitCode == 0, merge.err.constData());
        QCOMPARE(mergedLevelset(), header(3) + level({"3,3=P", "5,5=-"}) + a + b);
    }

    // Something that is no levelset leaves git's own conflict.
    void aFileThatIsNoLevelsetIsLeftToGit()
    {
        const Run merge = merged(header(1) + level({}), header(1) + level({"3,3=B"}), "not a levelset\r\n.db 9,9\r\n");
        QVERIFY(merge.exitCode != 0);
        QVERIFY2(merge.err.contains("Nothing was merged."), merge.err.constData());
    }

    // Exit codes as diff's: 0 the same, 1 different, 2 trouble; a merge
    // with a file that is no levelset leaves OURS to the byte.
    void commandsTellTroubleApart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("errStart");
        QTest::newRow("diff, the same") << QStringList{"--diff", "a.z80", "a.z80"} << 0 << QByteArray() << QByteArray();
        QTest::newRow("diff, a level added") << QStringList{"--diff", "a.z80", "b.z80"} << 1
                                             << QByteArray("header 1: count 1 -> 2\nlevel 2 added\n") << QByteArray();
        QTest::newRow("diff, no levelset") << QStringList{"--diff", "a.z80", "bad.z80"} << 2 << QByteArray()
                                           << QByteArray("tessary: bad.z80: Line 3: a line of a level holds 12 values");
        QTest::newRow("diff, missing") << QStringList{"--diff", "gone.z80", "a.z80"} << 2 << QByteArray()
                                       << QByteArray("tessary: Cannot open gone.z80: ");
        QTest::newRow("diff, drawn") << QStringList{"--diff", "a.z80", "b.z80", "changes.png"} << 1
                                     << QByteArray("header 1: count 1 -> 2\nlevel 2 added\nWrote changes.png\n")
                                     << QByteArray();
        QTest::newRow("diff, drawn over a levelset") << QStringList{"--diff", "a.z80", "b.z80", "b.z80"} << 2 << QByteArray()
                                                     << QByteArray("tessary: b.z80 names no picture format");
        QTest::newRow("merge, no levelset") << QStringList{"--merge", "a.z80", "b.z80", "bad.z80"} << 2 << QByteArray()
                                            << QByteArray("tessary: bad.z80: Line 3: a line of a level holds 12 values");
        QTest::newRow("text, no levelset") << QStringList{"--text", "bad.z80"} << 1 << QByteArray()
                                           << QByteArray("tessary: bad.z80: Line 3: a line of a level holds 12 values");
        QTest::newRow("text onto a full disk") << QStringList{"--text", "a.z80"} << 1 << QByteArray()
                                               << QByteArray("tessary: Cannot write to the standard output");
    }

    void commandsTellTroubleApart()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, errStart);
        QVERIFY(QDir(m_dir.path()).mkpath("repository") && QDir(m_dir.path()).mkpath("home"));
        const QByteArray a = header(1) + level({"1,1=W"});
        const QByteArray b = header(2) + level({"1,1=W"}) + level({"2,2=B"});
        QVERIFY(TestFiles::write(m_dir.filePath("repository/a.z80"), a));
        QVERIFY(TestFiles::write(m_dir.filePath("repository/b.z80"), b));
        QVERIFY(TestFiles::write(m_dir.filePath("repository/bad.z80"), header(1) + ".db 9,9\r\n"));
        const bool full = QByteArray(QTest::currentDataTag()).contains("full disk");
        const Run done = full ? run("sh", QStringList{"-c", "exec \"$0\" \"$@\" > /dev/full", tessary} + arguments) : run(tessary, arguments);
        QCOMPARE(done.exitCode, exitCode);
        QCOMPARE(done.out, out);
        QVERIFY2(done.err.startsWith(errStart), done.err.constData());
        QCOMPARE(TestFiles::contents(m_dir.filePath("repository/b.z80")), b);
    }

    void diffShowsOneLetterForOnePaintedCell()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("repository") && QDir(m_dir.path()).mkpath("home"));
        QCOMPARE(git({"init", "-q"}).exitCode, 0);
        QCOMPARE(run(tessary, {"--git-setup"}).exitCode, 0);
        commit(header(1) + level({"1,1=W"}), "one level");
        QVERIFY(TestFiles::write(m_dir.filePath("repository/levels.z80"), header(1) + level({"1,1=W", "2,5=B"})));
        const Run diff = git({"diff", "-U0", "levels.z80"});
        QCOMPARE(diff.exitCode, 0);
        QStringList changed;
        for (const QByteArray &line : diff.out.split('\n'))
            if ((line.startsWith('-') || line.startsWith('+')) && !line.startsWith("---") && !line.startsWith("+++"))
                changed << QString::fromLatin1(line);
        QCOMPARE(changed, (QStringList{"-............", "+....B......."}));
    }
};

QTEST_GUILESS_MAIN(LevelsetGitTest)
#include "tst_levelset_git.moc"
