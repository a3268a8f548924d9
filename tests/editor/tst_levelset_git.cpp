// Levelsets under git with Tessary as its diff's text conversion and its
// merge driver: real git, in a repository of a temporary folder, judged by
// what git itself does.
#include "levelset/record_text.h"
#include "program_run.h"
#include "test_files.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The program under test: the build's program folder joined at compile time with tessary, and the
// same path every git config value below is expected to quote.
const QString tessary = QStringLiteral(QUARNIX_PROGRAM_DIR "/tessary");

// A level with the cells given ("1,2=B"; rows and columns from 1) and Blank elsewhere.
QByteArray level(const QStringList &cells)
{
    // Every cell starts Blank, so the level differs from an empty one only in the cells named.
    TileGrid::Tiles tiles;
    for (auto &row : tiles)
        row.fill(TileKind::Blank);
    // Each entry reads as row, column and letter: "4,9=+" puts the kind whose letter is '+' at
    // index [3][8]. A letter no kind has leaves the cell Blank.
    for (const QString &cell : cells) {
        const char letter = cell.section(u'=', 1).at(0).toLatin1();
        for (const TileKindFacts &facts : tileKinds)
            if (facts.letter == letter)
                tiles[cell.section(u',', 0, 0).toInt() - 1][cell.section(u',', 1).section(u'=', 0, 0).toInt() - 1] =
                    facts.kind;
    }
    // Only the level's record lines; callers put header() in front, so one file can hold several
    // levelsets or a count that does not match the levels under it.
    return RecordText::lines(tiles);
}

// The lines a diff removes and adds.
QStringList changedLines(const QByteArray &diff)
{
    // Keeps the removed and added lines of a unified diff; the ---/+++ file names and the @@ hunk
    // headers are dropped, so only content lines are compared.
    QStringList changed;
    for (const QByteArray &line : diff.split('\n'))
        if ((line.startsWith('-') || line.startsWith('+')) && !line.startsWith("---") && !line.startsWith("+++"))
            changed << QString::fromLatin1(line);
    return changed;
}

QByteArray header(int count)
{
    return ".db \"QRXLVL\",0\r\n.db " + QByteArray::number(count) + "\r\n";
}

} // namespace

// Every slot works in one temporary folder shared for the object's life: repository is git's work
// tree and every program's working folder, home is the home folder runWithOwnGit is given. init
// requires TestFiles::empty on it to succeed before each slot.
class LevelsetGitTest : public QObject {
    Q_OBJECT

private:
    // Holds repository and home; the relative names slots pass, such as levels.z80, are those
    // under repository.
    QTemporaryDir m_dir;

    QString levelsPath() const { return m_dir.filePath("levels.z80"); }

    // git and tessary both run here, so tessary sees the same repository, configuration and
    // working folder git does.
    Run run(const QString &program, const QStringList &arguments)
    {
        return runWithOwnGit(program, arguments, m_dir.filePath("repository"), m_dir.filePath("home"));
    }

    Run git(const QStringList &arguments) { return run("git", arguments); }

    // Commits the levelset as `bytes` on the branch checked out.
    void commit(const QByteArray &bytes, const QString &message)
    {
        // A failed QVERIFY returns only from this helper, so callers that go on must test
        // QTest::currentTestFailed, as branchesMerged does.
        QVERIFY(TestFiles::write(m_dir.filePath("repository/levels.z80"), bytes));
        QCOMPARE(git({"add", "levels.z80"}).exitCode, 0);
        const Run committed = git({"commit", "-q", "-m", message});
        QVERIFY2(committed.exitCode == 0, committed.err.constData());
    }

    // A repository set up by tessary --git-setup, with `base` on main and
    // `ours` and `theirs` on two branches, `theirs` merged into `ours`.
    Run merged(const QByteArray &base, const QByteArray &ours, const QByteArray &theirs, const QString &program = tessary)
    {
        // A folder that cannot be set up gives a default Run, and the calling slot fails on its
        // exit code or the file's contents.
        if (!setUp(program))
            return {};
        commit(base, "base");
        return branchesMerged(ours, theirs);
    }

