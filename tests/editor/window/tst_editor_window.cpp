#include "window/editor_window.h"
#include "counting.h"
#include "fake_desktop_services.h"
#include "file_size_limit.h"
#include "levelset_text.h"
#include "test_files.h"
#include "window/level_counter_label.h"
#include "window/rewrite_box.h"
#include "picture/tile_images.h"
#include "window/picture_box.h"

#include <QAbstractItemView>
#include <QApplication>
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
#include <QTest>

#include <optional>

using namespace LevelsetText;
using TestFiles::contents;

Q_DECLARE_METATYPE(DesktopServices::Printed)

namespace {

const QString askCall = "askText|Number of Levels|Quarnix Level Editor v1.0";
const QString saveCall = "chooseSaveFile|z80 Files (*.z80)|1|*.z80|Export Levelset.";

QList<PictureBox *> cellViews(const EditorWindow &window)
{
    return window.findChildren<PictureBox *>("Picture1");
}

// Where a control stands on the window's inside, in logical pixels.
QRect placeOnForm(const QWidget *control)
{
    return QRect(control->mapTo(control->window()->findChild<QWidget *>("levelgrid")->parentWidget(), QPoint()),
                 control->size());
}

// The cell's place on the window's inside, in logical pixels.
QPoint cellCentre(int row, int column)
{
    return QPoint(100 + 30 * column + 16, 100 + 30 * row + 16);
}

// Clicks whatever lies on top at a point of the window's inside.
void clickAt(EditorWindow &window, QPoint point)
{
    QWidget *target = window.centralWidget()->childAt(point);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window.centralWidget(), point));
}

