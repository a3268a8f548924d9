// A merge conflict settled in the window: real git merges two branches
// with Tessary as its driver; the window opened on the levelset says how
// many conflicts it holds, Next Conflict goes to each, the keys settle
// them as steps that Undo takes back, and Replace with the Grid writes the
// level back without the notes of the conflicts settled.
#include "command_line/merge_tool_command.h"
#include "editor_window_driving.h"
#include "fake_desktop_services.h"
#include "level_tiles.h"
#include "levelset/record_text.h"
#include "levelset_text.h"
#include "program_run.h"
#include "test_files.h"
#include "window/rewrite_box.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <QTest>

using namespace EditorWindowDriving;

namespace {

const QString tessary = QStringLiteral(QUARNIX_PROGRAM_DIR "/tessary");

QByteArray level(const QStringList &cells)
{
    return RecordText::lines(LevelTiles::painted(cells));
}

} // namespace

class EditorConflictsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString levelsPath() const { return m_dir.filePath("repository/levels.z80"); }

    Run run(const QString &program, const QStringList &arguments)
    {
        return runWithOwnGit(program, arguments, m_dir.filePath("repository"), m_dir.filePath("home"));
    }

    void commit(const QByteArray &bytes, const QString &message)
    {
        QVERIFY(TestFiles::write(levelsPath(), bytes));
        QCOMPARE(run("git", {"add", "levels.z80"}).exitCode, 0);
        QCOMPARE(run("git", {"commit", "-q", "-m", message}).exitCode, 0);
    }

    // The window on the levelset of mergeWithTwoConflicts(), once counted.
    std::unique_ptr<EditorWindow> windowOnMergeWithTwoConflicts(FakeDesktopServices &desktop)
    {
        mergeWithTwoConflicts();
        if (QTest::currentTestFailed())
            return nullptr;
        auto window = std::make_unique<EditorWindow>(desktop, levelsPath());
        waitForCount(*window);
        return window;
    }

    // Two designers paint cells 3,3 and 5,5 of level 2 two ways.
    void mergeWithTwoConflicts()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("repository") && QDir(m_dir.path()).mkpath("home"));
        QCOMPARE(run("git", {"init", "-q", "-b", "main"}).exitCode, 0);
        QCOMPARE(run(tessary, {"--git-setup"}).exitCode, 0);
        const QByteArray first = level({"1,1=W"});
        commit(LevelsetText::startUpHeader("2") + first + level({}), "base");
        QCOMPARE(run("git", {"branch", "theirs"}).exitCode, 0);
        commit(LevelsetText::startUpHeader("2") + first + level({"3,3=B", "5,5=W"}), "ours");
        QCOMPARE(run("git", {"checkout", "-q", "theirs"}).exitCode, 0);
        commit(LevelsetText::startUpHeader("2") + first + level({"3,3=P", "5,5=+"}), "theirs");
        QCOMPARE(run("git", {"checkout", "-q", "main"}).exitCode, 0);
        QCOMPARE(run("git", {"merge", "-q", "--no-edit", "theirs"}).exitCode, 1);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    // The merge tool's test works in the repository.
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }

    // Each conflict settled by a key; with `undone`, the first choice is
    // taken back, so that its note stays.
    void conflictsAreSettledInTheWindow_data()
    {
        QTest::addColumn<bool>("undone");
        QTest::newRow("both settled") << false;
        QTest::newRow("the first taken back") << true;
    }

    void conflictsAreSettledInTheWindow()
    {
        QFETCH(bool, undone);
        FakeDesktopServices desktop;
        const std::unique_ptr<EditorWindow> opened = windowOnMergeWithTwoConflicts(desktop);
        if (!opened)
            return;
        EditorWindow &window = *opened;
        QVERIFY2(desktop.announced.contains("2 merge conflicts in levels.z80: Edit > Next Conflict (F8)"),
                 qPrintable(desktop.announced.join('\n')));

        trigger(window, "mnunextconflict");
        QCOMPARE(window.document().cursor(), QPoint(2, 2));
        QCOMPARE(window.document().grid().kindAt(2, 2), TileKind::Bomb);
        QCOMPARE(desktop.announced.last(), QString("Conflict 1 of 2, level 2, row 3, column 3: Bomb ours, Poison theirs, "
                                                   "Blank before. Take Theirs, Keep Ours or Take Before."));
        trigger(window, "mnutaketheirs");
        QCOMPARE(window.document().grid().kindAt(2, 2), TileKind::Poison);
        QCOMPARE(desktop.announced.last(), QString("Take Theirs: row 3, column 3 is Poison. 1 conflict left in level 2."));
        if (undone) {
            trigger(window, "mnuundo");
            QCOMPARE(window.document().grid().kindAt(2, 2), TileKind::Bomb);
        }
        trigger(window, "mnunextconflict");
        QCOMPARE(window.document().cursor(), QPoint(4, 4));
        trigger(window, "mnutakebefore");
        QCOMPARE(window.document().grid().kindAt(4, 4), TileKind::Blank);
        QVERIFY(desktop.announced.last().endsWith("Level 2's conflicts are settled: File > Rewrite Levelset, Replace "
                                                  "with the Grid and Save write it back without their notes."));

        desktop.fileToReadAnswers << levelsPath();
        trigger(window, "mnurewrite");
        auto *box = window.findChild<RewriteBox *>("RewriteBox");
        QVERIFY(box);
        box->choose(2);
        click(*box, "replace");
        desktop.confirmAnswers << true;
        click(*box, "save");
        const QByteArray header = LevelsetText::startUpHeader("2");
        const QByteArray firstNote = "; merge conflict: row 3, column 3: Bomb on our side, Poison on theirs, Blank before; "
                                     "ours kept\r\n";
        QCOMPARE(TestFiles::contents(levelsPath()),
                 header + level({"1,1=W"}) + (undone ? firstNote + level({"3,3=B"}) : level({"3,3=P"})));
        // What is left is told as the window reads the levelset again.
        if (undone)
            QTRY_VERIFY(desktop.announced.last() == "1 merge conflict in levels.z80: Edit > Next Conflict (F8)");
        QCOMPARE(run(tessary, {"--check", "levels.z80"}).exitCode, undone ? 1 : 0);
    }

    // A clone without Tessary's driver merged by lines, leaving git's
    // markers: git mergetool's command merges the three versions again by
    // level, and the window opened on the result finds its conflicts.
    void theMergeToolMergesLinesAgainByLevel()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("repository") && QDir(m_dir.path()).mkpath("home"));
        QCOMPARE(run("git", {"init", "-q", "-b", "main"}).exitCode, 0);
        const QByteArray header = LevelsetText::startUpHeader("1");
        commit(header + level({}), "base");
        QCOMPARE(run("git", {"branch", "theirs"}).exitCode, 0);
        commit(header + level({"3,3=B", "7,12=W"}), "ours");
        QCOMPARE(run("git", {"checkout", "-q", "theirs"}).exitCode, 0);
        commit(header + level({"3,3=P", "1,1=W"}), "theirs");
        QCOMPARE(run("git", {"checkout", "-q", "main"}).exitCode, 0);
        QCOMPARE(run("git", {"merge", "-q", "--no-edit", "theirs"}).exitCode, 1);
        QVERIFY(TestFiles::contents(levelsPath()).contains("<<<<<<<"));
        for (const auto &[stage, name] : {std::pair{"1", "base.z80"}, {"2", "local.z80"}, {"3", "remote.z80"}}) {
            const Run shown = run("git", {"show", QStringLiteral(":%1:levels.z80").arg(stage)});
            QVERIFY(TestFiles::write(m_dir.filePath(QStringLiteral("repository/%1").arg(name)), shown.out));
        }

        MergeToolCommand tool;
        QVERIFY(!tool.takePositionals({"base.z80", "local.z80", "remote.z80", levelsPath()}));
        QString said;
        QTextStream out(&said), err(&said);
        QDir::setCurrent(m_dir.filePath("repository"));
        QCOMPARE(tool.run({}, out, err), 1);
        err.flush();
        QVERIFY2(said.contains("held git's conflict markers; it was merged again by level and cell, with 1 conflict(s)."),
                 qPrintable(said));
        QCOMPARE(TestFiles::contents(levelsPath()),
                 header + "; merge conflict: row 3, column 3: Bomb on our side, Poison on theirs, Blank before; ours kept\r\n"
                     + level({"3,3=B", "7,12=W", "1,1=W"}));
        QCOMPARE(tool.windowAfter(), std::optional<QString>(levelsPath()));

        FakeDesktopServices desktop;
        EditorWindow window(desktop, levelsPath());
        waitForCount(window);
        QVERIFY(desktop.announced.contains("1 merge conflict in levels.z80: Edit > Next Conflict (F8)"));
        // Run again on what is a levelset now, it leaves it as it is.
        const QByteArray merged = TestFiles::contents(levelsPath());
        QCOMPARE(tool.run({}, out, err), 0);
        QCOMPARE(TestFiles::contents(levelsPath()), merged);
    }

    // A count set two ways is noted before its header: Keep Ours settles it,
    // and Set the Count in the Rewrite box writes the header without it.
    void aCountConflictIsSettledBySettingTheCount()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("repository") && QDir(m_dir.path()).mkpath("home"));
        QCOMPARE(run("git", {"init", "-q", "-b", "main"}).exitCode, 0);
        QCOMPARE(run(tessary, {"--git-setup"}).exitCode, 0);
        const QByteArray levels = level({"1,1=W"}) + level({"2,2=B"});
        commit(LevelsetText::startUpHeader("2") + levels, "base");
        QCOMPARE(run("git", {"branch", "theirs"}).exitCode, 0);
        commit(LevelsetText::startUpHeader("5") + levels, "ours");
        QCOMPARE(run("git", {"checkout", "-q", "theirs"}).exitCode, 0);
        commit(LevelsetText::startUpHeader("7") + levels, "theirs");
        QCOMPARE(run("git", {"checkout", "-q", "main"}).exitCode, 0);
        QCOMPARE(run("git", {"merge", "-q", "--no-edit", "theirs"}).exitCode, 1);

        FakeDesktopServices desktop;
        EditorWindow window(desktop, levelsPath());
        waitForCount(window);
        trigger(window, "mnunextconflict");
        QCOMPARE(desktop.announced.last(), QString("Conflict 1 of 1, before a header: its count is 5 on our side, 7 on "
                                                   "theirs, 2 before; ours kept. Keep Ours settles it as it stands."));
        trigger(window, "mnukeepours");
        QVERIFY(desktop.announced.last().endsWith("File > Rewrite Levelset, Set the Count and Save write the headers "
                                                  "without its note."));
        desktop.fileToReadAnswers << levelsPath();
        trigger(window, "mnurewrite");
        auto *box = window.findChild<RewriteBox *>("RewriteBox");
        QVERIFY(box);
        click(*box, "setcount");
        desktop.confirmAnswers << true;
        click(*box, "save");
        QCOMPARE(TestFiles::contents(levelsPath()), LevelsetText::startUpHeader("2") + levels);
        QCOMPARE(run(tessary, {"--check", "levels.z80"}).exitCode, 0);
    }

    // Away from the level, or with nothing at hand, a key changes nothing and says why.
    void aKeyWithNoConflictAtHandChangesNothing()
    {
        FakeDesktopServices desktop;
        const std::unique_ptr<EditorWindow> opened = windowOnMergeWithTwoConflicts(desktop);
        if (!opened)
            return;
        EditorWindow &window = *opened;
        trigger(window, "mnutaketheirs");
        QCOMPARE(desktop.messages().last(), QString("No conflict is at hand: Edit > Next Conflict (F8) goes to one."));
        QVERIFY(!window.document().history().canUndo());
    }
};

QTEST_MAIN(EditorConflictsTest)
#include "tst_editor_conflicts.moc"
