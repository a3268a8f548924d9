// The editor window with levelset files other than the one it appends to:
// Open Level, the Rewrite box and Print Sheet, each through the fake desktop.
#include "editor_window_driving.h"
#include "fake_desktop_services.h"
#include "levelset_text.h"
#include "test_files.h"
#include "window/rewrite_box.h"

#include <QAbstractItemView>
#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace EditorWindowDriving;
using namespace LevelsetText;
using TestFiles::contents;

Q_DECLARE_METATYPE(DesktopServices::Printed)

class EditorLevelFilesTest : public QObject {
    Q_OBJECT

private:
    CurrentTestFolder m_folder;

    QString pathOf(const QString &name) const { return m_folder.pathOf(name); }

private slots:
    void init() { QVERIFY(m_folder.enter()); }
    void cleanup() { QVERIFY(m_folder.leave()); }

    // A part dragged across on a level's picture in Open Level becomes the
    // stamp: the cells it covers, the grid as it was, the Stamp tool chosen.
    void aStampIsTakenFromALevelPicture()
    {
        // Level 1: Poison above six rows of TimeInc.
        const QByteArray block = ".db 7,7,7,7,7,7,7,7,7,7,7,7\r\n" + QByteArray(".db 5,5,5,5,5,5,5,5,5,5,5,5\r\n").repeated(6)
            + zeroLine;
        QVERIFY(TestFiles::write(pathOf("earlier.z80"), startUpHeader("1") + block + block));
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);
        desktop.fileToReadAnswers << pathOf("earlier.z80");
        desktop.pictureAnswers << 1;
        // Pixels 9 to 30 across, 1 to 14 down: the cells of columns 2 to 4 in the first two rows.
        desktop.pictureMarks << QRect(QPoint(9, 1), QPoint(30, 14));
        trigger(window, "mnuopenlevel");
        QCOMPARE(desktop.messages(), QStringList());
        QCOMPARE(window.document().history().count(), 0);
        QCOMPARE(window.findChild<QLabel *>("toolstatus")->text(), QString("Stamp 3 x 2 (S)"));
        clickAt(window, cellCentre(5, 0));
        QCOMPARE(rowOf(window, 5, TileKind::Poison), QString("###........."));
        QCOMPARE(rowOf(window, 6, TileKind::TimeInc), QString("###........."));
    }

    // File > Print Sheet... draws every level of the levelset chosen on the
    // pages of the printer (or PDF file) chosen, with its progress and a
    // Cancel; a cancel prints nothing, and neither does a levelset that
    // another program cuts short while its pages are drawn.
    void printSheetDrawsEveryLevel_data()
    {
        QTest::addColumn<DesktopServices::Printed>("answer");
        QTest::addColumn<int>("cancelAfter"); // progress reports; never when negative
        QTest::addColumn<bool>("cutShort");   // after the first page
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("printed") << DesktopServices::Printed::Done << -1 << false << 2 << QStringList{};
        QTest::newRow("cancelled in the dialog") << DesktopServices::Printed::Cancelled << -1 << false << 0 << QStringList{};
        QTest::newRow("cancelled while drawn") << DesktopServices::Printed::Done << 2 << false << 0 << QStringList{};
        QTest::newRow("failed") << DesktopServices::Printed::Failed << -1 << false << 0
                                << QStringList{"The sheet of " + pathOf("thirty.z80") + " could not be printed."};
        QTest::newRow("cut short while drawn")
            << DesktopServices::Printed::Done << -1 << true << 0
            << QStringList{"Nothing was printed. thirty.z80 changed while its pages were drawn: it was changed since it "
                           "was read."};
    }

    void printSheetDrawsEveryLevel()
    {
        QFETCH(DesktopServices::Printed, answer);
        QFETCH(int, cancelAfter);
        QFETCH(bool, cutShort);
        QFETCH(int, pages);
        QFETCH(QStringList, messages);
        QVERIFY(QFile::copy(qEnvironmentVariable("QUARNIX_SOURCE_DIR") + "/tests/editor/fixtures/thirty.z80",
                            pathOf("thirty.z80")));
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        desktop.calls.clear();
        desktop.fileToReadAnswers << pathOf("thirty.z80");
        desktop.printAnswer = answer;
        desktop.cancelProgressAfter = cancelAfter;
        if (cutShort)
            desktop.whileInProgress = [this](qint64 page) {
                if (page == 1)
                    QVERIFY(QFile::resize(pathOf("thirty.z80"), 1000));
            };
        trigger(window, "mnuprintsheet");
        QCOMPARE(desktop.calls.filter("printPages|"), QStringList{"printPages|thirty.z80"});
        QCOMPARE(desktop.messages(), messages);
        QCOMPARE(desktop.printed.count("/Type /Page\n"), pages);
        if (answer == DesktopServices::Printed::Done) {
            QCOMPARE(desktop.calls.filter("|Drawing"), QStringList{"showProgress|Print Sheet|Drawing the pages of thirty.z80...|2"});
            // After the reading's own progress, the pages': none drawn, then each page.
            const QList<qint64> pagesTold = cancelAfter < 0 ? QList<qint64>{0, 1, 2} : QList<qint64>{0, 1};
            QCOMPARE(desktop.progressTold.mid(desktop.progressTold.size() - pagesTold.size()), pagesTold);
        }
    }

    void openLevelLoadsALevelThatExportAppends()
    {
        // A levelset of two levels written earlier.
        QByteArray earlier = startUpHeader("2") + uniformRecord('1', '2');
        // Poison and TimeInc have one code in both blocks: the second block is the first again.
        const QByteArray block = ".db 7,7,7,7,7,7,7,7,7,7,7,7\r\n" + QByteArray(".db 5,5,5,5,5,5,5,5,5,5,5,5\r\n").repeated(6)
            + zeroLine;
        const QByteArray second = block + block;
        QVERIFY(TestFiles::write(pathOf("earlier.z80"), earlier + second));

        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        clickAt(window, cellCentre(0, 0));
        desktop.calls.clear();
        desktop.fileToReadAnswers << pathOf("earlier.z80");
        desktop.pictureAnswers << 2;
        trigger(window, "mnuopenlevel");

        // The dialog starts with the open levelset chosen.
        QCOMPARE(desktop.calls, (QStringList{"chooseFileToRead|z80 Files (*.z80)|*.z80|All Files (*)|*|Open Levelset|"
                                                 + pathOf("set.z80"),
                                             "showProgress|Open Level|Reading the levels of earlier.z80...|"
                                                 + QString::number(earlier.size() + second.size()),
                                             "progress closed", "choosePicture|Open Level|Level number (1 to 2)|2"}));
        // The pictures show each level's kinds: the second is Poison above TimeInc.
        QCOMPARE(desktop.shownPictures.size(), 2);
        QCOMPARE(desktop.shownCaptions, (QStringList{"1", "2"}));
        QCOMPARE(desktop.shownTips, (QStringList{"Level 1: 84 Wall, 0 Bomb, 0 TimeInc, 0 TimeDec, 0 Poison, 0 Blank",
                                                 "Level 2: 0 Wall, 0 Bomb, 72 TimeInc, 0 TimeDec, 12 Poison, 0 Blank"}));
        // A cell's corner shows its colour (its middle, the kind's mark).
        QCOMPARE(desktop.shownPictures[0].pixelColor(1, 1), QColor::fromRgb(factsOf(TileKind::Wall).colour));
        QCOMPARE(desktop.shownPictures[1].pixelColor(1, 1), QColor::fromRgb(factsOf(TileKind::Poison).colour));
        QCOMPARE(desktop.shownPictures[1].pixelColor(1, 1 + 8 * 6), QColor::fromRgb(factsOf(TileKind::TimeInc).colour));
        QCOMPARE(rowOf(window, 0, TileKind::Poison), QString("############"));
        QCOMPARE(rowOf(window, 6, TileKind::TimeInc), QString("############"));
        click(window, "Command1");
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("5") + second);
        QCOMPARE(contents(pathOf("earlier.z80")), earlier + second);

        // Loading was one step.
        trigger(window, "mnuundo");
        QCOMPARE(rowOf(window, 0, TileKind::Bomb), QString("#..........."));
    }

    // A file of several levelsets numbers its levels across the file, and
    // each picture says which levelset it belongs to.
    void openLevelNamesTheLevelsetOfEachLevel()
    {
        QVERIFY(TestFiles::write(pathOf("two.z80"), startUpHeader("2") + uniformRecord('1', '2') + uniformRecord('0', '0')
                                                        + fileNewHeader("1") + uniformRecord('7', '7')));
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        desktop.fileToReadAnswers << pathOf("two.z80");
        desktop.pictureAnswers << 3;
        trigger(window, "mnuopenlevel");
        QCOMPARE(desktop.shownCaptions, (QStringList{"1\nlevelset 1", "3\nlevelset 2"}));
        QCOMPARE(rowOf(window, 0, TileKind::Poison), QString("############"));
        QVERIFY2(window.document().statusText().startsWith("level 3 of two.z80 in the grid"),
                 qPrintable(window.document().statusText()));
    }

    // Day two: yesterday's levelset chosen again at start-up gains a second
    // header; level 2 is opened, fixed and put back in its place by the
    // Rewrite box, which joins the levelsets and sets the count, and the
    // window goes on with the file it wrote.
    void dayTwoFixesALevelInPlace()
    {
        const QByteArray wall = uniformRecord('1', '2');
        const QByteArray poison = uniformRecord('7', '7');
        const QByteArray bomb = uniformRecord('3', '4');
        const QByteArray dayOne = startUpHeader("5") + wall + poison + bomb;
        QVERIFY(TestFiles::write(pathOf("set.z80"), dayOne));
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        waitForCount(window);
        QCOMPARE(window.document().statusText(),
                 QString("set.z80 · levelset 2 (from line 63) · 0 of 5 levels · Export appends level 1"));
        QCOMPARE(levelNumber(window), QString("1"));

        desktop.fileToReadAnswers << pathOf("set.z80");
        desktop.pictureAnswers << 2;
        trigger(window, "mnuopenlevel");
        clickAt(window, cellCentre(0, 0)); // Bomb, where Poison was
        QCOMPARE(window.document().grid().kindAt(0, 0), TileKind::Bomb);

        desktop.fileToReadAnswers << pathOf("set.z80");
        trigger(window, "mnurewrite");
        auto *box = window.findChild<RewriteBox *>("RewriteBox");
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->chosen(), qint64(1));
        box->choose(2);
        click(*box, "replace");
        click(*box, "duplicate");
        click(*box, "undo"); // one step back: the copy goes
        click(*box, "join");
        click(*box, "setcount");
        QVERIFY2(box->findChild<QLabel *>("state")->text().contains("3 levels in 1 levelset, changed"),
                 qPrintable(box->findChild<QLabel *>("state")->text()));
        // Nothing is written before Save.
        QCOMPARE(contents(pathOf("set.z80")), dayOne + startUpHeader("5"));

        // Save replaces the levelset itself once confirmed, Enter confirming.
        desktop.confirmAnswers << true;
        QSignalSpy counted(&window.document(), &EditorDocument::countingEnded);
        click(*box, "save");
        QVERIFY(desktop.calls.contains("confirm|Replace " + pathOf("set.z80") + " with the rewritten levelset? The old one "
                                       "is kept as a backup beside it.|&Replace|default"));
        QByteArray fixed = poison;
        fixed.replace(0, 5, ".db 3");
        fixed.replace(8 * 29, 5, ".db 4");
        const QByteArray comments = startUpHeader("5").left(startUpHeader("5").indexOf(".db"));
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("3") + wall + fixed + bomb + comments);
        QCOMPARE(contents(pathOf("set.z80.bak")), dayOne + startUpHeader("5"));
        QVERIFY(desktop.messages().last().contains("the old one is kept as " + pathOf("set.z80.bak")));
        QTRY_VERIFY(!window.findChild<RewriteBox *>("RewriteBox"));

        // The window goes on with the file as it is now: one levelset of three.
        if (counted.isEmpty())
            QVERIFY(counted.wait(30000));
        QCOMPARE(window.document().statusText(),
                 QString("set.z80 · 3 of 3 levels · Export appends level 4, past the 3 declared"));
        QCOMPARE(levelNumber(window), QString("4"));
        QVERIFY(window.document().history().canUndo());
    }

    // Saves from the box record their backups in the program's data folder:
    // the older ones they made go, a copy made by hand stays.
    void rewriteBoxRemovesOnlyBackupsItMade()
    {
        QVERIFY(TestFiles::write(pathOf("set.z80"), startUpHeader("2") + uniformRecord('1', '2')));
        QVERIFY(TestFiles::write(pathOf("set.z80.bak"), "mine"));
        QVERIFY(TestFiles::setModified(pathOf("set.z80.bak"), 500));
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("other.z80"));
        EditorWindow window(desktop, {}, pathOf("data"));
        for (int save = 1; save <= 4; ++save) {
            QVERIFY(TestFiles::setModified(pathOf("set.z80"), 1000 + save));
            desktop.fileToReadAnswers << pathOf("set.z80");
            trigger(window, "mnurewrite");
            QPointer<RewriteBox> box = window.findChild<RewriteBox *>("RewriteBox");
            QVERIFY(box);
            click(*box, "duplicate");
            desktop.confirmAnswers << true;
            click(*box, "save");
            QTRY_VERIFY(!box);
        }
        QCOMPARE(desktop.messages().last(), "Wrote " + pathOf("set.z80") + "; the old one is kept as " + pathOf("set.z80.5.bak")
                                                + ". Older backups removed, the 3 newest kept: " + pathOf("set.z80.2.bak") + ".");
        QCOMPARE(QDir(pathOf(".")).entryList({"set.z80*"}, QDir::Files),
                 (QStringList{"set.z80", "set.z80.3.bak", "set.z80.4.bak", "set.z80.5.bak", "set.z80.bak"}));
        QCOMPARE(contents(pathOf("set.z80.bak")), QByteArray("mine"));
    }

    // The box opens where it was last closed, and its place and size are
    // kept when it closes, however it closes.
    void rewriteBoxOpensWhereItWasClosed()
    {
        QVERIFY(TestFiles::write(pathOf("set.z80"), startUpHeader("1") + uniformRecord('1', '2')));
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("other.z80"));
        EditorWindow window(desktop);
        desktop.boxPlaces.insert("rewrite", QRect(30, 40, 820, 480));
        desktop.fileToReadAnswers << pathOf("set.z80");
        trigger(window, "mnurewrite");
        QPointer<RewriteBox> box = window.findChild<RewriteBox *>("RewriteBox");
        QVERIFY(box);
        QCOMPARE(box->geometry(), QRect(30, 40, 820, 480));
        box->setGeometry(QRect(60, 70, 840, 490));
        click(*box, "close");
        QTRY_VERIFY(!box);
        QCOMPARE(desktop.boxPlaces.value("rewrite"), QRect(60, 70, 840, 490));
    }

    // Closing the box with commands done asks first; saved beside the
    // levelset, the levelset itself is only read.
    void rewriteBoxKeepsTheLevelsetUnlessAsked()
    {
        const QByteArray levelset = startUpHeader("2") + uniformRecord('1', '2') + uniformRecord('3', '4');
        QVERIFY(TestFiles::write(pathOf("set.z80"), levelset));
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("other.z80"));
        EditorWindow window(desktop);
        desktop.fileToReadAnswers << pathOf("set.z80");
        trigger(window, "mnurewrite");
        QPointer<RewriteBox> box = window.findChild<RewriteBox *>("RewriteBox");
        // Each picture's tip counts its level, and follows the commands done.
        const auto tipOf = [&box](int row) {
            const QAbstractItemModel *levels = box->findChild<QAbstractItemView *>("levels")->model();
            return levels->data(levels->index(row, 0), Qt::ToolTipRole).toString();
        };
        QCOMPARE(tipOf(0), QString("Level 1: 84 Wall, 0 Bomb, 0 TimeInc, 0 TimeDec, 0 Poison, 0 Blank"));
        click(*box, "delete");
        QCOMPARE(tipOf(0), QString("Level 1: 0 Wall, 84 Bomb, 0 TimeInc, 0 TimeDec, 0 Poison, 0 Blank"));
        click(*box, "close"); // the question is answered Cancel
        QVERIFY(box && box->isVisible());
        QCOMPARE(desktop.calls.last(), QString("confirm|Close without saving? The commands done here are lost.|Close"));
        // Save declined: nothing written.
        click(*box, "save");
        QCOMPARE(contents(pathOf("set.z80")), levelset);
        QVERIFY(box && box->isVisible());
        // Save As to the name offered: a new file, the levelset as it was, and the message says which the game includes.
        desktop.fileToWriteAnswers << pathOf("set-fixed.z80");
        click(*box, "saveas");
        QVERIFY(desktop.calls.contains("chooseFileToWrite|z80 Files (*.z80)|*.z80|All Files (*)|*|Save Rewritten Levelset As|"
                                       + pathOf("set-fixed.z80")));
        QCOMPARE(contents(pathOf("set-fixed.z80")), startUpHeader("2") + uniformRecord('3', '4'));
        QCOMPARE(contents(pathOf("set.z80")), levelset);
        QCOMPARE(desktop.messages().last(), "Wrote " + pathOf("set-fixed.z80") + ". The game still includes "
                                                + pathOf("set.z80") + ", which is as it was.");
        QVERIFY(!QFile::exists(pathOf("set.z80.bak")));
        QCOMPARE(window.document().levelset().path(), pathOf("other.z80"));
    }

    // The box never saves over a levelset that changed after it was read: a
    // level exported from this window is taken in and kept by the save; a
    // change made elsewhere is refused, and the box offers to read it again.
    void rewriteBoxNeverSavesOverAChangedLevelset()
    {
        const QByteArray wall = uniformRecord('1', '2');
        const QByteArray bomb = uniformRecord('3', '4');
        QVERIFY(TestFiles::write(pathOf("set.z80"), startUpHeader("1") + wall));
        FakeDesktopServices desktop;
        EditorWindow window(desktop, pathOf("set.z80"));
        waitForCount(window);
        desktop.fileToReadAnswers << pathOf("set.z80");
        trigger(window, "mnurewrite");
        QPointer<RewriteBox> box = window.findChild<RewriteBox *>("RewriteBox");
        clickAt(window, cellCentre(0, 0));
        click(window, "Command1"); // Export Level: a Bomb in the corner
        QVERIFY2(box->findChild<QLabel *>("state")->text().startsWith("The level exported was taken in. 2 levels"),
                 qPrintable(box->findChild<QLabel *>("state")->text()));
        click(*box, "setcount");
        desktop.confirmAnswers << true;
        click(*box, "save");
        const QByteArray exported = contents(pathOf("set.z80.bak")).mid((startUpHeader("1") + wall).size());
        QCOMPARE(exported.size(), wall.size());
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("2") + wall + exported);
        QTRY_VERIFY(!box);

        // Another program appends a level while the box is open.
        desktop.fileToReadAnswers << pathOf("set.z80");
        trigger(window, "mnurewrite");
        box = window.findChild<RewriteBox *>("RewriteBox");
        click(*box, "delete");
        QFile file(pathOf("set.z80"));
        QVERIFY(file.open(QIODevice::Append) && file.write(bomb) == bomb.size());
        file.close();
        const QByteArray changed = contents(pathOf("set.z80"));
        // Save As to the levelset's own name is Save.
        desktop.fileToWriteAnswers << pathOf("set.z80");
        desktop.confirmAnswers << true << true; // Replace, then Read Again
        click(*box, "saveas");
        QCOMPARE(contents(pathOf("set.z80")), changed);
        QVERIFY2(desktop.calls.last().startsWith("confirm|Nothing was written: " + pathOf("set.z80")
                                                 + " is not the file that was read, as it was changed since it was read."),
                 qPrintable(desktop.calls.last()));
        QVERIFY(desktop.calls.last().endsWith("|Read Again"));
        QVERIFY(box && box->isVisible());
        QVERIFY2(box->findChild<QLabel *>("state")->text().startsWith("Read again. 3 levels in 1 levelset, as the file holds them."),
                 qPrintable(box->findChild<QLabel *>("state")->text()));
    }

    // Each command says why it was refused, or that it was done: never the
    // reason an earlier command was refused for.
    void rewriteBoxTellsEachRefusalItsOwn_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("said");
        QTest::newRow("undo with nothing to undo") << "undo" << "There is nothing to undo.";
        QTest::newRow("replace with no level in the grid") << "replace" << "The grid holds no level yet.";
        QTest::newRow("a command done") << "duplicate" << "Duplicate: done.";
        // Which level went and which is chosen now, the list having moved up.
        QTest::newRow("a level deleted") << "delete" << "Delete: level 1 deleted; level 1 is chosen.";
    }

    void rewriteBoxTellsEachRefusalItsOwn()
    {
        QFETCH(QString, second);
        QFETCH(QString, said);
        QVERIFY(TestFiles::write(pathOf("set.z80"), startUpHeader("2") + uniformRecord('1', '2') + uniformRecord('3', '4')));
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("missing/set.z80")); // no grid is built
        EditorWindow window(desktop);
        desktop.fileToReadAnswers << pathOf("set.z80");
        trigger(window, "mnurewrite");
        auto *box = window.findChild<RewriteBox *>("RewriteBox");
        auto *state = box->findChild<QLabel *>("state");
        click(*box, "moveup");
        QVERIFY(state->text().startsWith("Level 1 stands first already."));
        // Spoken as it is shown: a refusal is heard, not only seen.
        QCOMPARE(desktop.announced.last(), state->text());
        click(*box, qPrintable(second));
        QVERIFY2(state->text().startsWith(said + " "), qPrintable(state->text()));
        QCOMPARE(desktop.announced.last(), state->text());
    }

    // File > Exit with commands in the box not saved asks once, before
    // anything is closed; Cancel leaves everything as it was.
    void exitAsksOnceForTheRewriteBox_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Close") << true;
    }

    void exitAsksOnceForTheRewriteBox()
    {
        QFETCH(bool, answer);
        QVERIFY(TestFiles::write(pathOf("set.z80"), startUpHeader("2") + uniformRecord('1', '2') + uniformRecord('3', '4')));
        FakeDesktopServices desktop;
        EditorWindow window(desktop, pathOf("set.z80"));
        waitForCount(window);
        desktop.fileToReadAnswers << pathOf("set.z80");
        trigger(window, "mnurewrite");
        QPointer<RewriteBox> box = window.findChild<RewriteBox *>("RewriteBox");
        click(*box, "delete");
        desktop.confirmAnswers << answer;
        desktop.calls.clear();
        trigger(window, "mnuexit");
        QCOMPARE(desktop.calls.filter("confirm|").size(), 1);
        QCOMPARE(desktop.calls.contains("endProgram"), answer);
        QCOMPARE(window.document().levelset().isOpen(), !answer);
        if (!answer)
            QVERIFY(box && box->isVisible());
        // The windows closing as the program ends ask nothing more.
        if (answer)
            QVERIFY(window.close());
        QCOMPARE(desktop.calls.filter("confirm|").size(), 1);
    }

    // A large file is read with a progress box; cancelled, nothing is opened.
    void openLevelReadingCanBeCancelled()
    {
        QByteArray large = startUpHeader("3000");
        for (int level = 0; level < 3000; ++level)
            large += uniformRecord('7', '7');
        QVERIFY(TestFiles::write(pathOf("large.z80"), large));
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        desktop.calls.clear();
        desktop.fileToReadAnswers << pathOf("large.z80");
        desktop.cancelProgressAfter = 1;
        trigger(window, "mnuopenlevel");
        QCOMPARE(desktop.progressTold.size(), 1);
        QCOMPARE(desktop.calls.last(), QString("progress closed"));
        QCOMPARE(desktop.count("choosePicture"), 0);
        QCOMPARE(desktop.messages(), QStringList());
        QCOMPARE(window.document().history().count(), 0);

        // Not cancelled, the progress reaches the whole and the pictures follow.
        desktop.cancelProgressAfter = -1;
        desktop.progressTold.clear();
        desktop.fileToReadAnswers << pathOf("large.z80");
        desktop.pictureAnswers << 3000;
        trigger(window, "mnuopenlevel");
        QCOMPARE(desktop.progressTold.size(), 1);
        QCOMPARE(desktop.calls.last(), QString("choosePicture|Open Level|Level number (1 to 3000)|3000"));
        QCOMPARE(rowOf(window, 3, TileKind::Poison), QString("############"));
    }

    void openLevelRefusesAndCancelsWithoutChange_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("message");
        const QByteArray good = startUpHeader("1") + uniformRecord('1', '2');
        QTest::newRow("cancelled file") << good << false << QList<int>{} << "";
        QTest::newRow("cancelled number") << good << true << QList<int>{} << "";
        QTest::newRow("malformed") << QByteArray(good).replace(".db 2,2,2", ".db 2,9,2") << true << QList<int>{1}
                                   << "other.z80: Line 17: 9 in column 2 is no tile code of the second block.";
        QTest::newRow("no level") << startUpHeader("0") << true << QList<int>{1} << "holds no level";
    }

    void openLevelRefusesAndCancelsWithoutChange()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, chosen);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, message);
        QVERIFY(TestFiles::write(pathOf("other.z80"), file));
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        clickAt(window, cellCentre(2, 2));
        const TileGrid::Contents before = window.document().grid().contents();
        if (chosen)
            desktop.fileToReadAnswers << pathOf("other.z80");
        desktop.pictureAnswers.append(numbers);

        trigger(window, "mnuopenlevel");
        QVERIFY(window.document().grid().contents() == before);
        QCOMPARE(window.document().history().count(), 1);
        if (message.isEmpty())
            QCOMPARE(desktop.messages(), QStringList());
        else
            QVERIFY2(desktop.messages().value(0).contains(message), qPrintable(desktop.messages().value(0)));
        QCOMPARE(contents(pathOf("other.z80")), file);
    }
};

QTEST_MAIN(EditorLevelFilesTest)
#include "tst_editor_level_files.moc"