    // Both branches add the levelset: git hands the driver an empty base.
    Run addedOnBothBranches(const QByteArray &ours, const QByteArray &theirs)
    {
        // The readme commit gives main a first commit to branch from, and keeps levels.z80 out of
        // the common ancestor.
        if (!setUp(tessary) || !TestFiles::write(m_dir.filePath("repository/readme"), "levels"))
            return {};
        git({"add", "readme"});
        git({"commit", "-q", "-m", "start"});
        return branchesMerged(ours, theirs);
    }

    // `ours` committed on main, `theirs` on a branch from it, and merged.
    Run branchesMerged(const QByteArray &ours, const QByteArray &theirs)
    {
        // The branch is made before ours is committed, so both sides start from the same commit.
        git({"branch", "theirs"});
        commit(ours, "ours");
        git({"checkout", "-q", "theirs"});
        commit(theirs, "theirs");
        // Back on main, so the merge writes its result into the work tree file that mergedLevelset
        // reads.
        git({"checkout", "-q", "main"});
        if (QTest::currentTestFailed())
            return {};
        // --no-edit keeps git from opening an editor for the merge message; the Run is what the
        // driver's outcome made git do.
        return git({"merge", "-q", "--no-edit", "theirs"});
    }

    bool setUp(const QString &program)
    {
        // -b main names the branch whatever default the git configuration gives, which
        // branchesMerged's checkout of main relies on.
        if (!QDir(m_dir.path()).mkpath("repository") || !QDir(m_dir.path()).mkpath("home")
            || git({"init", "-q", "-b", "main"}).exitCode != 0)
            return false;
        // --git-setup runs in the repository; on failure its error goes to the log so the reason
        // shows in the failing slot.
        const Run setUp = run(program, {"--git-setup"});
        if (setUp.exitCode != 0)
            qWarning("%s", setUp.err.constData());
        return setUp.exitCode == 0;
    }

    // Read after the merge whether clean or not, so a conflict's note and the side kept are seen
    // as written.
    QByteArray mergedLevelset() const { return TestFiles::contents(m_dir.filePath("repository/levels.z80")); }

private slots:
    void init()
    {
        QVERIFY(TestFiles::empty(m_dir.path()));
    }

