// A levelset rewritten by commands: the bytes it becomes, what it keeps as
// it was, and how it is saved.
#include "file_size_limit.h"
#include "levelset/levelset_rewrite.h"
#include "made_files.h"
#include "levelset/levelset_writer.h"
#include "level_tiles.h"
#include "levelset_text.h"
#include "test_files.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <cstdio>

using namespace LevelsetText;
using LevelTiles::uniform;
using TestFiles::contents;

namespace {

// Four whole level records built by uniformRecord from the character pairs shown. The expected
// files below are these records and the header builders joined end to end, so each test checks
// every byte a command leaves. The rows expect timeInc wherever the replace step of run puts in
// uniform(TileKind::TimeInc).
const QByteArray wall = uniformRecord('1', '2');
const QByteArray bomb = uniformRecord('3', '4');
const QByteArray poison = uniformRecord('7', '7');
const QByteArray timeInc = uniformRecord('5', '5');
// What a second start-up header leaves when it is dropped: its comment lines.
const QByteArray headerComments = startUpHeader("x").left(startUpHeader("x").indexOf(".db"));

// Swaps every CR LF for lineEnd, so an expected file built with CR LF can also be checked in LF or
// CR: "a\r\nb\r\n" with "\n" becomes "a\nb\n". The text is taken by value, so the caller's array
// keeps its CR LF.
QByteArray withLineEnds(QByteArray text, const QByteArray &lineEnd)
{
    return text.replace("\r\n", lineEnd);
}

} // namespace

// Each test writes a levelset into m_dir and opens it with LevelsetRewrite::open. It then checks
// either the bytes that write() puts into a buffer or the files a save leaves in the folder.
// Afterwards it compares the file that was read, to show it was not touched.
class LevelsetRewriteTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder serves the whole test object and every file the tests make lies in it,
    // so the folder listings in the save tests see exactly what a save left behind.
    QTemporaryDir m_dir;
    // In-place saves here keep every backup: none is recorded.
    MadeFiles m_backupsMade{QString()};

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

    // Runs "command number[:number]" steps, as the command line names them.
    static bool run(LevelsetRewrite &rewrite, const QString &step)
    {
        // The step is split on single spaces: "move 1:3" gives {"move", "1:3"}, and "join" gives
        // {"join"}.
        const QStringList parts = step.split(u' ');
        const QString &command = parts[0];
        // parts.value(1) is empty when there is no argument, and an empty section converts to 0.
        // So "move 1:3" gives first 1 and second 3, "delete 2" gives second 0, and "join" gives 0
        // for both.
        const qint64 first = parts.value(1).section(u':', 0, 0).toLongLong();
        const qint64 second = parts.value(1).section(u':', 1, 1).toLongLong();
        if (command == "replace")
            return rewrite.replace(first, uniform(TileKind::TimeInc));
        if (command == "delete")
            return rewrite.remove(first);
        if (command == "up")
            return rewrite.moveUp(first) != 0;
        if (command == "down")
            return rewrite.moveDown(first) != 0;
        if (command == "move")
            return rewrite.move(first, second);
        if (command == "duplicate")
            return rewrite.duplicate(first);
        if (command == "set-count")
            return rewrite.setCounts();
        if (command == "join")
            return rewrite.join();
        if (command == "undo")
            return rewrite.undo();
        if (command == "redo")
            return rewrite.redo();
        // An unknown command word is refused like a failed one, so the calling QVERIFY2 fails.
        return false;
    }

