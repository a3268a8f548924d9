/*
 * Qt Test checks of EditorWindow, driven through FakeDesktopServices, which records each call the
 * window makes (calls, messages, announced, rememberedPlace) and hands out queued answers
 * (textAnswers, fileToReadAnswers, clipboard). Each test builds a window, clicks, drags, types
 * keys or triggers actions by object name, and then checks three things: the document's grid and
 * history, widgets found by objectName, and the bytes written to files in m_folder. Answers must
 * be queued with answerStartUp before a window is built or before File > New is triggered, because
 * the start-up questions are asked during construction. With no answers queued, both questions are
 * cancelled and the window keeps its single stand-by cell.
 */
#include "editor_window_driving.h"
#include "fake_desktop_services.h"
#include "window/keys_box.h"
#include "file_size_limit.h"
#include "levelset_text.h"
#include "test_files.h"
#include "window/level_counter_label.h"
#include "window/rewrite_box.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QFontInfo>
#include <QMouseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <optional>

using namespace LevelsetText;
using TestFiles::contents;

using namespace EditorWindowDriving;

// Each private slot is one test function, run by QTest in turn, with init before it and cleanup
// after it; a function ending in _data supplies the rows for the function of the same name without
// it.
class EditorWindowTest : public QObject {
    Q_OBJECT

private:
    // The test folder, shared by init, cleanup, pathOf and the checks that list its entries; every
    // file a test writes or expects lies in it.
    CurrentTestFolder m_folder;

    // Builds the full path of a file inside the test folder, so comparisons with levelset().path()
    // and tool tips use the same form the window was given.
    QString pathOf(const QString &name) const { return m_folder.pathOf(name); }

private slots:
    // A failed enter or leave fails the test at once, so no test runs outside its folder.
    void init() { QVERIFY(m_folder.enter()); }
    void cleanup() { QVERIFY(m_folder.leave()); }

    // No answers are queued, so the window asks both start-up questions, gets both cancelled,
    // beeps once and keeps the single placeholder cell with no image.
    void cancelledStartUpBeepsOnceAndLeavesCellZero()
    {
        FakeDesktopServices desktop;
        EditorWindow window(desktop);

        // The order counts: the ask comes first, then the save, and the beep comes last, only once
        // both are over.
        QCOMPARE(desktop.calls, (QStringList{askCall, saveCall, "beep"}));
        const QList<PictureBox *> cells = cellViews(window);
        QCOMPARE(cells.size(), 1);
        QCOMPARE(placeOnForm(cells[0]), QRect(0, 128, 25, 25));
        QVERIFY(cells[0]->image() == nullptr);
        QVERIFY(!cells[0]->isHidden());
        QCOMPARE(levelNumber(window), QString("1"));
        QVERIFY(window.findChild<QRadioButton *>("opBomb")->isChecked());
        QVERIFY(!window.document().levelset().isOpen());
        // A cancelled start-up writes nothing, so the test folder holds no entry of any kind.
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // The beep is the point at which start-up reports that it is done; the header must already be
    // on disk and the grid built when it sounds.
    void startUpWritesTheHeaderAndBuildsTheGridBeforeItsBeep()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        QByteArray fileAtBeep;
        bool gridBuiltAtBeep = false;
        // The lambda runs for every call the window makes and acts only on the beep, taking a
        // snapshot of the file and the grid state at that moment.
        desktop.onCall = [&](const QString &call) {
            if (call != "beep")
                return;
            fileAtBeep = contents(pathOf("set.z80"));
            // The beep sounds inside the EditorWindow constructor, before the local window exists,
            // so the window is found among the top-level widgets instead.
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *loading = qobject_cast<EditorWindow *>(widget))
                    gridBuiltAtBeep = loading->document().grid().isBuilt();
        };
        EditorWindow window(desktop);