void click(QWidget &window, const char *name)
{
    auto *widget = window.findChild<QWidget *>(name);
    QVERIFY2(widget, name);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Presses a mouse button at one point of the window's inside, moves to the
// others and releases it at the last, as a user drags. The moves go to the
// cell view that took the press, as the mouse grab sends them there.
void drag(EditorWindow &window, const QList<QPoint> &points, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *canvas = window.centralWidget();
    QWidget *pressed = canvas->childAt(points.first());
    QVERIFY(pressed);
    const auto send = [&](QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
        const QPointF local = pressed->mapFrom(canvas, point);
        QMouseEvent event(type, local, pressed->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : button,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(pressed, &event);
    };
    send(QEvent::MouseButtonPress, points.first(), button);
    for (const QPoint &point : points.mid(1))
        send(QEvent::MouseMove, point, button);
    send(QEvent::MouseButtonRelease, points.last(), Qt::NoButton);
}

// The kinds of a grid row: # for the kind asked about, . for Blank, ? else.
QString rowOf(const EditorWindow &window, int row, TileKind kind)
{
    QString kinds;
    for (int column = 0; column < 12; ++column) {
        const auto found = window.document().grid().kindAt(row, column);
        kinds += found == kind ? u'#' : found == TileKind::Blank ? u'.' : u'?';
    }
    return kinds;
}

// Shortcuts reach only the active window.
void showActive(EditorWindow &window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void trigger(EditorWindow &window, const char *action)
{
    auto *found = window.findChild<QAction *>(action);
    QVERIFY2(found, action);
    found->trigger();
}

QImage tilePicture(TileKind kind)
{
    return TileImages::image(kind);
}

QString levelNumber(const EditorWindow &window)
{
    return window.findChild<QLabel *>("levelnumber")->text();
}

// Waits until the window's levelset is counted.
void waitForCount(const EditorWindow &window)
{
    waitForCount(window.document());
}

} // namespace

class EditorWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_previousFolder;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

    // A desktop whose start-up questions answer "5" and the given levelset.
    static void answerStartUp(FakeDesktopServices &desktop, const QString &path)
    {
        desktop.textAnswers << "5";
        desktop.saveFileAnswers << path;
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // A cancelled save dialog answers "*.z80", a relative name: watch the current folder.
        m_previousFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        QVERIFY(TestFiles::empty(m_dir.path()));
    }

    void cleanup()
    {
        QVERIFY(QDir::setCurrent(m_previousFolder));
    }

    void cancelledStartUpBeepsOnceAndLeavesCellZero()
    {
        FakeDesktopServices desktop;
        EditorWindow window(desktop);

        QCOMPARE(desktop.calls, (QStringList{askCall, saveCall, "beep"}));
        const QList<PictureBox *> cells = cellViews(window);
        QCOMPARE(cells.size(), 1);
        QCOMPARE(placeOnForm(cells[0]), QRect(0, 128, 25, 25));
        QVERIFY(cells[0]->image() == nullptr);
        QVERIFY(!cells[0]->isHidden());
        QCOMPARE(levelNumber(window), QString("1"));
        QVERIFY(window.findChild<QRadioButton *>("opBomb")->isChecked());
        QVERIFY(!window.document().levelset().isOpen());
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void startUpWritesTheHeaderAndBuildsTheGridBeforeItsBeep()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        QByteArray fileAtBeep;
        bool gridBuiltAtBeep = false;
        desktop.onCall = [&](const QString &call) {
            if (call != "beep")
                return;
            fileAtBeep = contents(pathOf("set.z80"));
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *loading = qobject_cast<EditorWindow *>(widget))
                    gridBuiltAtBeep = loading->document().grid().isBuilt();
        };
        EditorWindow window(desktop);

        QCOMPARE(desktop.calls, (QStringList{askCall, saveCall, "beep"}));
        QCOMPARE(fileAtBeep, startUpHeader("5"));
        QVERIFY(gridBuiltAtBeep);
        QCOMPARE(window.findChild<QLabel *>("totallevs")->text(), QString("5"));
        const QList<PictureBox *> cells = cellViews(window);
        QCOMPARE(cells.size(), 84);
        for (PictureBox *cell : cells) {
            const int index = cell->property("index").toInt();
            const int row = index / 60;
            const int column = (index % 60) / 3;
            QCOMPARE(placeOnForm(cell), QRect(100 + 30 * column, 100 + 30 * row, 33, 33));
            QVERIFY(cell->image() && *cell->image() == tilePicture(TileKind::Blank));
        }
    }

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

    void controlsHaveTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        FakeDesktopServices desktop;
        EditorWindow window(desktop);
        QCOMPARE(window.centralWidget()->size(), QSize(638, 431));

        auto *control = window.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), window.centralWidget());
        QCOMPARE(control->geometry(), place);
        if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), text);
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            QCOMPARE(button->text(), text);
    }

    void paletteShowsTheTileImagesAndBlankBoxIsEmpty()
    {
        FakeDesktopServices desktop;
        EditorWindow window(desktop);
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
            QVERIFY2(box.kind ? shown && *shown == tilePicture(*box.kind) : !shown, box.name);
        }
        QVERIFY(window.findChild<PictureBox *>("Picture11")->isHidden());
        QVERIFY(window.findChild<QLabel *>("totallevs")->isHidden());
    }

    void windowIsFixedWithoutTitleBarButtons()
    {
        FakeDesktopServices desktop;
        EditorWindow window(desktop);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        QCOMPARE(window.windowTitle(), QString("Quarnix Level Editor v1.0"));
        QStringList menus, entries;
        for (QAction *menu : window.menuBar()->actions()) {
            menus << menu->text();
            for (QAction *entry : menu->menu()->actions())
                entries << entry->text() + " " + entry->shortcut().toString();
        }
        QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Tools", "&Help"}));
        QCOMPARE(entries, (QStringList{"&New Ctrl+N", "&Continue Levelset... Ctrl+L", "&Open Level... Ctrl+O",
                                       "&Rewrite Levelset... Ctrl+R", "&Print Sheet... Ctrl+P", "&Exit Ctrl+X",
                                       "&Undo Ctrl+Z", "&Redo Ctrl+Y", "Restore &Draft Ctrl+Shift+D", " ",
                                       "&Copy Level Ctrl+C", "&Paste Level Ctrl+V", " ", "&Mirror Left-Right Ctrl+M",
                                       "Mirror &Top-Bottom Ctrl+Shift+M", "Rotate &Half a Turn Ctrl+H", "&Shift ",
                                       "&Brush B", "&Fill F", "&Rectangle R", "&Outline O", "&Stamp S",
                                       "&Keys F1", "Level &Statistics Ctrl+I", "&About Tessary Shift+F1"}));
        // Every command of the window has a key, and no two share one.
        QStringList keys;
        for (QAction *action : window.findChildren<QAction *>())
            if (!action->isSeparator() && !action->menu() && !action->text().isEmpty())
                QVERIFY2(!action->shortcut().isEmpty(), qPrintable(action->text()));
        for (QAction *action : window.findChildren<QAction *>())
            for (const QKeySequence &key : action->shortcuts())
                keys << key.toString();
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        QCOMPARE(window.findChild<QAction *>("mnuredo")->shortcuts().value(1), QKeySequence("Ctrl+Shift+Z"));
    }

    void clicksPaintTheCellOnTop_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("centre of the first cell") << cellCentre(0, 0) << 0 << 0;
        QTest::newRow("centre of the last cell") << cellCentre(6, 11) << 6 << 11;
        QTest::newRow("strip shared with the left neighbour") << QPoint(131, 115) << 0 << 1;
        QTest::newRow("strip shared with the upper neighbour") << QPoint(160, 251) << 5 << 2;
        QTest::newRow("corner shared by four cells") << QPoint(131, 131) << 1 << 1;
    }

    void clicksPaintTheCellOnTop()
    {
        QFETCH(QPoint, point);
        QFETCH(int, row);
        QFETCH(int, column);
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);

        clickAt(window, point);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 12; ++c)
                QCOMPARE(window.document().grid().kindAt(r, c), r == row && c == column ? TileKind::Bomb : TileKind::Blank);
    }

    void exportWritesWhatWasPaintedAndCountsAfterTheMessage()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        QStringList countersDuringMessages;
        desktop.onCall = [&](const QString &call) {
            if (call.startsWith("showMessage"))
                countersDuringMessages << levelNumber(window);
        };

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

        click(window, "Command1");
        click(window, "Command1");

        const QByteArray record =
            ".db 1,1,1,1,1,0,1,1,1,1,1,1\r\n"
            ".db 1,3,5,6,7,0,0,0,0,0,0,0\r\n" +
            QByteArray(".db 0,0,0,0,0,0,0,0,0,0,0,0\r\n").repeated(6) +
            ".db 2,2,2,2,2,0,2,2,2,2,2,2\r\n"
            ".db 2,4,5,6,7,0,0,0,0,0,0,0\r\n" +
            QByteArray(".db 0,0,0,0,0,0,0,0,0,0,0,0\r\n").repeated(6);
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("5") + record + record);
        QCOMPARE(desktop.messages(), (QStringList{"Level Exported Succesfully!", "Level Exported Succesfully!"}));
        QCOMPARE(countersDuringMessages, (QStringList{"1", "2"}));
        QCOMPARE(levelNumber(window), QString("3"));
        QVERIFY(window.findChild<QRadioButton *>("opBlank")->isChecked());
    }

    void dragPaintsAndRightDragErases()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        click(window, "opWall");

        // One quick move from the first cell of a row to its last.
        drag(window, {cellCentre(3, 0), cellCentre(3, 11)});
        QCOMPARE(rowOf(window, 3, TileKind::Wall), QString("############"));
        QCOMPARE(rowOf(window, 2, TileKind::Wall), QString("............"));
        QCOMPARE(window.document().history().count(), 1);

        drag(window, {cellCentre(3, 2), cellCentre(3, 4), cellCentre(3, 3)}, Qt::RightButton);
        QCOMPARE(rowOf(window, 3, TileKind::Wall), QString("##...#######"));
        QCOMPARE(window.document().selectedKind(), TileKind::Wall);
        QCOMPARE(window.document().history().count(), 2);

        // Only cells lie under strokes: a press outside them paints nothing.
        QTest::mouseClick(window.centralWidget(), Qt::LeftButton, {}, QPoint(80, 80));
        QCOMPARE(window.document().history().count(), 2);
    }

    void keysOneToSixSelectTheKinds()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);
        const char *buttons[] = {"opWall", "opBomb", "opTimeInc", "opTimeDec", "opPoison", "opBlank"};
        for (int key = 5; key >= 0; --key) {
            QTest::keyClick(&window, Qt::Key(Qt::Key_1 + key));
            QCOMPARE(window.document().selectedKind(), allTileKinds[key]);
            QVERIFY2(window.findChild<QRadioButton *>(buttons[key])->isChecked(), buttons[key]);
        }
    }

    void undoAndRedoStepThroughStrokesClearsAndLoads()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);

        drag(window, {cellCentre(0, 0), cellCentre(0, 11)});
        clickAt(window, cellCentre(6, 6));
        click(window, "clearlevel");
        QCOMPARE(rowOf(window, 0, TileKind::Bomb), QString("............"));

        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rowOf(window, 0, TileKind::Bomb), QString("############"));
        QCOMPARE(rowOf(window, 6, TileKind::Bomb), QString("......#....."));
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rowOf(window, 6, TileKind::Bomb), QString("............"));

        // An export after an undo writes the grid as it is now, and is no step.
        click(window, "Command1");
        QCOMPARE(window.document().history().index(), 1);
        QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(rowOf(window, 6, TileKind::Bomb), QString("......#....."));
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(rowOf(window, 0, TileKind::Bomb), QString("............"));
        QByteArray exported = QByteArray(".db 3,3,3,3,3,3,3,3,3,3,3,3\r\n") + zeroLine.repeated(7)
            + ".db 4,4,4,4,4,4,4,4,4,4,4,4\r\n" + zeroLine.repeated(7);
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("5") + exported);

        // File > New starts a fresh history.
        answerStartUp(desktop, pathOf("second.z80"));
        trigger(window, "mnunew");
        QVERIFY(!window.document().history().canUndo() && !window.document().history().canRedo());
    }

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
    // pages of the printer (or PDF file) chosen; a cancel prints nothing.
    void printSheetDrawsEveryLevel_data()
    {
        QTest::addColumn<DesktopServices::Printed>("answer");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("printed") << DesktopServices::Printed::Done << 2 << QStringList{};
        QTest::newRow("cancelled") << DesktopServices::Printed::Cancelled << 0 << QStringList{};
        QTest::newRow("failed") << DesktopServices::Printed::Failed << 0
                                << QStringList{"The sheet of " + pathOf("thirty.z80") + " could not be printed."};
    }

    void printSheetDrawsEveryLevel()
    {
        QFETCH(DesktopServices::Printed, answer);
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
        trigger(window, "mnuprintsheet");
        QCOMPARE(desktop.calls.filter("printPages|"), QStringList{"printPages|thirty.z80"});
        QCOMPARE(desktop.messages(), messages);
        QCOMPARE(desktop.printed.count("/Type /Page\n"), pages);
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
        QCOMPARE(desktop.shownPictures[0].pixelColor(3, 3), QColor(0x808080));
        QCOMPARE(desktop.shownPictures[1].pixelColor(3, 3), QColor(0x9000C0));
        QCOMPARE(desktop.shownPictures[1].pixelColor(3, 3 + 8 * 6), QColor(0x00A000));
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
        QTest::newRow("a command done") << "delete" << "Delete: done.";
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
        click(*box, qPrintable(second));
        QVERIFY2(state->text().startsWith(said + " "), qPrintable(state->text()));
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

    // S chooses Stamp; a right-button drag frames the cells it takes, the
    // status line names the stamp's size, and a click paints it.
    void stampIsTakenByTheRightButtonAndPainted()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);
        drag(window, {cellCentre(1, 1), cellCentre(1, 3)});
        QTest::keyClick(&window, Qt::Key_S);
        auto *status = window.findChild<QLabel *>("toolstatus");
        QCOMPARE(status->text(), QString("Stamp (S)"));

        QWidget *first = window.centralWidget()->childAt(cellCentre(1, 0));
        const auto send = [first, &window](QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons) {
            const QPointF local = first->mapFrom(window.centralWidget(), point);
            QMouseEvent event(type, local, first->mapToGlobal(local), button, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(first, &event);
        };
        send(QEvent::MouseButtonPress, cellCentre(1, 0), Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseMove, cellCentre(2, 2), Qt::NoButton, Qt::RightButton);
        auto *mark = window.findChild<QFrame *>("stampmark");
        QVERIFY(mark->isVisible());
        const QList<PictureBox *> cells = cellViews(window);
        QCOMPARE(mark->geometry(), cells[12]->geometry().united(cells[26]->geometry()));
        send(QEvent::MouseButtonRelease, cellCentre(2, 2), Qt::RightButton, Qt::NoButton);
        QVERIFY(!mark->isVisible());
        QCOMPARE(status->text(), QString("Stamp 3 x 2 (S)"));
        QCOMPARE(rowOf(window, 2, TileKind::Bomb), QString("............"));

        clickAt(window, cellCentre(4, 10));
        QCOMPARE(rowOf(window, 4, TileKind::Bomb), QString("...........#"));
        QCOMPARE(window.document().history().undoText(), QString("Stamp"));
        // Ctrl+M turns the stamp while Stamp is chosen; the level stays.
        QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(rowOf(window, 4, TileKind::Bomb), QString("...........#"));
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
        QWidget *grid = window.findChild<QWidget *>("levelgrid");
        for (int tab = 0; tab < 20 && QApplication::focusWidget() != grid; ++tab)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid);
        auto *cursor = window.findChild<QFrame *>("gridcursor");
        QVERIFY(cursor->isVisible());
        QCOMPARE(cursor->geometry(), cellViews(window)[0]->geometry());

        QTest::keyClick(&window, Qt::Key_O); // Outline
        QCOMPARE(window.findChild<QLabel *>("toolstatus")->text(), QString("Outline (O)"));
        QTest::keyClick(&window, Qt::Key_1); // Wall
        QTest::keyClick(grid, Qt::Key_Space);
        for (int step = 0; step < 11; ++step)
            QTest::keyClick(grid, Qt::Key_Right);
        for (int step = 0; step < 6; ++step)
            QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(cursor->geometry(), cellViews(window)[83]->geometry());
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(rowOf(window, 6, TileKind::Wall), QString("############"));
        QCOMPARE(rowOf(window, 3, TileKind::Wall), QString("#..........#"));
        QCOMPARE(cellViews(window)[5]->accessibleName(), QString("row 1, column 6: Wall"));
        QCOMPARE(cellViews(window)[13]->accessibleName(), QString("row 2, column 2: Blank"));
        QCOMPARE(window.findChild<QWidget *>("opWall")->accessibleName(), QString("Wall, key 1"));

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
        for (int tab = 0; tab < 20 && QApplication::focusWidget() != button; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(levelNumber(window), QString("2"));
    }

    // A level copied in one window is pasted in another, as the record
    // Export writes; a clipboard that holds no level is refused and named.
    void levelCopiedInOneWindowIsPastedInAnother()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("one.z80"));
        EditorWindow first(desktop);
        answerStartUp(desktop, pathOf("two.z80"));
        EditorWindow second(desktop);
        clickAt(first, cellCentre(2, 3));
        trigger(first, "mnucopy");
        QCOMPARE(desktop.clipboard.toLatin1(), first.document().levelRecord());
        trigger(second, "mnupaste");
        QCOMPARE(second.document().grid().tiles(), first.document().grid().tiles());

        desktop.clipboard = "hello";
        trigger(second, "mnupaste");
        QVERIFY2(desktop.messages().last().startsWith("The clipboard holds no level. Line 1:"),
                 qPrintable(desktop.messages().last()));
        QCOMPARE(second.document().grid().tiles(), first.document().grid().tiles());
    }

    // Help > Keys lists every key of every action, grouped by task, each
    // command by its menu path and its lasting name, and the keys of the
    // grid and the boxes; no key is left to a group of its own.
    void keysListsEveryKey()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        clickAt(window, cellCentre(0, 0)); // a stroke: Undo's text becomes "Undo Paint"
        trigger(window, "mnukeys");
        const QString keys = desktop.messages().last();
        for (QAction *action : window.findChildren<QAction *>())
            for (const QKeySequence &key : action->shortcuts())
                QVERIFY2(keys.contains(key.toString(QKeySequence::NativeText)), qPrintable(key.toString()));
        QStringList headings;
        for (const QString &line : keys.split(u'\n'))
            if (line.endsWith(u':'))
                headings << line;
        QCOMPARE(headings, (QStringList{"The keys of Tessary:", "Choose a kind:", "Tools:", "The grid and its cursor:",
                                        "The level:", "Files and levelsets:", "The Rewrite box:", "Help:"}));
        QVERIFY2(keys.contains(QRegularExpression("\n  Ctrl\\+Down {3,}Edit > Shift > Down\n")), qPrintable(keys));
        QVERIFY2(keys.contains(QRegularExpression("\n  Ctrl\\+Z {3,}Edit > Undo\n")), qPrintable(keys));
        QVERIFY2(keys.contains(QRegularExpression("\n  Ctrl\\+Y, Ctrl\\+Shift\\+Z {3,}Edit > Redo\n")), qPrintable(keys));
        QVERIFY2(keys.contains(QRegularExpression("\n  1 {3,}Choose Wall\n")), qPrintable(keys));
        QVERIFY2(keys.contains(QRegularExpression("\n  Ctrl\\+Shift\\+S {3,}Save As...: write a copy\n")), qPrintable(keys));
        QVERIFY(keys.contains("In File > Open Level: type a level's number"));
        trigger(window, "mnuabout");
        QCOMPARE(desktop.messages().last(), QString("Tessary 1.0.0\nThe level editor of the calculator game Quarnix."));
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

    // A counter too long for its place keeps every digit in sight.
    void levelCounterShowsEveryDigit_data()
    {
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
        QCOMPARE(label->width(), width);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(QString::number(label->fontMetrics().horizontalAdvance(label->text()))));
        // It keeps its place and stays clear of the blue band.
        QCOMPARE(label->geometry().topLeft(), QPoint(416, 384));
        QVERIFY(label->geometry().right() < window.findChild<QLabel *>("RightBG")->geometry().left());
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
                                   << "No level was opened. Line 17: 9 in column 2 is no tile code of the second block.";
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

    void tipsNameTheLevelsetExportAppendsTo()
    {
        FakeDesktopServices desktop;
        EditorWindow window(desktop); // both questions cancelled
        const QString none = "No levelset is open: File > Continue Levelset... goes on with one; File > New starts one.";
        QCOMPARE(window.findChild<QLabel *>("levelnumber")->toolTip(), none);
        QCOMPARE(window.findChild<QPushButton *>("Command1")->toolTip(), none);

        answerStartUp(desktop, pathOf("set.z80"));
        trigger(window, "mnunew");
        const QString open = "Export Level appends to " + pathOf("set.z80");
        QCOMPARE(window.findChild<QLabel *>("levelnumber")->toolTip(), open);
        QCOMPARE(window.findChild<QPushButton *>("Command1")->toolTip(), open);
    }

    void backgroundsHaveTheirRoles()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shown = window.centralWidget()->grab().toImage();
        const QPalette colours = window.centralWidget()->palette();
        QVERIFY(colours.color(QPalette::Base) != colours.color(QPalette::Button));
        // The window behind the grid, inside a cell, and the empty Blank box: the window background.
        QCOMPARE(shown.pixelColor(40, 300), colours.color(QPalette::Base));
        QCOMPARE(shown.pixelColor(window.findChild<QWidget *>("blank")->geometry().center()), colours.color(QPalette::Base));
        // The Title band has the button face behind its text.
        QCOMPARE(shown.pixelColor(3, 3), colours.color(QPalette::Button));
        // The dark blue band behind the palette, between its pictures.
        QCOMPARE(shown.pixelColor(506, 200), QColor(0, 0, 192));
    }

    void titleIsInARealFaceNotEmboldened()
    {
        FakeDesktopServices desktop;
        EditorWindow window(desktop);
        const QFontInfo title(window.findChild<QLabel *>("Title")->font());
        QVERIFY2(title.weight() >= QFont::DemiBold, qPrintable(title.styleName()));
        // A face drawn bolder than it is reports a weight its family does not have for that style.
        QCOMPARE(title.weight(), QFontDatabase::weight(title.family(), title.styleName()));
    }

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
        QCOMPARE(desktop.count("showMessage"), 0);
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("5"));
    }

    void fileNewResetsTheCounterAndTheGrid()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        click(window, "opTimeDec");
        clickAt(window, cellCentre(3, 3));
        click(window, "Command1");
        QCOMPARE(levelNumber(window), QString("2"));

        answerStartUp(desktop, pathOf("set.z80"));
        desktop.calls.clear();
        window.findChild<QAction *>("mnunew")->trigger();

        QCOMPARE(desktop.calls, (QStringList{askCall, saveCall, "beep"}));
        QCOMPARE(levelNumber(window), QString("1"));
        QCOMPARE(cellViews(window).size(), 84);
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 12; ++column)
                QCOMPARE(window.document().grid().kindAt(row, column), TileKind::Blank);
        QVERIFY(window.findChild<QRadioButton *>("opTimeDec")->isChecked());
        const QByteArray blankRows = zeroLine.repeated(3);
        const QByteArray block = blankRows + ".db 0,0,0,6,0,0,0,0,0,0,0,0\r\n" + blankRows + zeroLine;
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("5") + block + block + fileNewHeader("5"));
    }

    void failedFileNewStillResetsTheCounter()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        clickAt(window, cellCentre(2, 2));
        click(window, "Command1");

        desktop.calls.clear();
        window.findChild<QAction *>("mnunew")->trigger(); // both questions cancelled

        QCOMPARE(desktop.calls, (QStringList{askCall, saveCall, "beep"}));
        QCOMPARE(levelNumber(window), QString("1"));
        QVERIFY(!window.document().levelset().isOpen());
        QCOMPARE(window.document().grid().kindAt(2, 2), TileKind::Bomb);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"set.z80"});
    }

    void fileNewAfterAFailedStartUpBuildsTheGrid()
    {
        FakeDesktopServices desktop;
        EditorWindow window(desktop);
        QCOMPARE(cellViews(window).size(), 1);

        answerStartUp(desktop, pathOf("set.z80"));
        window.findChild<QAction *>("mnunew")->trigger();
        QCOMPARE(cellViews(window).size(), 84);
        QVERIFY(window.document().grid().isBuilt());
        QCOMPARE(contents(pathOf("set.z80")), fileNewHeader("5"));
    }

    // A new levelset named without an extension gets the dialog's .z80; a
    // name with one, and a file that exists, stay as typed.
    void newLevelsetNamedWithoutExtensionGetsZ80_data()
    {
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
        if (exists)
            QVERIFY(TestFiles::write(pathOf(typed), QByteArray()));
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
            QVERIFY(TestFiles::empty(m_dir.path()));
            if (exists)
                QVERIFY(TestFiles::write(pathOf(typed), QByteArray()));
        }
    }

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

    void exportWithoutALevelRefusesClearly()
    {
        QFETCH(QString, levelset);
        QFETCH(QByteArray, existing);
        QFETCH(QString, cause);
        levelset.replace("<dir>", m_dir.path());
        if (!existing.isEmpty())
            QVERIFY(TestFiles::write(levelset, existing));
        FakeDesktopServices desktop;
        if (!levelset.isEmpty())
            answerStartUp(desktop, levelset);
        std::optional<EditorWindow> window;
        {
            const FileSizeLimit limit(static_cast<rlim_t>(existing.size() + 40));
            QVERIFY(limit.applied());
            window.emplace(desktop);
        }
        QVERIFY(!window->document().grid().isBuilt());
        QCOMPARE(desktop.count("beep"), 1);

        click(*window, "clearlevel");
        QCOMPARE(cellViews(*window).size(), 1);
        QCOMPARE(placeOnForm(cellViews(*window)[0]), QRect(0, 128, 25, 25));
        click(*window, "Command1");

        QCOMPARE(desktop.messages().size(), 1);
        QVERIFY2(desktop.messages()[0].contains(cause), qPrintable(desktop.messages()[0]));
        // It names both ways to a levelset.
        QVERIFY2(desktop.messages()[0].endsWith("File > Continue Levelset... goes on with a levelset; File > New starts one."),
                 qPrintable(desktop.messages()[0]));
        QCOMPARE(levelNumber(*window), QString("1"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 existing.isEmpty() ? QStringList() : QStringList{"set.z80"});
        if (!existing.isEmpty())
            QCOMPARE(contents(levelset), existing);
    }

    void exportToAMovedLevelsetWritesNothing()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        QVERIFY(QFile::rename(pathOf("set.z80"), pathOf("moved.z80")));

        click(window, "Command1");
        QCOMPARE(desktop.messages().size(), 1);
        QVERIFY2(desktop.messages()[0].contains("The levelset " + pathOf("set.z80") + " was moved, deleted or replaced"),
                 qPrintable(desktop.messages()[0]));
        QCOMPARE(levelNumber(window), QString("1"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"moved.z80"});
        QCOMPARE(contents(pathOf("moved.z80")), startUpHeader("5"));
    }

    void shortcutsWorkWithNoMenuOpen()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        showActive(window);

        answerStartUp(desktop, pathOf("second.z80"));
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(contents(pathOf("second.z80")), fileNewHeader("5"));
        QVERIFY(window.document().levelset().isOpen());

        QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!window.document().levelset().isOpen());
        QCOMPARE(desktop.calls.last(), QString("endProgram"));
    }

    // A status line under the window's own area tells what Export Level will do.
    void statusLineTellsWhatExportWillDo()
    {
        FakeDesktopServices desktop;
        EditorWindow cancelled(desktop);
        auto *status = cancelled.findChild<QLabel *>("levelsetstatus");
        QVERIFY(status);
        QCOMPARE(status->text(), QString("No levelset is open. File > Continue Levelset... goes on with one; File > New "
                                         "starts one."));

        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        status = window.findChild<QLabel *>("levelsetstatus");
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
        const QString name = "the-second-day-of-my-quarnix-levels-for-the-third-world-of-the-game.z80";
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf(name));
        EditorWindow window(desktop);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *status = window.findChild<QLabel *>("levelsetstatus");
        QVERIFY2(status->text().endsWith(" · 0 of 5 levels · Export appends level 1"), qPrintable(status->text()));
        QVERIFY2(status->text().contains(u'…') && !status->text().contains(name), qPrintable(status->text()));
        QVERIFY2(status->fontMetrics().horizontalAdvance(status->text()) <= status->width(),
                 qPrintable(QString("%1 > %2").arg(status->fontMetrics().horizontalAdvance(status->text())).arg(status->width())));
        QCOMPARE(status->toolTip(), pathOf(name));
    }

    // The window opens where it was last closed, and remembers where it closes.
    void windowOpensWhereItWasClosed()
    {
        FakeDesktopServices desktop;
        {
            EditorWindow window(desktop);
            QCOMPARE(window.geometry().topLeft(), QPoint(77, 127));
            window.setGeometry(QRect(QPoint(150, 90), window.size()));
            window.close();
        }
        // The place of the window's inside, which no frame around it moves.
        QCOMPARE(desktop.rememberedPlace, QPoint(150, 90));
        EditorWindow again(desktop);
        QCOMPARE(again.geometry().topLeft(), QPoint(150, 90));
    }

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
        for (const PaletteEntry &entry : paletteEntries) {
            auto *button = window.findChild<QRadioButton *>(entry.optionButton);
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
            QVERIFY2(button->rect().contains(indicator), entry.optionButton);
            QVERIFY(button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, button) < button->width());
        }
    }

    // tessary LEVELSET: an existing levelset is continued without questions.
    void levelsetGivenAtStartIsContinued()
    {
        const QByteArray levelset = startUpHeader("4") + uniformRecord('1', '2') + uniformRecord('0', '0');
        QVERIFY(TestFiles::write(pathOf("old.z80"), levelset));
        FakeDesktopServices desktop;
        EditorWindow window(desktop, pathOf("old.z80"));
        QCOMPARE(desktop.calls, QStringList{"beep"});
        // The window is there while the file is counted.
        QVERIFY2(window.findChild<QLabel *>("levelsetstatus")->text().startsWith("Counting the levels of old.z80..."),
                 qPrintable(window.findChild<QLabel *>("levelsetstatus")->text()));
        waitForCount(window);
        QCOMPARE(levelNumber(window), QString("3"));
        QVERIFY(window.document().grid().isBuilt());
        QCOMPARE(window.findChild<QLabel *>("levelsetstatus")->text(),
                 QString("old.z80 · 2 of 4 levels · Export appends level 3"));
        click(window, "Command1");
        QCOMPARE(levelNumber(window), QString("4"));
        QCOMPARE(contents(pathOf("old.z80")), levelset + uniformRecord('0', '0'));
    }

    void levelsetGivenAtStartThatIsNoneIsRefused()
    {
        QVERIFY(TestFiles::write(pathOf("notes.z80"), "; my notes\r\nld a,5\r\n"));
        FakeDesktopServices desktop;
        EditorWindow window(desktop, pathOf("notes.z80"));
        QCOMPARE(desktop.calls, QStringList{"beep"});
        waitForCount(window);
        QCOMPARE(desktop.count("beep"), 1);
        QCOMPARE(desktop.messages().size(), 1);
        QVERIFY2(desktop.messages()[0].contains(pathOf("notes.z80")) && desktop.messages()[0].contains("Line 2:"),
                 qPrintable(desktop.messages()[0]));
        QVERIFY(!window.document().levelset().isOpen());
        QCOMPARE(contents(pathOf("notes.z80")), QByteArray("; my notes\r\nld a,5\r\n"));
    }

    // tessary LEVELSET for a file that does not exist yet, or is empty,
    // starts it there: only the count is asked.
    void levelsetGivenAtStartThatIsMissingIsStarted_data()
    {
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
        QCOMPARE(desktop.calls, (QStringList{askCall, "beep"}));
        QCOMPARE(contents(pathOf("new.z80")), startUpHeader("7"));
        QCOMPARE(window.findChild<QLabel *>("totallevs")->text(), QString("7"));
    }

    void continueLevelsetChoosesAFileAndKeepsCounting()
    {
        QVERIFY(TestFiles::write(pathOf("old.z80"), fileNewHeader("2") + uniformRecord('1', '2')));
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        desktop.calls.clear();
        desktop.fileToReadAnswers << pathOf("old.z80");
        trigger(window, "mnucontinue");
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

    void closingTheWindowClosesTheLevelset()
    {
        FakeDesktopServices desktop;
        answerStartUp(desktop, pathOf("set.z80"));
        EditorWindow window(desktop);
        window.show();
        click(window, "Command1");
        QVERIFY(window.document().levelset().isOpen());

        QVERIFY(window.close());
        QVERIFY(!window.document().levelset().isOpen());
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("5") + uniformRecord('0', '0'));
    }
};

QTEST_MAIN(EditorWindowTest)
#include "tst_editor_window.moc"