private slots:
    // Runs before each test function; the test stops at once when TestFiles::empty reports false
    // for the folder.
    void init() { QVERIFY(TestFiles::empty(m_dir.path())); }

    // Each row gives a file, the steps run on it in order, and the exact bytes write() must give.
    // Level numbers count from 1 across the whole file.
    void commandsGiveTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("levelset");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QByteArray>("expected");
        // The header declares 5 while only 3 levels follow, so set-count has a number to change (5
        // to 3). The rows without set-count show that the declared count is left as it was.
        const QByteArray three = startUpHeader("5") + wall + bomb + poison;
        QTest::newRow("delete") << three << QStringList{"delete 2"} << startUpHeader("5") + wall + poison;
        QTest::newRow("replace with the grid") << three << QStringList{"replace 2"}
                                               << startUpHeader("5") + wall + timeInc + poison;
        QTest::newRow("move up") << three << QStringList{"up 3"} << startUpHeader("5") + wall + poison + bomb;
        QTest::newRow("move down") << three << QStringList{"down 1"} << startUpHeader("5") + bomb + wall + poison;
        // A level moved to a later place is taken out first. Wall leaves place 1, bomb and poison
        // move up, and wall goes in at place 3 behind them.
        QTest::newRow("move to a later place") << three << QStringList{"move 1:3"} << startUpHeader("5") + bomb + poison + wall;
        QTest::newRow("move to an earlier place") << three << QStringList{"move 3:1"}
                                                  << startUpHeader("5") + poison + wall + bomb;
        QTest::newRow("duplicate") << three << QStringList{"duplicate 1"} << startUpHeader("5") + wall + wall + bomb + poison;
        QTest::newRow("set the count") << three << QStringList{"set-count"} << startUpHeader("3") + wall + bomb + poison;
        // Each header counts only the levels up to the next header: 1 level after the first and 2
        // after the second, in place of the declared 9 of each.
        QTest::newRow("each header its own count")
            << startUpHeader("9") + wall + fileNewHeader("9") + bomb + poison << QStringList{"set-count"}
            << startUpHeader("1") + wall + fileNewHeader("2") + bomb + poison;
        // Day two: a start-up with yesterday's file appended a second header.
        QTest::newRow("join the levelsets, then count")
            << startUpHeader("3") + wall + bomb + startUpHeader("5") + poison << QStringList{"join", "set-count"}
            << startUpHeader("3") + wall + bomb + headerComments + poison;
        // Poison passes the second header and becomes level 3 of the first levelset. The second
        // header stays with no levels behind it, so set-count writes 3 and 0.
        QTest::newRow("a level moved up past a header joins the levelset above")
            << startUpHeader("2") + wall + bomb + startUpHeader("1") + poison << QStringList{"up 3", "set-count"}
            << startUpHeader("3") + wall + bomb + poison + startUpHeader("0");
        // The note and the blank line before bomb travel with it when it moves above wall.
        QTest::newRow("notes by hand go with their level")
            << startUpHeader("5") + wall + "; the tricky one\r\n\r\n" + bomb + poison << QStringList{"up 2"}
            << startUpHeader("5") + "; the tricky one\r\n\r\n" + bomb + wall + poison;
        QTest::newRow("notes by hand go when their level does")
            << startUpHeader("5") + wall + "; the tricky one\r\n" + bomb + poison << QStringList{"delete 2"}
            << startUpHeader("5") + wall + poison;
        // The copy goes right after the level it copies and carries none of the note lines before
        // it.
        QTest::newRow("a copy takes no notes")
            << startUpHeader("5") + "; first\r\n" + wall << QStringList{"duplicate 1"}
            << startUpHeader("5") + "; first\r\n" + wall + wall;
        QTest::newRow("the start-of-data lines stay with their header")
            << fileNewHeader("2") + wall + bomb << QStringList{"delete 1"} << fileNewHeader("2") + bomb;
        // Lines before the first header and after the last level keep their places while the
        // levels between them are reordered.
        QTest::newRow("notes and end markers before the first header stay")
            << ".end\r\nEND\r\n" + startUpHeader("2") + wall + bomb + "; the end\r\n" << QStringList{"down 1"}
            << ".end\r\nEND\r\n" + startUpHeader("2") + bomb + wall + "; the end\r\n";
        // The file's own line ends are kept throughout, also in the level record that replace puts
        // in.
        QTest::newRow("LF line ends") << withLineEnds(three, "\n") << QStringList{"replace 1", "delete 2"}
                                      << withLineEnds(startUpHeader("5") + timeInc + poison, "\n");
        QTest::newRow("CR line ends") << withLineEnds(three, "\r") << QStringList{"replace 3", "set-count"}
                                      << withLineEnds(startUpHeader("3") + wall + bomb + timeInc, "\r");
        // chopped(2) drops the final CR LF. After the last level moves up, the file still ends
        // without a line end: the missing one stays at the end of the file and does not travel
        // with the level that lacked it.
        QTest::newRow("no final line end, the last level moved up")
            << three.chopped(2) << QStringList{"up 3"} << (startUpHeader("5") + wall + poison + bomb).chopped(2);
        QTest::newRow("no final line end, the last level replaced")
            << three.chopped(2) << QStringList{"replace 3"} << (startUpHeader("5") + wall + bomb + timeInc).chopped(2);
        // The odd spacing inside wall's first .db line is kept byte for byte, since only level 2
        // is replaced.
        QTest::newRow("spaces around numbers stay where nothing changed")
            << startUpHeader("5") + QByteArray(wall).replace(".db 1,", "  .db  1 , ") + bomb << QStringList{"replace 2"}
            << startUpHeader("5") + QByteArray(wall).replace(".db 1,", "  .db  1 , ") + timeInc;
        // Hand-written count lines: only the number changes, the directive and a comment stay.
        const struct {
            const char *row;
            QByteArray before;
            QByteArray after;
        } countLines[] = {
            {"a count line indented", "\t.db 3", "\t.db 2"},
            {"a count line in capitals", ".DB 3", ".DB 2"},
            {"a count after a tab", ".db\t3", ".db\t2"},
            {"a count with a comment", ".db 3 ; three levels", ".db 2 ; three levels"},
            {"a count left empty", ".db ", ".db 2"},
            {"a bare directive", ".db", ".db 2"},
            {"a comment line before the count", "; how many\r\n.db 3", "; how many\r\n.db 2"},
        };
        for (const auto &line : countLines)
            QTest::newRow(line.row) << headerWithCountLine(line.before) + wall + bomb << QStringList{"set-count"}
                                    << headerWithCountLine(line.after) + wall + bomb;
        // Three undos take back the three commands, newest first, and give the file as it was
        // read.
        QTest::newRow("undo steps back through the commands")
            << three << QStringList{"delete 2", "duplicate 1", "set-count", "undo", "undo", "undo"} << three;
        // Two undos and then two redos do delete 2 and set-count again, so the count is the 2 left
        // after the delete.
        QTest::newRow("redo does them again") << three << QStringList{"delete 2", "set-count", "undo", "undo", "redo", "redo"}
                                             << startUpHeader("2") + wall + poison;
    }

    void commandsGiveTheirBytes()
    {
        QFETCH(QByteArray, levelset);
        QFETCH(QStringList, commands);
        QFETCH(QByteArray, expected);
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        // open gives an Opened that holds either the rewrite or, when there is none, the reason in
        // error.
        LevelsetRewrite::Opened opened = LevelsetRewrite::open(pathOf("levels.z80"));
        QVERIFY2(opened.rewrite, qPrintable(opened.error));
        for (const QString &command : commands)
            QVERIFY2(run(*opened.rewrite, command), qPrintable(command + ": " + opened.rewrite->errorString()));
        QByteArray written;
        // write() is given a QBuffer over written, so the result is checked in memory. The next
        // check shows the file on disk is still what was read.
        QBuffer output(&written);
        QVERIFY(output.open(QIODevice::WriteOnly));
        QVERIFY2(opened.rewrite->write(output), qPrintable(opened.rewrite->errorString()));
        QCOMPARE(written, expected);
        QCOMPARE(contents(pathOf("levels.z80")), levelset);
        // Back at the file as it was read, the rewrite is unchanged.
        while (opened.rewrite->canUndo())
            QVERIFY(opened.rewrite->undo());
        // With every step undone the rewrite reports no change, and one more undo fails with its
        // own message.
        QVERIFY(!opened.rewrite->isChanged());
        QVERIFY(!opened.rewrite->undo());
        QCOMPARE(opened.rewrite->errorString(), QString("There is nothing to undo."));
    }

    // Level numbers run across both headers (levels 1 and 2 under the first, level 3 under the
    // second) and levelsets count from 1. The checks then follow level 3 as it moves once the
    // headers are joined.
    void levelsAreNumberedAcrossTheFile()
    {
        QVERIFY(TestFiles::write(pathOf("levels.z80"), startUpHeader("2") + wall + bomb + fileNewHeader("1") + poison));
        LevelsetRewrite::Opened opened = LevelsetRewrite::open(pathOf("levels.z80"));
        QVERIFY(opened.rewrite);
        LevelsetRewrite &rewrite = *opened.rewrite;
        QCOMPARE(rewrite.levels(), qint64(3));
        QCOMPARE(rewrite.levelsets(), 2);
        QCOMPARE((QList<int>{rewrite.levelsetOf(1), rewrite.levelsetOf(2), rewrite.levelsetOf(3)}), (QList<int>{1, 1, 2}));
        QCOMPARE(rewrite.level(3).tiles, uniform(TileKind::Poison));
        // Replace changes level 1's tiles, which level() then reads back.
        QVERIFY(rewrite.replace(1, uniform(TileKind::TimeDec)));
        QCOMPARE(rewrite.level(1).tiles, uniform(TileKind::TimeDec));
        QVERIFY(rewrite.join());
        QCOMPARE(rewrite.levelsets(), 1);
        // Moved past the header it keeps its number; past a level it takes that level's.
        QCOMPARE(rewrite.moveUp(3), qint64(3));
        // The second move passes level 2, so it answers 2. moveDown(2) takes the level back to 3,
        // and moveUp(1) answers 0 because the first level cannot go up.
        QCOMPARE(rewrite.moveUp(3), qint64(2));
        QCOMPARE(rewrite.moveDown(2), qint64(3));
        QCOMPARE(rewrite.moveUp(1), qint64(0));
        QCOMPARE(rewrite.levelsetOf(3), 1);
    }

    // Each row has one command that must fail with the exact message given, leaving no undo step
    // and the bytes as they were read.
    void commandsThatCannotBeDoneChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("levelset");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("error");
        const QByteArray three = startUpHeader("5") + wall + bomb + poison;
        QTest::newRow("no such level") << three << "delete 4" << "There is no level 4: the levels are 1 to 3.";
        QTest::newRow("level 0") << three << "duplicate 0" << "There is no level 0: the levels are 1 to 3.";
        QTest::newRow("up from the top") << three << "up 1" << "Level 1 stands first already.";
        QTest::newRow("down from the bottom") << three << "down 3" << "Level 3 stands last already.";
        QTest::newRow("move to no level") << three << "move 1:9" << "There is no level 9: the levels are 1 to 3.";
        // The count line is one byte: the game would read 256 levels as none.
        QTest::newRow("a count past one byte") << wall + startUpHeader("1") + bomb.repeated(256) << "set-count"
                                               << "Levelset 2 holds 256 levels, and no count was set. A count of 256 does "
                                                  "not fit the count line's one byte: the game would read 0 levels. A "
                                                  "levelset holds at most 255; split the levels into levelsets, each with "
                                                  "a header of its own.";
    }

    void commandsThatCannotBeDoneChangeNothing()
    {
        QFETCH(QByteArray, levelset);
        QFETCH(QString, command);
        QFETCH(QString, error);
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        LevelsetRewrite::Opened opened = LevelsetRewrite::open(pathOf("levels.z80"));
        QVERIFY(!run(*opened.rewrite, command));
        QCOMPARE(opened.rewrite->errorString(), error);
        // A refused command leaves nothing to undo.
        QVERIFY(!opened.rewrite->canUndo());
        QByteArray written;
        QBuffer output(&written);
        QVERIFY(output.open(QIODevice::WriteOnly));
        // The write still succeeds and gives the file as it was read, byte for byte.
        QVERIFY(opened.rewrite->write(output));
        QCOMPARE(written, levelset);
    }

    void whatIsNoWholeLevelsetIsRefused()
    {
        // The wall record is cut short, so the file ends inside it. open then gives no rewrite,
        // and its error names the path and both lines.
        QVERIFY(TestFiles::write(pathOf("bad.z80"), startUpHeader("5") + wall.left(5 * 29)));
        const LevelsetRewrite::Opened opened = LevelsetRewrite::open(pathOf("bad.z80"));
        QVERIFY(!opened.rewrite);
        QCOMPARE(opened.error, pathOf("bad.z80") + " is not a whole levelset, so it cannot be rewritten. Line 13: the "
                                                    "file ends inside the level record that begins at line 9.");
    }

    // A new file is made, never one that is there; the levelset is only read.
    void savedAsANewFile_data()
    {
        // "<fixed>" and "<dir>" are replaced in the test by fixedName's path and by the folder. An
        // empty error means the save must succeed; otherwise the error is a piece of the expected
        // errorString.
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::newRow("beside the levelset") << "<fixed>" << "";
        QTest::newRow("a file that exists") << "<dir>/taken.z80" << "exists already, and it is not replaced";
        QTest::newRow("the levelset itself") << "<dir>/levels.z80" << "is the levelset itself";
        QTest::newRow("a missing folder") << "<dir>/missing/levels.z80" << "Cannot write";
    }

    void savedAsANewFile()
    {
        QFETCH(QString, output);
        QFETCH(QString, error);
        const QByteArray levelset = startUpHeader("5") + wall + bomb;
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        // taken.z80 holds "mine", so a save that replaced it would show in the check below.
        QVERIFY(TestFiles::write(pathOf("taken.z80"), "mine"));
        output.replace("<fixed>", LevelsetRewrite::fixedName(pathOf("levels.z80"))).replace("<dir>", m_dir.path());
        // fixedName puts "-fixed" before the suffix: levels.z80 becomes levels-fixed.z80.
        QCOMPARE(LevelsetRewrite::fixedName(pathOf("levels.z80")), pathOf("levels-fixed.z80"));
        LevelsetRewrite::Opened opened = LevelsetRewrite::open(pathOf("levels.z80"));
        // Deleting level 1 makes the saved output differ from the levelset.
        QVERIFY(opened.rewrite->remove(1));
        const bool saved = opened.rewrite->saveAs(output);
        // A row with no error must save and every other row must fail. Since contains("") is true,
        // a row that saves passes whatever errorString holds.
        QCOMPARE(saved, error.isEmpty());
        QVERIFY2(opened.rewrite->errorString().contains(error), qPrintable(opened.rewrite->errorString()));
        QCOMPARE(contents(pathOf("levels.z80")), levelset);
        QCOMPARE(contents(pathOf("taken.z80")), QByteArray("mine"));
        QStringList files{"levels.z80", "taken.z80"};
        if (saved) {
            QCOMPARE(contents(output), startUpHeader("5") + bomb);
            files << "levels-fixed.z80";
        }
        files.sort();
        // The listing includes hidden files, so a temporary file left behind would fail this
        // comparison.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), files);
    }

    // Replaced whole, the old file kept as NAME.bak, then NAME.2.bak; a
    // write that fails part way leaves the file and no backup.
    void savedInPlaceKeepsABackup()
    {
        const QByteArray levelset = startUpHeader("5") + wall + bomb + poison;
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        LevelsetRewrite::Opened first = LevelsetRewrite::open(pathOf("levels.z80"));
        QVERIFY(first.rewrite->remove(1));
        QVERIFY2(first.rewrite->saveInPlace(m_backupsMade), qPrintable(first.rewrite->errorString()));
        QCOMPARE(first.rewrite->backupPath(), pathOf("levels.z80.bak"));
        QCOMPARE(contents(pathOf("levels.z80")), startUpHeader("5") + bomb + poison);
        QCOMPARE(contents(pathOf("levels.z80.bak")), levelset);

        // A second rewrite reads the saved file anew. levels.z80.bak is already taken, so its
        // backup becomes levels.z80.2.bak, holding the first save's output, and the first backup
        // is left as it was.
        LevelsetRewrite::Opened second = LevelsetRewrite::open(pathOf("levels.z80"));
        QVERIFY(second.rewrite->setCounts());
        QVERIFY(second.rewrite->saveInPlace(m_backupsMade));
        QCOMPARE(second.rewrite->backupPath(), pathOf("levels.z80.2.bak"));
        QCOMPARE(contents(pathOf("levels.z80")), startUpHeader("2") + bomb + poison);
        QCOMPARE(contents(pathOf("levels.z80.2.bak")), startUpHeader("5") + bomb + poison);
        QCOMPARE(contents(pathOf("levels.z80.bak")), levelset);
    }

    // Another program changed the file between reading and saving: nothing
    // is written, in place or beside it, and the change is told as such.
    void aFileChangedSinceReadIsNotSavedOver_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QString>("reason");
        const struct {
            const char *name;
            const char *reason;
        } changes[] = {
            {"a level appended", "it was changed since it was read"},
            {"a line added at the top in place", "it was changed since it was read"},
            {"the same size and time, other bytes", "it was changed since it was read"},
            {"another file saved in its place", "another file took its name since it was read"},
            {"removed", "it is gone since it was read"},
        };
        // Each change is tried both in place and as a new file: five changes give ten rows.
        for (const auto &change : changes) {
            QTest::addRow("%s, in place", change.name) << change.name << true << change.reason;
            QTest::addRow("%s, as a new file", change.name) << change.name << false << change.reason;
        }
    }

    void aFileChangedSinceReadIsNotSavedOver()
    {
        QFETCH(QString, change);
        QFETCH(bool, inPlace);
        QFETCH(QString, reason);
        const QString path = pathOf("levels.z80");
        QVERIFY(TestFiles::write(path, startUpHeader("2") + wall + bomb));
        LevelsetRewrite::Opened opened = LevelsetRewrite::open(path);
        QVERIFY(opened.rewrite);
        // A command is done before the file is changed from outside.
        QVERIFY(opened.rewrite->setCounts());

        QByteArray now;
        // now holds what the file is after the change; the last checks compare the file with it.
        if (change == "a level appended") {
            now = startUpHeader("2") + wall + bomb + poison;
            QFile file(path);
            // Append mode keeps the bytes that were read and adds poison behind them.
            QVERIFY(file.open(QIODevice::Append) && file.write(poison) == poison.size());
        } else if (change == "a line added at the top in place") {
            now = "; 12 levels by Saturday\r\n" + startUpHeader("2") + wall + bomb;
            QVERIFY(TestFiles::write(path, now));
        } else if (change == "the same size and time, other bytes") {
            // bomb + wall is as long as wall + bomb, and ReadWrite without Truncate overwrites in
            // place, so the size stays the same. The modification time is then set back, so only
            // the bytes differ.
            const QDateTime modified = QFileInfo(path).lastModified();
            now = startUpHeader("2") + bomb + wall;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.write(now) == now.size());
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        } else if (change == "another file saved in its place") {
            now = startUpHeader("2") + poison + bomb;
            QVERIFY(TestFiles::write(pathOf("saved.tmp"), now));
            // ::rename gives the name to a different file, saved.tmp, with other bytes; the file
            // that was read is not rewritten.
            QVERIFY(::rename(QFile::encodeName(pathOf("saved.tmp")).constData(), QFile::encodeName(path).constData()) == 0);
        } else {
            QVERIFY(QFile::remove(path));
            // This is the text that the comparison below expects from contents for a file that is
            // not there.
            now = "<unreadable>";
        }

        // The save is refused either way, and changedSinceRead then reports the change.
        const bool saved = inPlace ? opened.rewrite->saveInPlace(m_backupsMade) : opened.rewrite->saveAs(pathOf("levels-fixed.z80"));
        QVERIFY(!saved);
        QVERIFY(opened.rewrite->changedSinceRead());
        QVERIFY2(opened.rewrite->errorString().startsWith("Nothing was written: ")
                     && opened.rewrite->errorString().contains(reason),
                 qPrintable(opened.rewrite->errorString()));
        QCOMPARE(contents(path), now);
        // Only levels.z80 may remain, or nothing once it was removed, in which case removeOne
        // finds nothing. No backup, no levels-fixed.z80 and no temporary file may be left.
        QStringList left = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        left.removeOne("levels.z80");
        QCOMPARE(left, QStringList());
    }

    // A level exported while the rewrite is open is taken in behind the
    // others, and the commands done stay; any other change is refused.
    void levelsAppendedAreTakenIn()
    {
        const QString path = pathOf("levels.z80");
        // The file is written without its final line end.
        QVERIFY(TestFiles::write(path, (startUpHeader("2") + wall + bomb).chopped(2)));
        LevelsetRewrite::Opened opened = LevelsetRewrite::open(path);
        // moveDown(1) answers 2, so the check holds; this step is done before the level comes in.
        QVERIFY(opened.rewrite->moveDown(1));
        {
            LevelsetWriter writer;
            QVERIFY(writer.openLevelset(path));
            QVERIFY(writer.writeLevel(uniform(TileKind::Poison)));
        }
        QVERIFY2(opened.rewrite->readAppended(), qPrintable(opened.rewrite->errorString()));
        QCOMPARE(opened.rewrite->levels(), qint64(3));
        // Steps done before the level came in go back and forth without it.
        QVERIFY(opened.rewrite->undo() && opened.rewrite->redo());
        QCOMPARE(opened.rewrite->levels(), qint64(3));
        QVERIFY(opened.rewrite->setCounts());
        QVERIFY2(opened.rewrite->saveInPlace(m_backupsMade), qPrintable(opened.rewrite->errorString()));
        // Bomb and wall stay swapped by the moveDown, poison follows them, and set-count counts
        // all three.
        QCOMPARE(contents(path), startUpHeader("3") + bomb + wall + poison);

        LevelsetRewrite::Opened again = LevelsetRewrite::open(path);
        // Rewriting the file whole with different bytes is not an append: readAppended refuses it
        // and the rewrite keeps its 3 levels.
        QVERIFY(TestFiles::write(path, startUpHeader("3") + wall + wall + poison + wall));
        QVERIFY(!again.rewrite->readAppended());
        QCOMPARE(again.rewrite->levels(), qint64(3));
        QVERIFY(again.rewrite->errorString().contains("was changed since it was read"));
    }

    // In place through a symbolic link: the file it names is rewritten, its
    // backup beside it, and the link stays a link.
    void aLinkKeepsNamingTheLevelset()
    {
        QVERIFY(QDir(m_dir.path()).mkdir("shared"));
        const QByteArray levelset = startUpHeader("5") + wall + bomb;
        QVERIFY(TestFiles::write(pathOf("shared/levels.z80"), levelset));
        // The link's target is relative, so it resolves against the folder the link is in.
        QVERIFY(QFile::link("shared/levels.z80", pathOf("link.z80")));
        LevelsetRewrite::Opened opened = LevelsetRewrite::open(pathOf("link.z80"));
        QVERIFY(opened.rewrite->setCounts());
        QVERIFY2(opened.rewrite->saveInPlace(m_backupsMade), qPrintable(opened.rewrite->errorString()));
        // writtenPath is the target's canonical path, and the backup goes beside the target, not
        // beside the link.
        QCOMPARE(opened.rewrite->writtenPath(), QFileInfo(pathOf("shared/levels.z80")).canonicalFilePath());
        QCOMPARE(opened.rewrite->backupPath(), opened.rewrite->writtenPath() + ".bak");
        QVERIFY(QFileInfo(pathOf("link.z80")).isSymLink());
        QCOMPARE(contents(pathOf("link.z80")), startUpHeader("2") + wall + bomb);
        QCOMPARE(contents(pathOf("shared/levels.z80.bak")), levelset);
        // Files and System without Dirs list only link.z80 in the top folder, so no backup or
        // temporary file was left beside the link.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::System), QStringList{"link.z80"});
        // writtenName gives the path written and says which link names it.
        QCOMPARE(LevelsetRewrite::writtenName(pathOf("link.z80"), opened.rewrite->writtenPath()),
                 opened.rewrite->writtenPath() + ", which " + pathOf("link.z80") + " names");
    }

    void writeThatFailsPartWayLeavesTheLevelsetAsItWas_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("in place") << true;
        QTest::newRow("as a new file") << false;
    }

    void writeThatFailsPartWayLeavesTheLevelsetAsItWas()
    {
        QFETCH(bool, inPlace);
        QByteArray levelset = startUpHeader("many");
        // Twenty records alternate, bomb for even and wall for odd, so level 20 is a wall that
        // replace 20 changes.
        for (int level = 0; level < 20; ++level)
            levelset += level % 2 ? wall : bomb;
        QVERIFY(TestFiles::write(pathOf("levels.z80"), levelset));
        LevelsetRewrite::Opened opened = LevelsetRewrite::open(pathOf("levels.z80"));
        QVERIFY(opened.rewrite->replace(20, uniform(TileKind::Poison)));
        bool saved = true;
        {
            // The disk fills when half of the new file is written.
            const FileSizeLimit limit(static_cast<rlim_t>(levelset.size() / 2));
            QVERIFY(limit.applied());
            saved = inPlace ? opened.rewrite->saveInPlace(m_backupsMade) : opened.rewrite->saveAs(pathOf("levels-fixed.z80"));
        }
        QVERIFY(!saved);
        QVERIFY2(opened.rewrite->errorString().contains("Cannot write"), qPrintable(opened.rewrite->errorString()));
        // The failed write leaves levels.z80 as it was and no other file, backup or temporary, in
        // the folder.
        QCOMPARE(contents(pathOf("levels.z80")), levelset);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"levels.z80"});
    }
};

QTEST_GUILESS_MAIN(LevelsetRewriteTest)
#include "tst_levelset_rewrite.moc"