    // The .gitattributes line already there is kept, and the *.z80 rule is appended once though
    // setup runs twice. %O, %A, %B and %P are git's placeholders for the ancestor, ours, theirs
    // and the path.
    void setUpWritesTheAttributesOnceAndTheDrivers()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("repository/sub") && QDir(m_dir.path()).mkpath("home"));
        QCOMPARE(git({"init", "-q"}).exitCode, 0);
        QVERIFY(TestFiles::write(m_dir.filePath("repository/.gitattributes"), "*.png binary"));
        const Run first = run(tessary, {"--git-setup"});
        QCOMPARE(first.exitCode, 0);
        // Only the first run is checked for saying where it wrote.
        QVERIFY2(first.out.contains("Wrote to "), first.out.constData());
        QCOMPARE(run(tessary, {"--git-setup"}).exitCode, 0);
        QCOMPARE(TestFiles::contents(m_dir.filePath("repository/.gitattributes")),
                 QByteArray("*.png binary\n*.z80 diff=quarnix merge=quarnix\n"));
        QCOMPARE(git({"config", "merge.quarnix.driver"}).out, "'" + tessary.toUtf8() + "' --merge %O %A %B %P\n");
        QCOMPARE(git({"config", "diff.quarnix.textconv"}).out, "'" + tessary.toUtf8() + "' --text\n");
        QCOMPARE(git({"config", "mergetool.quarnix.cmd"}).out,
                 "'" + tessary.toUtf8() + "' --mergetool -- \"$BASE\" \"$LOCAL\" \"$REMOTE\" \"$MERGED\"\n");
    }

    // A rule the team narrowed to their levelsets stays as it is, and the
    // backups a rewrite keeps beside a levelset stay out of what git adds.
    void setUpKeepsANarrowedRuleAndIgnoresBackups()
    {
        // A rule already naming the quarnix drivers, even for a narrower pattern, is left as it
        // stands and no *.z80 line is added; the output explains that each clone must run setup
        // itself.
        QVERIFY(QDir(m_dir.path()).mkpath("repository/game") && QDir(m_dir.path()).mkpath("home"));
        QCOMPARE(git({"init", "-q"}).exitCode, 0);
        const QByteArray narrowed = "game/levels*.z80 diff=quarnix merge=quarnix\n";
        QVERIFY(TestFiles::write(m_dir.filePath("repository/.gitattributes"), narrowed));
        const Run setUp = run(tessary, {"--git-setup"});
        QCOMPARE(setUp.exitCode, 0);
        QVERIFY2(setUp.out.contains("already names levelsets: game/levels*.z80 diff=quarnix merge=quarnix\n"),
                 setUp.out.constData());
        QVERIFY2(setUp.out.contains("each clone runs tessary --git-setup once"), setUp.out.constData());
        QCOMPARE(TestFiles::contents(m_dir.filePath("repository/.gitattributes")), narrowed);
        // The two backup patterns are written once; the second setup run leaves .gitignore the
        // same.
        QCOMPARE(TestFiles::contents(m_dir.filePath("repository/.gitignore")), QByteArray("*.z80.bak\n*.z80.*.bak\n"));
        QCOMPARE(run(tessary, {"--git-setup"}).exitCode, 0);
        QCOMPARE(TestFiles::contents(m_dir.filePath("repository/.gitignore")), QByteArray("*.z80.bak\n*.z80.*.bak\n"));
        // One file for each pattern: status of game lists nothing, so git sees neither backup.
        for (const char *name : {"game/levels.z80.bak", "game/levels.z80.2.bak"})
            QVERIFY(TestFiles::write(m_dir.filePath("repository/") + name, header(1) + level({})));
        QCOMPARE(git({"status", "--porcelain", "--untracked-files=all", "game"}).out, QByteArray());
    }

    // No git init here, so the folder is no repository.
    void setUpOutsideARepositoryIsRefused()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("repository") && QDir(m_dir.path()).mkpath("home"));
        const Run refused = run(tessary, {"--git-setup"});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.startsWith("tessary: "), refused.err.constData());
        // Refused before writing anything.
        QVERIFY(!QFile::exists(m_dir.filePath("repository/.gitattributes")));
    }

    // Two designers paint different cells of one row and each appends a level.
    void differentCellsMergeCleanly()
    {
        // Ours paints row 4, column 2 and appends a level; theirs paints row 4, column 9 and
        // appends another. Both cells land in level 1, both new levels follow with ours first, and
        // the count becomes 3.
        const Run merge = merged(header(1) + level({"1,1=W"}), header(2) + level({"1,1=W", "4,2=B"}) + level({"7,7=P"}),
                                 header(2) + level({"1,1=W", "4,9=+"}) + level({"7,7=W"}));
        QVERIFY2(merge.exitCode == 0, merge.err.constData());
        QCOMPARE(mergedLevelset(), header(3) + level({"1,1=W", "4,2=B", "4,9=+"}) + level({"7,7=P"}) + level({"7,7=W"}));
        const Run check = run(tessary, {"--check", "levels.z80"});
        QVERIFY2(check.exitCode == 0, check.out + check.err);
    }

    void oneCellChangedTwoWaysIsAConflictThatStillReads()
    {
        // Base Blank at row 3, column 3; ours Bomb, theirs Poison: one cell, two answers.
        const Run merge = merged(header(1) + level({}), header(1) + level({"3,3=B"}), header(1) + level({"3,3=P"}));
        QCOMPARE(merge.exitCode, 1);
        // The file is named as the user knows it, not as git's temporary copy.
        QVERIFY2(merge.err.contains("tessary: levels.z80: conflict: level 1: row 3, column 3: Bomb on our side, Poison on theirs"),
                 merge.err.constData());
        // Ours' cell is kept and a note line goes above the level, naming both sides and the
        // base's kind.
        QCOMPARE(mergedLevelset(), header(1) + "; merge conflict: row 3, column 3: Bomb on our side, Poison on theirs, "
                                               "Blank before; ours kept\r\n" + level({"3,3=B"}));
        // A conflict left is no levelset to commit: --check says where, as a pre-commit check reads it.
        const Run check = run(tessary, {"--check", "levels.z80"});
        QCOMPARE(check.exitCode, 1);
        QVERIFY2(check.err.startsWith("tessary: levels.z80: line 3: a merge conflict is left: row 3, column 3: Bomb on our "
                                      "side, Poison on theirs, Blank before; ours kept\n"),
                 check.err.constData());
        // --diff-filter=U lists files git still holds as unmerged.
        QVERIFY(git({"diff", "--name-only", "--diff-filter=U"}).out.contains("levels.z80"));
        // A rewrite keeps the conflict's note with its level, as any note.
        const Run rewritten = run(tessary, {"--rewrite", "levels.z80", "--duplicate", "1", "--output", "-"});
        QCOMPARE(rewritten.exitCode, 0);
        // The note stays with the level it was written for: the duplicate, placed after it, comes
        // without one.
        QCOMPARE(rewritten.out, header(1) + "; merge conflict: row 3, column 3: Bomb on our side, Poison on theirs, "
                                            "Blank before; ours kept\r\n" + level({"3,3=B"}) + level({"3,3=B"}));
    }

    // In a rebase git calls the branch rebased onto ours and the designer's
    // own commit theirs: the note says so, where "ours kept" would mislead.
    void aRebaseSaysWhichSideIsWhich()
    {
        // main paints a Bomb after the branch mine is made; mine paints Poison in the same cell,
        // so rebasing mine onto main conflicts.
        QVERIFY(setUp(tessary));
        commit(header(1) + level({}), "base");
        git({"branch", "mine"});
        commit(header(1) + level({"3,3=B"}), "upstream paints a bomb");
        git({"checkout", "-q", "mine"});
        commit(header(1) + level({"3,3=P"}), "I paint poison");
        const Run rebase = git({"rebase", "main"});
        QVERIFY(rebase.exitCode != 0);
        const QByteArray said = "row 3, column 3: Bomb on our side, Poison on theirs, Blank before; ours kept "
                                "(in this rebase ours is the branch rebased onto, theirs your own commit)";
        QVERIFY2(rebase.err.contains("tessary: levels.z80: conflict: level 1: " + said), rebase.err.constData());
        QCOMPARE(mergedLevelset(), header(1) + "; merge conflict: " + said + "\r\n" + level({"3,3=B"}));
        // Leaves git out of the rebase.
        git({"rebase", "--abort"});
    }

    void aMoveMergesWithACellChange()
    {
        // Ours moves c from third to first; theirs paints row 5, column 5 in c where it stands.
        // The result has the painted c at the front, then a and b.
        const QByteArray a = level({"1,1=W"}), b = level({"2,2=B"}), c = level({"3,3=P"});
        const Run merge = merged(header(3) + a + b + c, header(3) + c + a + b, header(3) + a + b + level({"3,3=P", "5,5=-"}));
        QVERIFY2(merge.exitCode == 0, merge.err.constData());
        QCOMPARE(mergedLevelset(), header(3) + level({"3,3=P", "5,5=-"}) + a + b);
    }

    // Merges that a team makes every day, each clean and taken by --check.
    void cleanMergesPassTheCheck_data()
    {
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QByteArray>("ours");
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<QByteArray>("merged");
        // In the first and last rows the files hold two levelsets with a header each. "joined by
        // them" merges them into one header of 2; "other way round" swaps the two levelsets while
        // ours paints a; "cherry-picked" adds b identically on both sides.
        const QByteArray a = level({"1,1=W"}), b = level({"2,2=B"}), c = level({"3,3=P"});
        const QByteArray painted = level({"1,1=W", "5,5=B"});
        QTest::newRow("joined by them, a cell painted by us")
            << header(1) + a + header(1) + b << header(1) + painted + header(1) + b << header(2) + a + b
            << header(2) + painted + b;
        QTest::newRow("added on both branches") << QByteArray() << header(2) + a + b << header(2) + a + c
                                                << header(3) + a + b + c;
        QTest::newRow("a level cherry-picked") << header(1) + a << header(2) + painted + b << header(2) + a + b
                                               << header(2) + painted + b;
        QTest::newRow("levelsets put the other way round") << header(1) + a + header(1) + b
                                                           << header(1) + painted + header(1) + b
                                                           << header(1) + b + header(1) + a
                                                           << header(1) + b + header(1) + painted;
    }

    void cleanMergesPassTheCheck()
    {
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, ours);
        QFETCH(QByteArray, theirs);
        QFETCH(QByteArray, merged);
        // An empty base stands for a file added on both branches. this-> is needed because the
        // local merged, fetched above, hides the member function.
        const Run merge = base.isEmpty() ? addedOnBothBranches(ours, theirs) : this->merged(base, ours, theirs);
        QVERIFY2(merge.exitCode == 0, merge.out + merge.err);
        QCOMPARE(mergedLevelset(), merged);
        // One levelset a file is what --check asks; two are checked as the team left them.
        if (merged.count("QRXLVL") == 1) {
            const Run check = run(tessary, {"--check", "levels.z80"});
            QVERIFY2(check.exitCode == 0, check.out + check.err);
        }
    }

    void tooManyLevelsStopTheMerge()
    {
        // Level n has a Bomb at row 1 + n/12%7, column 1 + n%12, and Poison at row 7, column 1 +
        // n/84, so the 250 levels differ: n = 100 gives Bomb at row 2, column 5 and Poison at
        // column 2.
        QByteArray base = header(250);
        for (int number = 0; number < 250; ++number)
            base += level({QStringLiteral("%1,%2=B").arg(1 + number / 12 % 7).arg(1 + number % 12),
                           QStringLiteral("7,%1=P").arg(1 + number / 84)});
        // Both sides raise the count to 253 and append three levels that differ, so the merge
        // would hold 256 under one header, one more than 255.
        const Run merge = merged(base, QByteArray(base).replace(".db 250", ".db 253") + level({"6,6=B"}) + level({"6,7=B"})
                                           + level({"6,8=B"}),
                                 QByteArray(base).replace(".db 250", ".db 253") + level({"6,6=P"}) + level({"6,7=P"})
                                     + level({"6,8=P"}));
        QCOMPARE(merge.exitCode, 1);
        QVERIFY2(merge.err.contains("tessary: levels.z80: conflict: header 1: 256 levels follow it, more than the 255"),
                 merge.err.constData());
        // What the merge left behind fails --check too.
        QCOMPARE(run(tessary, {"--check", "levels.z80"}).exitCode, 1);
    }

    // A .z80 that is no levelset (the game's own source) is shown and
    // merged by lines, as git would without the driver.
    void aFileThatIsNoLevelsetGoesByLines_data()
    {
        QTest::addColumn<QByteArray>("ours");
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<bool>("clean");
        QTest::addColumn<QByteArray>("merged");
        // Source lines, no levelset: the driver merges them by lines.
        const QByteArray base = "start:\n  ld a,1\n  ld b,2\n  ret\n";
        QTest::newRow("different lines") << QByteArray(base).replace("ld a,1", "ld a,3")
                                         << QByteArray(base).replace("ret", "jp start") << true
                                         << QByteArray("start:\n  ld a,3\n  ld b,2\n  jp start\n");
        // Both sides change the same line: git's conflict markers are expected in the file,
        // labelled ours and theirs.
        QTest::newRow("one line two ways") << QByteArray(base).replace("ld b,2", "ld b,4")
                                           << QByteArray(base).replace("ld b,2", "ld b,5") << false
                                           << QByteArray("start:\n  ld a,1\n<<<<<<< ours\n  ld b,4\n=======\n  ld b,5\n"
                                                         ">>>>>>> theirs\n  ret\n");
    }

    void aFileThatIsNoLevelsetGoesByLines()
    {
        QFETCH(QByteArray, ours);
        QFETCH(QByteArray, theirs);
        QFETCH(bool, clean);
        QFETCH(QByteArray, merged);
        // The same base the data rows edit.
        const Run merge = this->merged("start:\n  ld a,1\n  ld b,2\n  ret\n", ours, theirs);
        QCOMPARE(merge.exitCode == 0, clean);
        QCOMPARE(mergedLevelset(), merged);
        if (!clean) {
            QVERIFY(git({"diff", "--name-only", "--diff-filter=U"}).out.contains("levels.z80"));
            return;
        }
        // git diff and git show read it through --text, which shows its lines.
        QVERIFY(TestFiles::write(m_dir.filePath("repository/levels.z80"), QByteArray(merged).replace("ld b,2", "ld b,9")));
        const Run diff = git({"diff", "-U0", "levels.z80"});
        QCOMPARE(diff.exitCode, 0);
        // The warning goes to stderr and git diff still exits 0, with plain lines as its changes.
        QVERIFY2(diff.err.contains("It is shown as it stands."), diff.err.constData());
        QCOMPARE(changedLines(diff.out), (QStringList{"-  ld b,2", "+  ld b,9"}));
        // git show of the merge commit goes through the conversion as well and succeeds.
        QCOMPARE(git({"show", "HEAD"}).exitCode, 0);
    }

    // git expands % in the driver's command: a program in a folder with
    // one still starts.
    void aProgramPathWithAPercentSignMerges()
    {
        // The copied program both sets up the repository and is the driver git starts, so the path
        // written by setup has to survive git's % expansion.
        QVERIFY(QDir(m_dir.path()).mkpath("Levels%Archive"));
        const QString copied = m_dir.filePath("Levels%Archive/tessary");
        QVERIFY(QFile::copy(tessary, copied));
        const Run merge = merged(header(1) + level({}), header(1) + level({"3,3=B"}), header(1) + level({"4,4=P"}), copied);
        QVERIFY2(merge.exitCode == 0, merge.err.constData());
        // Different cells, so a clean merge proves the driver ran.
        QCOMPARE(mergedLevelset(), header(1) + level({"3,3=B", "4,4=P"}));
    }

    // Exit codes as diff's: 0 the same, 1 different, 2 trouble; a merge
    // with a file that is no levelset leaves OURS to the byte.
    void commandsTellTroubleApart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("errStart");
        // The same file on both sides: nothing printed, exit 0.
        QTest::newRow("diff, the same") << QStringList{"--diff", "a.z80", "a.z80"} << 0 << QByteArray() << QByteArray();
        QTest::newRow("diff, a level added") << QStringList{"--diff", "a.z80", "b.z80"} << 1
                                             << QByteArray("header 1: count 1 -> 2\nlevel 2 added\n") << QByteArray();
        // bad.z80 is a header and one short level line, written in the slot.
        QTest::newRow("diff, no levelset") << QStringList{"--diff", "a.z80", "bad.z80"} << 2 << QByteArray()
                                           << QByteArray("tessary: bad.z80: Line 3: a line of a level holds 12 values");
        QTest::newRow("diff, missing") << QStringList{"--diff", "gone.z80", "a.z80"} << 2 << QByteArray()
                                       << QByteArray("tessary: Cannot open gone.z80: ");
        // A fourth argument is a picture to write; the changes are still printed and the exit code
        // still says different.
        QTest::newRow("diff, drawn") << QStringList{"--diff", "a.z80", "b.z80", "changes.png"} << 1
                                     << QByteArray("header 1: count 1 -> 2\nlevel 2 added\nWrote changes.png\n")
                                     << QByteArray();
        // A levelset's own name is no picture name: refused, and b.z80 is not written over, as
        // checked at the end of the slot.
        QTest::newRow("diff, drawn over a levelset") << QStringList{"--diff", "a.z80", "b.z80", "b.z80"} << 2 << QByteArray()
                                                     << QByteArray("tessary: b.z80 names no picture format");
        // The fifth argument is the path the file is known by; the message uses it and says which
        // version failed to open.
        QTest::newRow("merge, a version missing") << QStringList{"--merge", "a.z80", "b.z80", "gone.z80", "levels.z80"} << 2
                                                  << QByteArray()
                                                  << QByteArray("tessary: Cannot open levels.z80 (theirs): ");
        // --text of a file that is no levelset prints it as it stands with a warning, and exits 0.
        QTest::newRow("text, no levelset") << QStringList{"--text", "bad.z80"} << 0 << header(1) + ".db 9,9\r\n"
                                           << QByteArray("tessary: bad.z80: Line 3: a line of a level holds 12 values");
        // /dev/full makes every write fail, so a failed standard output must give exit 2.
        QTest::newRow("text onto a full disk") << QStringList{"--text", "a.z80"} << 2 << QByteArray()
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
        // Only the full disk row, found by its tag, runs tessary through sh: $0 is tessary, "$@"
        // the row's arguments, and standard output goes to /dev/full.
        const bool full = QByteArray(QTest::currentDataTag()).contains("full disk");
        const Run done = full ? run("sh", QStringList{"-c", "exec \"$0\" \"$@\" > /dev/full", tessary} + arguments) : run(tessary, arguments);
        QCOMPARE(done.exitCode, exitCode);
        QCOMPARE(done.out, out);
        QVERIFY2(done.err.startsWith(errStart), done.err.constData());
        // No row, the picture over a levelset included, changes b.z80.
        QCOMPARE(TestFiles::contents(m_dir.filePath("repository/b.z80")), b);
    }

    // A sheet of changes is bounded as a sheet of levels is: past it, the
    // lines are told all the same and the picture is refused; pages, drawn
    // a page at a time, take them all.
    void aDiffPictureOfTooManyLevelsIsRefused()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("repository") && QDir(m_dir.path()).mkpath("home"));
        // Level n gets a Bomb at row 1 + n/12%7, column 1 + n%12 and Poison at row 1 + n/84%7,
        // column 1 + n/588, so all 1001 differ: n = 600 gives Bomb at row 2, column 1 and Poison
        // at row 1, column 2.
        QByteArray many = header(1001);
        for (int number = 0; number < 1001; ++number)
            many += level({QStringLiteral("%1,%2=B").arg(1 + number / 12 % 7).arg(1 + number % 12),
                           QStringLiteral("%1,%2=P").arg(1 + number / 84 % 7).arg(1 + number / 588)});
        QVERIFY(TestFiles::write(m_dir.filePath("repository/empty.z80"), header(0)));
        QVERIFY(TestFiles::write(m_dir.filePath("repository/many.z80"), many));
        // From no levels to 1001, one more than a sheet's 1000.
        const Run diff = run(tessary, {"--diff", "empty.z80", "many.z80", "changes.png"});
        QCOMPARE(diff.exitCode, 2);
        // One line for the header's count and one for each added level.
        QCOMPARE(diff.out.count('\n'), 1 + 1001);
        QCOMPARE(diff.err, QByteArray("tessary: 1001 changed levels are more than a sheet shows (1000), so changes.png "
                                      "was not drawn.\n"));
        QVERIFY(!QFile::exists(m_dir.filePath("repository/changes.png")));
        // Pages take all 1001: exit 1 only because the files differ.
        const Run pages = run(tessary, {"--diff", "empty.z80", "many.z80", "changes.pdf"});
        QCOMPARE(pages.exitCode, 1);
        QVERIFY2(pages.out.endsWith("\nWrote changes.pdf\n"), pages.err.constData());
        QVERIFY(TestFiles::contents(m_dir.filePath("repository/changes.pdf")).startsWith("%PDF"));
    }

    // A merge by hand into a link merges the file it names; the link stays.
    void aMergeIntoALinkKeepsTheLink()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("repository") && QDir(m_dir.path()).mkpath("home"));
        QVERIFY(TestFiles::write(m_dir.filePath("repository/base.z80"), header(1) + level({})));
        QVERIFY(TestFiles::write(m_dir.filePath("repository/real.z80"), header(1) + level({"3,3=B"})));
        QVERIFY(TestFiles::write(m_dir.filePath("repository/theirs.z80"), header(1) + level({"4,4=P"})));
        // A relative link in repository: ours.z80 names real.z80.
        QVERIFY(QFile::link("real.z80", m_dir.filePath("repository/ours.z80")));
        // Given three versions and no path, the result is written to ours.
        const Run merge = run(tessary, {"--merge", "base.z80", "ours.z80", "theirs.z80"});
        QVERIFY2(merge.exitCode == 0, merge.err.constData());
        QVERIFY(QFileInfo(m_dir.filePath("repository/ours.z80")).isSymLink());
        // The merged level lands in the file the link names.
        QCOMPARE(TestFiles::contents(m_dir.filePath("repository/real.z80")), header(1) + level({"3,3=B", "4,4=P"}));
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
        // A row appears as twelve letters, '.' for Blank, so painting row 2, column 5 changes that
        // one line of the level.
        QCOMPARE(changedLines(diff.out), (QStringList{"-............", "+....B......."}));
    }

    // A level inserted at the front of forty is its eight lines added, and
    // the count; no other level's lines change.
    void anInsertedLevelIsOneBlockInGitDiff()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("repository") && QDir(m_dir.path()).mkpath("home"));
        QCOMPARE(git({"init", "-q"}).exitCode, 0);
        QCOMPARE(run(tessary, {"--git-setup"}).exitCode, 0);
        QByteArray levels;
        // Level n has a Wall at row 1 + n%7, column 1 + n%12; 40 is below 84, so no two levels are
        // the same.
        for (int number = 0; number < 40; ++number)
            levels += level({QStringLiteral("%1,%2=W").arg(1 + number % 7).arg(1 + number % 12)});
        commit(header(40) + levels, "forty levels");
        QVERIFY(TestFiles::write(m_dir.filePath("repository/levels.z80"), header(41) + level({"4,6=P"}) + levels));
        const Run diff = git({"diff", "-U0", "levels.z80"});
        QCOMPARE(diff.exitCode, 0);
        const QStringList changed = changedLines(diff.out);
        // The only line removed is the old count.
        QCOMPARE(changed.filter(QRegularExpression("^-")), QStringList{"-.db 40"});
        // The new count plus the inserted level's lines; none of the forty levels below it change.
        QCOMPARE(changed.filter(QRegularExpression("^\\+")).size(), 1 + 8);
        QVERIFY2(changed.contains("+.....P......"), diff.out.constData());
        // One hunk: the count, and the level inserted right under it.
        QCOMPARE(diff.out.count("\n@@ "), 1);
    }
};

// Runs the slots with a QCoreApplication: no GUI is needed to start programs and read files.
QTEST_GUILESS_MAIN(LevelsetGitTest)
#include "tst_levelset_git.moc"