        QCOMPARE(desktop.calls, (QStringList{askCall, saveCall, "beep"}));
        // startUpHeader("5") matches the count that answerStartUp queues; the total label shows
        // the same 5.
        QCOMPARE(fileAtBeep, startUpHeader("5"));
        QVERIFY(gridBuiltAtBeep);
        QCOMPARE(window.findChild<QLabel *>("totallevs")->text(), QString("5"));
        const QList<PictureBox *> cells = cellViews(window);
        // The grid has 7 rows of 12 cells, which makes 84 picture boxes and replaces the single
        // placeholder.
        QCOMPARE(cells.size(), 84);
        for (PictureBox *cell : cells) {
            const int index = cell->property("index").toInt();
            // The index property gives 60 per row and 3 per column: index 63 is row 63 / 60 = 1
            // and column (63 % 60) / 3 = 1, which places the cell at QRect(130, 130, 33, 33).
            const int row = index / 60;
            const int column = (index % 60) / 3;
            // Cells are 33 pixels wide but 30 apart, so neighbours overlap by 3 pixels; the click
            // tests below rely on that overlap.
            QCOMPARE(placeOnForm(cell), QRect(100 + 30 * column, 100 + 30 * row, 33, 33));
            QVERIFY(cell->image() && *cell->image() == tilePicture(TileKind::Blank));
        }
    }

    // One row per named control, giving its geometry on the central widget and its expected text.
    // An empty text means no text, or a control that is neither a label nor a button.
    void controlsHaveTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::newRow("Title") << "Title" << QRect(0, 0, 657, 65) << "Quarnix Level Editor v1.0";
        QTest::newRow("RightBG") << "RightBG" << QRect(504, 64, 137, 369) << "";
        QTest::newRow("Wallpic") << "Wallpic" << QRect(512, 72, 41, 41) << "";
        QTest::newRow("opWall") << "opWall" << QRect(576, 80, 13, 20) << "";
        QTest::newRow("BombPic") << "BombPic" << QRect(512, 128, 41, 41) << "";
        QTest::newRow("opBomb") << "opBomb" << QRect(576, 136, 13, 20) << "";
        QTest::newRow("TimeInc") << "TimeInc" << QRect(512, 184, 41, 41) << "";
        QTest::newRow("opTimeInc") << "opTimeInc" << QRect(576, 192, 13, 20) << "";
        QTest::newRow("TimeDec") << "TimeDec" << QRect(512, 240, 41, 41) << "";
        QTest::newRow("opTimeDec") << "opTimeDec" << QRect(576, 248, 13, 20) << "";
        QTest::newRow("poisonpic") << "poisonpic" << QRect(512, 296, 41, 33) << "";
        QTest::newRow("opPoison") << "opPoison" << QRect(576, 304, 13, 20) << "";
        QTest::newRow("blank") << "blank" << QRect(512, 344, 41, 33) << "";
        QTest::newRow("opBlank") << "opBlank" << QRect(576, 352, 13, 20) << "";
        QTest::newRow("Command1") << "Command1" << QRect(512, 392, 89, 20) << "Export Level";
        QTest::newRow("clearlevel") << "clearlevel" << QRect(16, 376, 305, 49) << "Clear Level";
        QTest::newRow("currentlev") << "currentlev" << QRect(344, 384, 65, 25) << "Level:";
        QTest::newRow("levelnumber") << "levelnumber" << QRect(416, 384, 49, 25) << "1";
        QTest::newRow("Picture11") << "Picture11" << QRect(0, 152, 25, 25) << "";
        QTest::newRow("totallevs") << "totallevs" << QRect(0, 96, 33, 33) << "";
    }

    // Runs once per row of controlsHaveTheirPlaces_data, each time with a fresh window whose
    // start-up was cancelled.
    void controlsHaveTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        FakeDesktopServices desktop;
        EditorWindow window(desktop);
        // The central widget keeps a fixed 638 x 431 size, and every place in the table is
        // measured from its top-left corner.
        QCOMPARE(window.centralWidget()->size(), QSize(638, 431));

        auto *control = window.findChild<QWidget *>(name);
        QVERIFY(control);
        // Every control must be a direct child of the central widget, so its geometry() is the
        // place on the form and needs no mapping.
        QCOMPARE(control->parentWidget(), window.centralWidget());
        QCOMPARE(control->geometry(), place);
        // Only labels and buttons have their text checked; the picture boxes pass on geometry
        // alone.
        if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), text);
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            QCOMPARE(button->text(), text);
    }

    void paletteShowsTheTileImagesAndBlankBoxIsEmpty()
    {
        FakeDesktopServices desktop;
        EditorWindow window(desktop);
        // A nullopt kind marks the palette box that must show no image at all; every other box
        // must show exactly the picture of its kind.
        const struct { const char *name; std::optional<TileKind> kind; } boxes[] = {
            {"Wallpic", TileKind::Wall},
            {"BombPic", TileKind::Bomb},
            {"TimeInc", TileKind::TimeInc},
            {"TimeDec", TileKind::TimeDec},
            {"poisonpic", TileKind::Poison},
            {"blank", std::nullopt},
            {"Picture11", TileKind::Blank},
        };
        for (const auto &box : boxes) {
            const QImage *shown = window.findChild<PictureBox *>(box.name)->image();
            // QVERIFY2 names the failing box, since the loop covers several boxes in a single test
            // function.
            QVERIFY2(box.kind ? shown && *shown == tilePicture(*box.kind) : !shown, box.name);
        }
        // Picture11 and totallevs have places on the form and hold content, but they stay hidden.
        QVERIFY(window.findChild<PictureBox *>("Picture11")->isHidden());
        QVERIFY(window.findChild<QLabel *>("totallevs")->isHidden());
    }

    void windowIsFixedWithoutTitleBarButtons()
    {
        FakeDesktopServices desktop;
        EditorWindow window(desktop);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Equal minimum and maximum sizes make the window impossible to resize.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        QCOMPARE(window.windowTitle(), QString("Quarnix Level Editor v1.0"));
        QStringList menus, entries;
        // Collects, menu by menu, each entry as its text, a space and its shortcut. A separator
        // has neither text nor key, so it appears as a single space.
        for (QAction *menu : window.menuBar()->actions()) {
            menus << menu->text();
            for (QAction *entry : menu->menu()->actions())
                entries << entry->text() + " " + entry->shortcut().toString();
        }
        QCOMPARE(menus, (QStringList{"&File", "&Edit", "&View", "&Tools", "&Help"}));
        // Entries are listed in menu order. The Shift submenu's entry ends in a bare space because
        // a submenu has no shortcut of its own.
        QCOMPARE(entries, (QStringList{"&New Ctrl+N", "&Continue Levelset... Ctrl+L", "&Open Level... Ctrl+O",
                                       "&Rewrite Levelset... Ctrl+R", "&Print Sheet... Ctrl+P", "&Exit Ctrl+X",
                                       "&Undo Ctrl+Z", "&Redo Ctrl+Y", "Restore &Draft Ctrl+Shift+D", " ",
                                       "&Copy Level Ctrl+C", "&Paste Level Ctrl+V", "&Level as Text... Ctrl+E", " ", "Ne&xt Conflict F8",
                                       "Pre&vious Conflict Shift+F8", "Take Th&eirs Ctrl+Shift+T", "Keep &Ours Ctrl+Shift+O",
                                       "Take &Before Ctrl+Shift+B", " ", "&Mirror Left-Right Ctrl+M",
                                       "Mirror &Top-Bottom Ctrl+Shift+M", "Rotate &Half a Turn Ctrl+H", "&Shift ",
                                       "&Magnified Grid Ctrl+Shift+G", "Mar&ks in the Grid Ctrl+Shift+K", "Zoom &In Ctrl++", "Zoom &Out Ctrl+-",
                                       "&Brush B", "&Fill F", "&Rectangle R", "&Outline O", "&Stamp S",
                                       "&Keys F1", "Level &Statistics Ctrl+I", "Read the &Row Ctrl+Shift+R",
                                       "Read the &Column Ctrl+Shift+C", "&About Tessary Shift+F1"}));
        // Every command of the window has a key, and no two share one.
        QStringList keys;
        // Skips separators, submenus and actions with no text; every other action must carry a
        // shortcut, and a failure names the action.
        for (QAction *action : window.findChildren<QAction *>())
            if (!action->isSeparator() && !action->menu() && !action->text().isEmpty())
                QVERIFY2(!action->shortcut().isEmpty(), qPrintable(action->text()));
        // Gathers every shortcut of every action, not just the first, so second keys such as the
        // extra Redo key are counted too.
        for (QAction *action : window.findChildren<QAction *>())
            for (const QKeySequence &key : action->shortcuts())
                keys << key.toString();
        // Turning the list into a set removes duplicates, so equal sizes mean that no key string
        // is used twice.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        // value(1) returns an empty sequence when there is no second shortcut, so this also proves
        // that Redo has two.
        QCOMPARE(window.findChild<QAction *>("mnuredo")->shortcuts().value(1), QKeySequence("Ctrl+Shift+Z"));
    }

    // Each point is given in central-widget pixels, along with the single cell that must turn to
    // Bomb, the default kind, when that point is clicked.
    void clicksPaintTheCellOnTop_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("centre of the first cell") << cellCentre(0, 0) << 0 << 0;
        QTest::newRow("centre of the last cell") << cellCentre(6, 11) << 6 << 11;
        // x 131 lies in both column 0 (100–132) and column 1 (130–162); the later column is drawn
        // on top and takes the click, and y 115 is in row 0.
        QTest::newRow("strip shared with the left neighbour") << QPoint(131, 115) << 0 << 1;
        // x 160 lies in columns 1 and 2, and y 251 lies in rows 4 (220–252) and 5 (250–282); in
        // both directions the later one wins, giving row 5, column 2.
        QTest::newRow("strip shared with the upper neighbour") << QPoint(160, 251) << 5 << 2;
        // At 131, 131 four cells overlap, and the one at row 1, column 1 is drawn over the other
        // three.
        QTest::newRow("corner shared by four cells") << QPoint(131, 131) << 1 << 1;
    }

    // Each row of the data starts from a freshly started levelset with an all-Blank grid, so
    // exactly one cell may change.
    void clicksPaintTheCellOnTop()
    {
        QFETCH(QPoint, point);
        QFETCH(int, row);
        QFETCH(int, column);
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);

        clickAt(window, point);
        // Scans all 84 cells, so a click that painted a second cell, or the wrong one, fails the
        // test.
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 12; ++c)
                QCOMPARE(window.document().grid().kindAt(r, c), r == row && c == column ? TileKind::Bomb : TileKind::Blank);
    }

    // Paints one cell of every kind, exports twice, and checks that both records are equal and
    // that the counter moves only after each message.
    void exportWritesWhatWasPaintedAndCountsAfterTheMessage()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        QStringList countersDuringMessages;
        // Takes a snapshot of the level counter each time a message is shown, to see whether the
        // counter advances before or after the message.
        desktop.onCall = [&](const QString &call) {
            if (call.startsWith("showMessage"))
                countersDuringMessages << levelNumber(window);
        };

        // Row 0 is all Wall; column 5 is later cleared by the Blank kind, which is why 0 stands in
        // the sixth place of the first line.
        click(window, "opWall");
        for (int column = 0; column < 12; ++column)
            clickAt(window, cellCentre(0, column));
        click(window, "Wallpic"); // a palette picture selects nothing
        clickAt(window, cellCentre(1, 0));
        click(window, "opBomb");
        clickAt(window, cellCentre(1, 1));
        click(window, "opTimeInc");
        clickAt(window, cellCentre(1, 2));
        click(window, "opTimeDec");
        clickAt(window, cellCentre(1, 3));
        click(window, "opPoison");
        clickAt(window, cellCentre(1, 4));
        click(window, "opBlank");
        clickAt(window, cellCentre(0, 5));

        // Two exports in a row with nothing painted in between must append the same record twice.
        click(window, "Command1");
        click(window, "Command1");

        // One export record has 16 lines: two blocks of 8 lines of 12 values each, and each block
        // has a line for each of the 7 grid rows plus one more line.
        const QByteArray record =
            ".db 1,1,1,1,1,0,1,1,1,1,1,1\r\n"
            ".db 1,3,5,6,7,0,0,0,0,0,0,0\r\n" +
            QByteArray(".db 0,0,0,0,0,0,0,0,0,0,0,0\r\n").repeated(6) +
            ".db 2,2,2,2,2,0,2,2,2,2,2,2\r\n"
            ".db 2,4,5,6,7,0,0,0,0,0,0,0\r\n" +
            QByteArray(".db 0,0,0,0,0,0,0,0,0,0,0,0\r\n").repeated(6);
        // Exports append after the start-up header, and nothing in the file is ever rewritten.
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("5") + record + record);
        QCOMPARE(desktop.messages(), (QStringList{"Level Exported Succesfully!", "Level Exported Succesfully!"}));
        // Counter values "1" and "2" during the messages show that the counter only moves on after
        // each message, ending at 3.
        QCOMPARE(countersDuringMessages, (QStringList{"1", "2"}));
        QCOMPARE(levelNumber(window), QString("3"));
        QVERIFY(window.findChild<QRadioButton *>("opBlank")->isChecked());
    }

    // A left drag paints every cell it crosses and a right drag erases, each drag making exactly
    // one undo step.
    void dragPaintsAndRightDragErases()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        click(window, "opWall");

        // One quick move from the first cell of a row to its last.
        drag(window, {cellCentre(3, 0), cellCentre(3, 11)});
        // The drag goes straight from the first cell to the last with no moves in between, yet all
        // 12 cells become Wall, so the cells in between are filled in.
        QCOMPARE(rowOf(window, 3, TileKind::Wall), QString("############"));
        QCOMPARE(rowOf(window, 2, TileKind::Wall), QString("............"));
        // The whole drag adds one history entry, not one per cell.
        QCOMPARE(window.document().history().count(), 1);

        // The right drag passes columns 2, 3 and 4 and then comes back to 3, so the erased span is
        // columns 2 through 4 and nothing outside it.
        drag(window, {cellCentre(3, 2), cellCentre(3, 4), cellCentre(3, 3)}, Qt::RightButton);
        QCOMPARE(rowOf(window, 3, TileKind::Wall), QString("##...#######"));
        // Erasing with the right button leaves the chosen kind as it was.
        QCOMPARE(window.document().selectedKind(), TileKind::Wall);
        QCOMPARE(window.document().history().count(), 2);

        // Only cells lie under strokes: a press outside them paints nothing.
        QTest::mouseClick(window.centralWidget(), Qt::LeftButton, {}, QPoint(80, 80));
        QCOMPARE(window.document().history().count(), 2);
    }

    // Keys 1 to 6 select allTileKinds in order and check the matching option button.
    void keysOneToSixSelectTheKinds()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);
        const char *buttons[] = {"opWall", "opBomb", "opTimeInc", "opTimeDec", "opPoison", "opBlank"};
        // Counting down from 6 makes every press change the selection away from the default Bomb
        // and from the previous kind, so a key that did nothing would fail.
        for (int key = 5; key >= 0; --key) {
            QTest::keyClick(&window, Qt::Key(Qt::Key_1 + key));
            QCOMPARE(window.document().selectedKind(), allTileKinds[key]);
            QVERIFY2(window.findChild<QRadioButton *>(buttons[key])->isChecked(), buttons[key]);
        }
    }

    // Three steps are made: a drag on row 0, a click at 6, 6, and a Clear. Two undos bring back
    // the drag and then remove the click, leaving history index 1.
    void undoAndRedoStepThroughStrokesClearsAndLoads()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);

        // Bomb is the default kind, so this drag fills row 0 with Bomb.
        drag(window, {cellCentre(0, 0), cellCentre(0, 11)});
        clickAt(window, cellCentre(6, 6));
        click(window, "clearlevel");
        QCOMPARE(rowOf(window, 0, TileKind::Bomb), QString("............"));

        // Ctrl+Z undoes the Clear, bringing back both the row and the single cell.
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rowOf(window, 0, TileKind::Bomb), QString("############"));
        QCOMPARE(rowOf(window, 6, TileKind::Bomb), QString("......#....."));
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rowOf(window, 6, TileKind::Bomb), QString("............"));

        // An export after an undo writes the grid as it is now, and is no step.
        click(window, "Command1");
        // The export after two undos leaves the history index at 1, so the redo steps are still
        // there.
        QCOMPARE(window.document().history().index(), 1);
        QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(rowOf(window, 6, TileKind::Bomb), QString("......#....."));
        // Ctrl+Shift+Z is Redo's second key; it redoes the Clear, and row 0 becomes empty again.
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(rowOf(window, 0, TileKind::Bomb), QString("............"));
        // One record is written: the row-0 drag in the first line of each block, and the undone
        // click absent.
        QByteArray exported = QByteArray(".db 3,3,3,3,3,3,3,3,3,3,3,3\r\n") + zeroLine.repeated(7)
            + ".db 4,4,4,4,4,4,4,4,4,4,4,4\r\n" + zeroLine.repeated(7);
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("5") + exported);

        // File > New starts a fresh history.
        answerStartUp(desktop, pathOf("second.z80"));
        // File > New takes the newly queued answers and starts second.z80, and both undo and redo
        // become unavailable.
        trigger(window, "mnunew");
        QVERIFY(!window.document().history().canUndo() && !window.document().history().canRedo());
    }

    // S chooses Stamp; a right-button drag frames the cells it takes, the
    // status line names the stamp's size, and a click paints it.
    void stampIsTakenByTheRightButtonAndPainted()
    {
        // Two cells of Bomb, columns 2 and 3 of row 1, give the stamp below something to pick up.
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);
        drag(window, {cellCentre(1, 1), cellCentre(1, 3)});
        QTest::keyClick(&window, Qt::Key_S);
        auto *status = window.findChild<QLabel *>("toolstatus");
        QCOMPARE(status->text(), QString("Stamp (S)"));

        // The cell under 1, 0 gets every event of the right-button gesture, in the way a mouse
        // grab would route them.
        QWidget *first = window.centralWidget()->childAt(cellCentre(1, 0));
        // Sends a mouse event straight to that first cell, mapping the central-widget point into
        // the cell's own coordinates; buttons carries the held-button state, so the move reads as
        // a drag.
        const auto send = [first, &window](QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons) {
            const QPointF local = first->mapFrom(window.centralWidget(), point);
            QMouseEvent event(type, local, first->mapToGlobal(local), button, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(first, &event);
        };
        // The press at 1, 0 and the move to 2, 2 frame the cells from row 1 to row 2 and from
        // column 0 to column 2.
        send(QEvent::MouseButtonPress, cellCentre(1, 0), Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseMove, cellCentre(2, 2), Qt::NoButton, Qt::RightButton);
        auto *mark = window.findChild<QFrame *>("stampmark");
        QVERIFY(mark->isVisible());
        const QList<PictureBox *> cells = cellViews(window);
        // cells[12] is row 1, column 0 and cells[26] is row 2, column 2; the mark covers the
        // united rectangle of those two corner cells.
        QCOMPARE(mark->geometry(), cells[12]->geometry().united(cells[26]->geometry()));
        send(QEvent::MouseButtonRelease, cellCentre(2, 2), Qt::RightButton, Qt::NoButton);
        QVERIFY(!mark->isVisible());
        // The frame spans 3 columns and 2 rows, which the status line shows as "3 x 2".
        QCOMPARE(status->text(), QString("Stamp 3 x 2 (S)"));
        QCOMPARE(rowOf(window, 2, TileKind::Bomb), QString("............"));

        // The stamp holds ". B B" over ". . ."; with its top-left cell at 4, 10 only column 11
        // takes a Bomb, and column 12 lies outside the grid.
        clickAt(window, cellCentre(4, 10));
        QCOMPARE(rowOf(window, 4, TileKind::Bomb), QString("...........#"));
        QCOMPARE(window.document().history().undoText(), QString("Stamp"));
        // Ctrl+M turns the stamp while Stamp is chosen; the level stays.
        QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(rowOf(window, 4, TileKind::Bomb), QString("...........#"));
        // Mirrored, the stamp's top line reads "B B .", so a click at 0, 0 paints columns 0 and 1.
        clickAt(window, cellCentre(0, 0));
        QCOMPARE(rowOf(window, 0, TileKind::Bomb), QString("##.........."));
    }

    // With the focus on the grid (Tab takes it there), the arrow keys move a
    // framed cell and Space paints it; the letters choose the tools, which
    // the status line names, and a screen reader hears each cell's kind.
    void keyboardAloneMakesALevel()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);
        // tabToGrid returns the widget that holds the focus once the grid has it; a null result
        // means the focus never got there.
        QWidget *grid = tabToGrid(window);
        QVERIFY(grid);
        auto *cursor = window.findChild<QFrame *>("gridcursor");
        QVERIFY(cursor->isVisible());
        QCOMPARE(cursor->geometry(), cellViews(window)[0]->geometry());

        // Outline makes a frame with two Space presses, one on each corner, and draws only the
        // edge.
        QTest::keyClick(&window, Qt::Key_O); // Outline
        QCOMPARE(window.findChild<QLabel *>("toolstatus")->text(), QString("Outline (O)"));
        QTest::keyClick(&window, Qt::Key_1); // Wall
        QTest::keyClick(grid, Qt::Key_Space);
        // Eleven steps right and six steps down move the cursor from 0, 0 to 6, 11, which is cell
        // 83, the last of the 84.
        for (int step = 0; step < 11; ++step)
            QTest::keyClick(grid, Qt::Key_Right);
        for (int step = 0; step < 6; ++step)
            QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(cursor->geometry(), cellViews(window)[83]->geometry());
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(rowOf(window, 6, TileKind::Wall), QString("############"));
        // Row 3 lies inside the outline, so only its two end cells become Wall.
        QCOMPARE(rowOf(window, 3, TileKind::Wall), QString("#..........#"));
        // Accessible names count from 1: cell 5 is row 1, column 6, and cell 13 (12 + 1) is row 2,
        // column 2.
        QCOMPARE(cellViews(window)[5]->accessibleName(), QString("row 1, column 6: Wall"));
        QCOMPARE(cellViews(window)[13]->accessibleName(), QString("row 2, column 2: Blank"));
        QCOMPARE(window.findChild<QWidget *>("opWall")->accessibleName(), QString("Wall, key 1"));

        // B chooses Brush and 2 chooses Bomb; one step left and one up from 6, 11 lands on 5, 10.
        QTest::keyClick(&window, Qt::Key_B);
        QTest::keyClick(&window, Qt::Key_2);
        QTest::keyClick(grid, Qt::Key_Left);
        QTest::keyClick(grid, Qt::Key_Up);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(window.document().grid().kindAt(5, 10), TileKind::Bomb);
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.document().grid().kindAt(5, 10), TileKind::Blank);
        // Exported with the keyboard as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *button = window.findChild<QWidget *>("Command1");
        // Tabs on at most 20 times until Export Level holds the focus, so a broken tab order fails
        // below rather than looping forever.
        for (int tab = 0; tab < 20 && QApplication::focusWidget() != button; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(levelNumber(window), QString("2"));
    }

    // A level copied in one window is pasted in another, as the record
    // Export writes; a clipboard that holds no level is refused and named.
    void levelCopiedInOneWindowIsPastedInAnother()
    {
        // Two windows share one desktop, and so one clipboard; each needs its own start-up
        // answers, queued just before it is built.
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("one.z80"));
        EditorWindow first(desktop);
        answerStartUp(desktop, pathOf("two.z80"));
        EditorWindow second(desktop);
        clickAt(first, cellCentre(2, 3));
        trigger(first, "mnucopy");
        // Copy puts on the clipboard the same bytes as the record Export writes.
        QCOMPARE(desktop.clipboard.toLatin1(), first.document().levelRecord());
        trigger(second, "mnupaste");
        // Paste makes the second window's grid equal to the first tile for tile.
        QCOMPARE(second.document().grid().tiles(), first.document().grid().tiles());

        // Text that is not a level is refused; the message names the line where reading failed,
        // and the grid keeps the pasted level.
        desktop.clipboard = "hello";
        trigger(second, "mnupaste");
        QVERIFY2(desktop.messages().last().startsWith("The clipboard holds no level. Line 1:"),
                 qPrintable(desktop.messages().last()));
        QCOMPARE(second.document().grid().tiles(), first.document().grid().tiles());
    }

    // Edit > Level as Text shows the grid as 7 lines of 12 letters; OK puts
    // what was typed into the grid as one step, and a wrong letter is told
    // by its line and column, the box open and the grid as it was.
    void levelAsTextIsTypedOver()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        clickAt(window, cellCentre(0, 0)); // a Bomb
        trigger(window, "mnulevelastext");
        auto *box = window.findChild<QDialog *>("LevelTextBox");
        QVERIFY(box && box->isVisible());
        auto *letters = box->findChild<QPlainTextEdit *>("letters");
        // Each grid row is 12 letters followed by a newline, Bomb shown as B and Blank as '.'.
        QCOMPARE(letters->toPlainText(), "B..........." + QString("\n............").repeated(6) + "\n");
        QString typed = letters->toPlainText();
        typed[13 * 2 + 6] = u'x';
        letters->setPlainText(typed);
        box->accept();
        // A rejected accept leaves the box open and the grid unchanged, with the problem both
        // announced and shown in the box.
        QVERIFY(box->isVisible());
        QCOMPARE(desktop.announced.last(), QString("line 3, column 7: x is no kind; the kinds are W Wall, B Bomb, + TimeInc, "
                                                   "- TimeDec, P Poison, . Blank."));
        QCOMPARE(box->findChild<QLabel *>("problem")->text(), desktop.announced.last());
        QCOMPARE(window.document().grid().kindAt(2, 6), TileKind::Blank);
        typed = "WWWWW......." + QString("\n............").repeated(6);
        letters->setPlainText(typed);
        // The QPointer turns null once the box is destroyed, which is how QTRY_VERIFY sees that a
        // good accept closes it.
        QPointer<QDialog> open(box);
        box->accept();
        QTRY_VERIFY(!open);
        QCOMPARE(rowOf(window, 0, TileKind::Wall), QString("#####......."));
        QCOMPARE(window.document().grid().kindAt(0, 0), TileKind::Wall);
        QCOMPARE(desktop.announced.last(), QString("Level as Text: 5 cells Wall."));
        QCOMPARE(window.document().history().undoText(), QString("Level as Text"));
    }

    // Help > Keys is a table of its own, a heading row for each task and a
    // row for each key, every key of every action in it, each command by its
    // menu path and its lasting name, with the keys of the grid and the
    // boxes; typing in its field keeps the rows that hold what is typed, and
    // Escape closes it.
    void keysListsEveryKey()
    {
        // The check covers every QAction in the window, including ones in no menu, and every one
        // of their shortcuts.
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        clickAt(window, cellCentre(0, 0)); // a stroke: Undo's text becomes "Undo Paint"
        // A menu bar too narrow for its menus keeps them in a menu without a title: no part of any path.
        QMenu overflow;
        // Adding the menu bar's menus to a titleless QMenu gives each of them a second parent
        // menu, which the Keys box must not put into any menu path.
        for (QAction *menu : window.menuBar()->actions())
            overflow.addAction(menu);
        trigger(window, "mnukeys");
        auto *box = window.findChild<KeysBox *>("KeysBox");
        QVERIFY(box && box->isVisible());
        auto *table = box->findChild<QTableView *>("keys");
        // Reads the table as lines of the form "keys|what"; a row with an empty second column is a
        // heading and reads as "keys:".
        const auto rows = [table] {
            QStringList shown;
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                const QString keys = table->model()->index(row, 0).data().toString();
                const QString what = table->model()->index(row, 1).data().toString();
                shown << (what.isEmpty() ? keys + u':' : keys + u'|' + what);
            }
            return shown;
        };
        const QStringList all = rows();
        // The shortcuts are matched in native text, the form the table shows.
        for (QAction *action : window.findChildren<QAction *>())
            for (const QKeySequence &key : action->shortcuts())
                QVERIFY2(!all.filter(key.toString(QKeySequence::NativeText)).isEmpty(), qPrintable(key.toString()));
        // Exactly these seven rows are headings, in this order.
        QCOMPARE(all.filter(QRegularExpression(":$")),
                 (QStringList{"Choose a kind:", "Tools:", "The grid and its cursor:", "The level:", "Files and levelsets:",
                              "The Rewrite box:", "Help:"}));
        // Sample rows: a submenu path, a key shared by two sequences, a kind key, a Save As entry,
        // a tool and two Help entries.
        for (const char *row : {"Ctrl+Down|Edit > Shift > Down", "Ctrl+Z|Edit > Undo", "Ctrl+Y, Ctrl+Shift+Z|Edit > Redo",
                                "1|Choose Wall", "Ctrl+Shift+S|Save As...: write a copy", "B|Tools > Brush",
                                "Ctrl+Shift+R|Help > Read the Row", "F1|Help > Keys"})
            QVERIFY2(all.contains(row), row);
        // A reader hears a menu path as words: the marks between menus are read aloud as stray signs.
        for (int row = 0; row < table->model()->rowCount(); ++row)
            QVERIFY2(!table->model()->index(row, 1).data(Qt::AccessibleTextRole).toString().contains(u'>'),
                     qPrintable(table->model()->index(row, 1).data().toString()));
        // Looks up the row with this display text; its accessible text spells the path as "Edit
        // menu, Shift, Down".
        const QModelIndex undo = table->model()->match(table->model()->index(0, 1), Qt::DisplayRole, "Edit > Shift > Down").value(0);
        QCOMPARE(undo.data(Qt::AccessibleTextRole).toString(), QString("Edit menu, Shift, Down"));
        QVERIFY(!all.filter("In File > Open Level: type a level's number").isEmpty());
        auto *filter = box->findChild<QLineEdit *>("filter");
        // Tab leaves the table for the Filter field.
        box->activateWindow();
        // The box has to be the active window before keys sent to the table will move the focus.
        QVERIFY(QTest::qWaitForWindowActive(box));
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), filter);
        QTest::keyClicks(filter, "stamp");
        // With "stamp" typed, every row that is left is either a heading or contains the word, in
        // any case.
        for (const QString &row : rows())
            QVERIFY2(row.endsWith(u':') || row.contains("stamp", Qt::CaseInsensitive), qPrintable(row));
        QVERIFY(rows().contains("S|Tools > Stamp"));
        // The filter really removed rows, so a filter that kept everything would fail here.
        QVERIFY(rows().size() < all.size());
        // It fits the screen, and Escape closes it.
        QVERIFY(box->height() <= box->screen()->availableGeometry().height());
        QPointer<KeysBox> open(box);
        QTest::keyClick(table, Qt::Key_Escape);
        QTRY_VERIFY(!open);
        trigger(window, "mnuabout");
        QCOMPARE(desktop.messages().last(), QString("Tessary 1.0.0\nThe level editor of the calculator game Quarnix."));
    }

    // A counter too long for its place keeps every digit in sight.
    void levelCounterShowsEveryDigit_data()
    {
        // Rows give a counter value and the label width it needs: 49 is the placed width, and
        // wider counters grow the label to 86.
        QTest::addColumn<quint64>("counter");
        QTest::addColumn<int>("width");
        QTest::newRow("its place") << quint64(42) << 49;
        QTest::newRow("beyond its place") << quint64(123457) << 86;
        QTest::newRow("past a million") << quint64(2300001) << 86;
    }

    void levelCounterShowsEveryDigit()
    {
        QFETCH(quint64, counter);
        QFETCH(int, width);
        FakeDesktopServices desktop;
        EditorWindow window(desktop);
        auto *label = window.findChild<LevelCounterLabel *>("levelnumber");
        label->setCounter(counter);
        QCOMPARE(label->text(), QString::number(counter));
        // The label keeps its left edge at 416 and grows to the right, and the digits still fit
        // inside it.
        QCOMPARE(label->width(), width);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(QString::number(label->fontMetrics().horizontalAdvance(label->text()))));
        // It keeps its place and stays clear of the blue band.
        QCOMPARE(label->geometry().topLeft(), QPoint(416, 384));
        QVERIFY(label->geometry().right() < window.findChild<QLabel *>("RightBG")->geometry().left());
    }

    // While no levelset is open, the counter and Export Level name both ways to open one; after
    // File > New they name the file that exports are appended to.
    void tipsNameTheLevelsetExportAppendsTo()
    {
        FakeDesktopServices desktop;
        EditorWindow window(desktop); // both questions cancelled
        const QString none = "No levelset is open: File > Continue Levelset... goes on with one; File > New starts one.";
        QCOMPARE(window.findChild<QLabel *>("levelnumber")->toolTip(), none);
        QCOMPARE(window.findChild<QPushButton *>("Command1")->toolTip(), none);

        // The answers are queued after construction, so only the File > New that follows uses
        // them.
        answerStartUp(desktop, pathOf("set.z80"));
        trigger(window, "mnunew");
        const QString open = "Export Level appends to " + pathOf("set.z80");
        QCOMPARE(window.findChild<QLabel *>("levelnumber")->toolTip(), open);
        QCOMPARE(window.findChild<QPushButton *>("Command1")->toolTip(), open);
    }

    // Grabs the central widget and reads single pixels to check which palette role, or fixed
    // colour, is painted behind each area.
    void backgroundsHaveTheirRoles()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // grab() renders the widget into a pixmap, so pixel positions are central-widget
        // coordinates.
        const QImage shown = window.centralWidget()->grab().toImage();
        const QPalette colours = window.centralWidget()->palette();
        // Base and Button must differ, or the two checks below could not tell the roles apart.
        QVERIFY(colours.color(QPalette::Base) != colours.color(QPalette::Button));
        // The window behind the grid, inside a cell, and the empty Blank box: the window background.
        QCOMPARE(shown.pixelColor(40, 300), colours.color(QPalette::Base));
        QCOMPARE(shown.pixelColor(window.findChild<QWidget *>("blank")->geometry().center()), colours.color(QPalette::Base));
        // The Title band has the button face behind its text.
        QCOMPARE(shown.pixelColor(3, 3), colours.color(QPalette::Button));
        // The dark blue band behind the palette, between its pictures.
        QCOMPARE(shown.pixelColor(506, 200), QColor(0, 0, 192));
    }

    // The title font must be one that the family really has in that style, at DemiBold or heavier,
    // rather than a lighter face drawn bold.
    void titleIsInARealFaceNotEmboldened()
    {
        FakeDesktopServices desktop;
        EditorWindow window(desktop);
        const QFontInfo title(window.findChild<QLabel *>("Title")->font());
        QVERIFY2(title.weight() >= QFont::DemiBold, qPrintable(title.styleName()));
        // A face drawn bolder than it is reports a weight its family does not have for that style.
        QCOMPARE(title.weight(), QFontDatabase::weight(title.family(), title.styleName()));
    }

    // Clear Level empties the grid without any message and without touching the file.
    void clearLevelTurnsEveryCellBlank()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        clickAt(window, cellCentre(0, 0));
        clickAt(window, cellCentre(6, 11));
        click(window, "clearlevel");
        for (PictureBox *cell : cellViews(window))
            QVERIFY(cell->image() && *cell->image() == tilePicture(TileKind::Blank));
        // Clearing shows no message, unlike Export.
        QCOMPARE(desktop.count("showMessage"), 0);
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("5"));
    }

    // After one export, File > New on the same path resets the counter to 1 and the grid to Blank,
    // and appends a new header after the existing record.
    void fileNewResetsTheCounterAndTheGrid()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        click(window, "opTimeDec");
        clickAt(window, cellCentre(3, 3));
        click(window, "Command1");
        QCOMPARE(levelNumber(window), QString("2"));

        // The same file name is given again, and calls are cleared so that only File > New's own
        // calls are compared.
        answerStartUp(desktop, pathOf("set.z80"));
        desktop.calls.clear();
        // Triggering the action directly runs File > New with no menu or key involved.
        window.findChild<QAction *>("mnunew")->trigger();

        QCOMPARE(desktop.calls, (QStringList{askCall, saveCall, "beep"}));
        QCOMPARE(levelNumber(window), QString("1"));
        QCOMPARE(cellViews(window).size(), 84);
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 12; ++column)
                QCOMPARE(window.document().grid().kindAt(row, column), TileKind::Blank);
        // The chosen kind survives File > New.
        QVERIFY(window.findChild<QRadioButton *>("opTimeDec")->isChecked());
        // The record is two equal blocks; each has the painted line fourth, after three empty
        // lines, and ends with three empty lines and zeroLine, making 8 lines.
        const QByteArray blankRows = zeroLine.repeated(3);
        const QByteArray block = blankRows + ".db 0,0,0,6,0,0,0,0,0,0,0,0\r\n" + blankRows + zeroLine;
        // The same file grows: header, one export record, then the header of File > New.
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("5") + block + block + fileNewHeader("5"));
    }

    // A File > New with both questions cancelled still resets the counter to 1 and closes the
    // levelset, but the painted grid stays.
    void failedFileNewStillResetsTheCounter()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        clickAt(window, cellCentre(2, 2));
        click(window, "Command1");

        desktop.calls.clear();
        // No answers are queued, so both start-up questions are cancelled.
        window.findChild<QAction *>("mnunew")->trigger(); // both questions cancelled

        QCOMPARE(desktop.calls, (QStringList{askCall, saveCall, "beep"}));
        // The counter resets while the grid keeps its Bomb at 2, 2, and set.z80 is left on disk.
        QCOMPARE(levelNumber(window), QString("1"));
        QVERIFY(!window.document().levelset().isOpen());
        QCOMPARE(window.document().grid().kindAt(2, 2), TileKind::Bomb);
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"set.z80"});
    }

    // After a cancelled start-up, a later File > New replaces the single placeholder cell with the
    // full 84-cell grid.
    void fileNewAfterAFailedStartUpBuildsTheGrid()
    {
        FakeDesktopServices desktop;
        EditorWindow window(desktop);
        QCOMPARE(cellViews(window).size(), 1);

        answerStartUp(desktop, pathOf("set.z80"));
        window.findChild<QAction *>("mnunew")->trigger();
        QCOMPARE(cellViews(window).size(), 84);
        QVERIFY(window.document().grid().isBuilt());
        // This path writes fileNewHeader, not startUpHeader, to a file that did not exist before.
        QCOMPARE(contents(pathOf("set.z80")), fileNewHeader("5"));
    }

    // A new levelset named without an extension gets the dialog's .z80; a
    // name with one, and a file that exists, stay as typed.
    void newLevelsetNamedWithoutExtensionGetsZ80_data()
    {
        // typed is the name answered to the save question, written is the path the levelset must
        // get, and exists makes the file exist beforehand.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("exists");
        QTest::newRow("no extension") << "levels" << "levels.z80" << false;
        QTest::newRow("another extension") << "levels.asm" << "levels.asm" << false;
        QTest::newRow("an existing file without one") << "levels" << "levels" << true;
    }

    void newLevelsetNamedWithoutExtensionGetsZ80()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(bool, exists);
        // Creates the existing file empty before the first pass.
        if (exists)
            QVERIFY(TestFiles::write(pathOf(typed), QByteArray()));
        // Runs each case twice, first through the start-up questions and then through File > New,
        // with a fresh desktop and window each time.
        for (const char *how : {"start-up", "File > New"}) {
            FakeDesktopServices desktop;
            if (QByteArray(how) == "start-up")
                answerStartUp(desktop, pathOf(typed));
            EditorWindow window(desktop);
            if (QByteArray(how) == "File > New") {
                answerStartUp(desktop, pathOf(typed));
                trigger(window, "mnunew");
            }
            QCOMPARE(window.document().levelset().path(), pathOf(written));
            QVERIFY(TestFiles::empty(m_folder.path()));
            // Writes the existing file again, empty, so the second pass starts the same way the
            // first did.
            if (exists)
                QVERIFY(TestFiles::write(pathOf(typed), QByteArray()));
        }
    }

    // Every case ends with no grid built, so Export must refuse and name the cause.
    void exportWithoutALevelRefusesClearly_data()
    {
        QTest::addColumn<QString>("levelset");
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no levelset open") << "" << QByteArray() << "No levelset";
        QTest::newRow("a device chosen") << "/dev/full" << QByteArray() << "No levelset";
        // The disk fills during the header: none of it stays, and no export lands behind a cut-off line.
        QTest::newRow("header cut short by a full disk") << "<dir>/set.z80" << QByteArray("; mine\r\n") << "No levelset";
    }

    // The levelset path may contain <dir>, which is replaced with the test folder so that the
    // header-cut case writes inside it.
    void exportWithoutALevelRefusesClearly()
    {
        QFETCH(QString, levelset);
        QFETCH(QByteArray, existing);
        QFETCH(QString, cause);
        // Only the path with the placeholder changes; an empty path or the device path passes
        // through as it is.
        levelset.replace("<dir>", m_folder.path());
        if (!existing.isEmpty())
            QVERIFY(TestFiles::write(levelset, existing));
        FakeDesktopServices desktop;
        if (!levelset.isEmpty())
            answerStartUp(desktop, levelset);
        // The window is built inside the scope that holds the file-size limit but used after it,
        // so it lives in an optional.
        std::optional<EditorWindow> window;
        {
            // The limit is existing.size() + 40 bytes, 48 for the eight-byte "; mine\r\n", and it
            // lasts only while the window is built.
            const FileSizeLimit limit(static_cast<rlim_t>(existing.size() + 40));
            QVERIFY(limit.applied());
            window.emplace(desktop);
        }
        // Start-up fails in every case, so the grid is never built and only the one beep is heard.
        QVERIFY(!window->document().grid().isBuilt());
        QCOMPARE(desktop.count("beep"), 1);

        // Clear Level with no grid leaves the single placeholder cell where it was.
        click(*window, "clearlevel");
        QCOMPARE(cellViews(*window).size(), 1);
        QCOMPARE(placeOnForm(cellViews(*window)[0]), QRect(0, 128, 25, 25));
        click(*window, "Command1");

        // Export gives exactly one message, which contains the cause and ends by naming both ways
        // to a levelset.
        QCOMPARE(desktop.messages().size(), 1);
        QVERIFY2(desktop.messages()[0].contains(cause), qPrintable(desktop.messages()[0]));
        // It names both ways to a levelset.
        QVERIFY2(desktop.messages()[0].endsWith("File > Continue Levelset... goes on with a levelset; File > New starts one."),
                 qPrintable(desktop.messages()[0]));
        QCOMPARE(levelNumber(*window), QString("1"));
        // Only the header-cut case leaves set.z80, and then with its earlier bytes restored
        // exactly.
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 existing.isEmpty() ? QStringList() : QStringList{"set.z80"});
        if (!existing.isEmpty())
            QCOMPARE(contents(levelset), existing);
    }

    // Renaming the file after start-up makes Export refuse; the counter stays at 1 and the moved
    // file keeps just its header.
    void exportToAMovedLevelsetWritesNothing()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        // The rename succeeds while the window still holds the old path.
        QVERIFY(QFile::rename(pathOf("set.z80"), pathOf("moved.z80")));

        click(window, "Command1");
        QCOMPARE(desktop.messages().size(), 1);
        QVERIFY2(desktop.messages()[0].contains("The levelset " + pathOf("set.z80") + " was moved, deleted or replaced"),
                 qPrintable(desktop.messages()[0]));
        QCOMPARE(levelNumber(window), QString("1"));
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"moved.z80"});
        QCOMPARE(contents(pathOf("moved.z80")), startUpHeader("5"));
    }

    // The window is shown and active, so key presses reach the shortcuts directly, with no menu
    // opened.
    void shortcutsWorkWithNoMenuOpen()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);

        answerStartUp(desktop, pathOf("second.z80"));
        // Ctrl+N runs File > New with the queued answers and writes the new header to second.z80.
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(contents(pathOf("second.z80")), fileNewHeader("5"));
        QVERIFY(window.document().levelset().isOpen());

        // Ctrl+X closes the levelset and ends the program, and ending is the last call the window
        // makes.
        QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!window.document().levelset().isOpen());
        QCOMPARE(desktop.calls.last(), QString("endProgram"));
    }

    // A status line under the window's own area tells what Export Level will do.
    void statusLineTellsWhatExportWillDo()
    {
        // The status line shows the no-levelset text while start-up was cancelled, and otherwise
        // the file name, the levels exported out of the total, and the next level's number.
        FakeDesktopServices desktop;
        EditorWindow cancelled(desktop);
        auto *status = cancelled.findChild<QLabel *>("levelsetstatus");
        QVERIFY(status);
        QCOMPARE(status->text(), QString("No levelset is open. File > Continue Levelset... goes on with one; File > New "
                                         "starts one."));

        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        status = window.findChild<QLabel *>("levelsetstatus");
        // After start-up nothing has been exported yet: 0 of 5, and the next export is level 1.
        QCOMPARE(status->text(), QString("set.z80 · 0 of 5 levels · Export appends level 1"));
        QCOMPARE(status->toolTip(), pathOf("set.z80"));
        click(window, "Command1");
        QCOMPARE(status->text(), QString("set.z80 · 1 of 5 levels · Export appends level 2"));
        // The window's own area keeps its size; the status line lies below it.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.centralWidget()->size(), QSize(638, 431));
        QVERIFY(window.statusBar()->geometry().top() >= window.centralWidget()->geometry().bottom());
    }

    // A long levelset name gives way in its middle; what Export will do is read whole, on one line.
    void statusLineKeepsItsPointWithALongName()
    {
        // The name is long enough that the status line cannot show it whole.
        const QString name = "the-second-day-of-my-quarnix-levels-for-the-third-world-of-the-game.z80";
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf(name));
        EditorWindow window(desktop);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *status = window.findChild<QLabel *>("levelsetstatus");
        // The tail from " · 0 of 5" on must always be kept whole; only the name is shortened.
        QVERIFY2(status->text().endsWith(" · 0 of 5 levels · Export appends level 1"), qPrintable(status->text()));
        QVERIFY2(status->text().contains(u'…') && !status->text().contains(name), qPrintable(status->text()));
        QVERIFY2(status->fontMetrics().horizontalAdvance(status->text()) <= status->width(),
                 qPrintable(QString("%1 > %2").arg(status->fontMetrics().horizontalAdvance(status->text())).arg(status->width())));
        QCOMPARE(status->toolTip(), pathOf(name));
    }

    // The window opens where it was last closed, and remembers where it closes.
    void windowOpensWhereItWasClosed()
    {
        // The first window gets the default place 77, 127; moving it and closing it records the
        // place, which the second window then opens at.
        FakeDesktopServices desktop;
        {
            EditorWindow window(desktop);
            QCOMPARE(window.geometry().topLeft(), QPoint(77, 127));
            // Only the position changes; the size stays fixed.
            window.setGeometry(QRect(QPoint(150, 90), window.size()));
            window.close();
        }
        // The place of the window's inside, which no frame around it moves.
        QCOMPARE(desktop.rememberedPlace, QPoint(150, 90));
        // A second window built on the same desktop reads back rememberedPlace.
        EditorWindow again(desktop);
        QCOMPARE(again.geometry().topLeft(), QPoint(150, 90));
    }

    // Picture and option button of the same kind share one tip: the kind, then its key in
    // brackets.
    void paletteTipsNameTheKindAndItsKey_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tip");
        QTest::newRow("wall") << "Wallpic" << "opWall" << "Wall (1)";
        QTest::newRow("bomb") << "BombPic" << "opBomb" << "Bomb (2)";
        QTest::newRow("blank") << "blank" << "opBlank" << "Blank (6)";
    }

    void paletteTipsNameTheKindAndItsKey()
    {
        QFETCH(QString, picture);
        QFETCH(QString, button);
        QFETCH(QString, tip);
        FakeDesktopServices desktop;
        EditorWindow window(desktop);
        QCOMPARE(window.findChild<QWidget *>(picture)->toolTip(), tip);
        QCOMPARE(window.findChild<QWidget *>(button)->toolTip(), tip);
    }

    // The whole circle of each option button lies inside its 200 x 300 twips.
    void optionButtonsShowTheirWholeIndicator()
    {
        FakeDesktopServices desktop;
        EditorWindow window(desktop);
        // For every palette entry, the style's indicator rectangle must fit inside the button and
        // its width must be less than the button's.
        for (const PaletteEntry &entry : paletteEntries) {
            auto *button = window.findChild<QRadioButton *>(entry.optionButton);
            QStyleOptionButton option;
            option.initFrom(button);
            // SE_RadioButtonIndicator gives the circle's rectangle in the button's own
            // coordinates, so it compares directly with rect().
            const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
            QVERIFY2(button->rect().contains(indicator), entry.optionButton);
            QVERIFY(button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, button) < button->width());
        }
    }

    // tessary LEVELSET: an existing levelset is continued without questions.
    void levelsetGivenAtStartIsContinued()
    {
        // A header for 4 levels followed by two records means 2 levels already exported, so the
        // next export is level 3.
        const QByteArray levelset = startUpHeader("4") + uniformRecord('1', '2') + uniformRecord('0', '0');
        QVERIFY(TestFiles::write(pathOf("old.z80"), levelset));
        FakeDesktopServices desktop;
        EditorWindow window(desktop, pathOf("old.z80"));
        // Given a path, the window asks nothing and only beeps.
        QCOMPARE(desktop.calls, QStringList{"beep"});
        // The window is there while the file is counted.
        QVERIFY2(window.findChild<QLabel *>("levelsetstatus")->text().startsWith("Counting the levels of old.z80..."),
                 qPrintable(window.findChild<QLabel *>("levelsetstatus")->text()));
        // The count runs after construction; until it ends, the status line reports it and the
        // counter is not final.
        waitForCount(window);
        QCOMPARE(levelNumber(window), QString("3"));
        QVERIFY(window.document().grid().isBuilt());
        QCOMPARE(window.findChild<QLabel *>("levelsetstatus")->text(),
                 QString("old.z80 · 2 of 4 levels · Export appends level 3"));
        click(window, "Command1");
        QCOMPARE(levelNumber(window), QString("4"));
        // Export appends after what the file already holds and changes none of it.
        QCOMPARE(contents(pathOf("old.z80")), levelset + uniformRecord('0', '0'));
    }

    // A file given at start that cannot be read as a levelset is refused with one message naming
    // it and the failing line, and is left unchanged.
    void levelsetGivenAtStartThatIsNoneIsRefused()
    {
        QVERIFY(TestFiles::write(pathOf("notes.z80"), "; my notes\r\nld a,5\r\n"));
        FakeDesktopServices desktop;
        EditorWindow window(desktop, pathOf("notes.z80"));
        QCOMPARE(desktop.calls, QStringList{"beep"});
        // Even after the count fails, the beep count stays at 1.
        waitForCount(window);
        QCOMPARE(desktop.count("beep"), 1);
        QCOMPARE(desktop.messages().size(), 1);
        QVERIFY2(desktop.messages()[0].contains(pathOf("notes.z80")) && desktop.messages()[0].contains("Line 2:"),
                 qPrintable(desktop.messages()[0]));
        QVERIFY(!window.document().levelset().isOpen());
        // The refused file is not touched.
        QCOMPARE(contents(pathOf("notes.z80")), QByteArray("; my notes\r\nld a,5\r\n"));
    }

    // tessary LEVELSET for a file that does not exist yet, or is empty,
    // starts it there: only the count is asked.
    void levelsetGivenAtStartThatIsMissingIsStarted_data()
    {
        // empty writes the file with no bytes beforehand; otherwise the file does not exist at
        // all.
        QTest::addColumn<bool>("empty");
        QTest::newRow("missing") << false;
        QTest::newRow("empty") << true;
    }

    void levelsetGivenAtStartThatIsMissingIsStarted()
    {
        QFETCH(bool, empty);
        if (empty)
            QVERIFY(TestFiles::write(pathOf("new.z80"), QByteArray()));
        FakeDesktopServices desktop;
        desktop.textAnswers << "7";
        EditorWindow window(desktop, pathOf("new.z80"));
        // The only question asked is the level count, answered with 7 and written into the header.
        QCOMPARE(desktop.calls, (QStringList{askCall, "beep"}));
        QCOMPARE(contents(pathOf("new.z80")), startUpHeader("7"));
        QCOMPARE(window.findChild<QLabel *>("totallevs")->text(), QString("7"));
    }

    // Continue Levelset asks for a file, counts its levels and points Export at it; a refused file
    // or a cancelled choice keeps the levelset that was open.
    void continueLevelsetChoosesAFileAndKeepsCounting()
    {
        QVERIFY(TestFiles::write(pathOf("old.z80"), fileNewHeader("2") + uniformRecord('1', '2')));
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        desktop.calls.clear();
        desktop.fileToReadAnswers << pathOf("old.z80");
        trigger(window, "mnucontinue");
        // The file question carries its filter pairs and its title in one recorded string.
        QCOMPARE(desktop.calls, QStringList{"chooseFileToRead|z80 Files (*.z80)|*.z80|All Files (*)|*|Continue Levelset"});
        waitForCount(window);
        QCOMPARE(levelNumber(window), QString("2"));
        QCOMPARE(window.findChild<QPushButton *>("Command1")->toolTip(), "Export Level appends to " + pathOf("old.z80"));

        // A file that is not a levelset is refused with a message; the open levelset stays.
        QVERIFY(TestFiles::write(pathOf("notes.z80"), "hello\r\n"));
        desktop.fileToReadAnswers << pathOf("notes.z80");
        trigger(window, "mnucontinue");
        waitForCount(window);
        QCOMPARE(desktop.messages().size(), 1);
        QVERIFY2(desktop.messages()[0].contains("Line 1:"), qPrintable(desktop.messages()[0]));
        QCOMPARE(window.document().levelset().path(), pathOf("old.z80"));

        // Cancelled: nothing changes.
        trigger(window, "mnucontinue");
        QCOMPARE(window.document().levelset().path(), pathOf("old.z80"));
        QCOMPARE(desktop.messages().size(), 1);
    }

    // Closing the window closes the levelset, and the record exported before it stays in the file.
    void closingTheWindowClosesTheLevelset()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        window.show();
        click(window, "Command1");
        QVERIFY(window.document().levelset().isOpen());

        // close() returns true, so the close is accepted and not ignored.
        QVERIFY(window.close());
        QVERIFY(!window.document().levelset().isOpen());
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("5") + uniformRecord('0', '0'));
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every test function of
// EditorWindowTest.
QTEST_MAIN(EditorWindowTest)
#include "tst_editor_window.moc"
