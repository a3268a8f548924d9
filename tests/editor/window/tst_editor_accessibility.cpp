// What a screen reader is told by the editor window: the grid as a group of
// named cells, one word for each move of the keyboard's cell and for each
// cell that changed, a sentence for each choice and change, the palette
// once, and every control reached by Tab.
#include "window/editor_window.h"
#include "accessibility_on.h"
#include "fake_desktop_services.h"
#include "levelset/record_text.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The events a reader would be told, as "Type|Role|Name", of the grid, its
// cells and the status line.
QStringList told;

QString typeName(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::Focus: return QStringLiteral("Focus");
    case QAccessible::NameChanged: return QStringLiteral("NameChanged");
    case QAccessible::DescriptionChanged: return QStringLiteral("DescriptionChanged");
    default: return QString();
    }
}

void listen(QAccessibleEvent *event)
{
    const QString type = typeName(event->type());
    QAccessibleInterface *face = event->accessibleInterface();
    if (type.isEmpty() || !face)
        return;
    QString role;
    switch (face->role()) {
    case QAccessible::ListItem: role = QStringLiteral("Cell"); break;
    case QAccessible::Grouping: role = QStringLiteral("Grouping"); break;
    case QAccessible::StatusBar: role = QStringLiteral("StatusBar"); break;
    default: return;
    }
    const QString text = face->text(event->type() == QAccessible::DescriptionChanged ? QAccessible::Description
                                                                                     : QAccessible::Name);
    told << QStringLiteral("%1|%2|%3").arg(type, role, text);
}

TileGrid::Tiles uniform(TileKind kind)
{
    TileGrid::Tiles tiles{};
    for (auto &row : tiles)
        row.fill(kind);
    return tiles;
}

// A level of Wall with the first ten cells of its top row Blank.
TileGrid::Tiles tenBlankCells()
{
    TileGrid::Tiles tiles = uniform(TileKind::Wall);
    for (int column = 0; column < 10; ++column)
        tiles[0][static_cast<std::size_t>(column)] = TileKind::Blank;
    return tiles;
}

QAccessibleInterface *gridGroup(const EditorWindow &window)
{
    return QAccessible::queryAccessibleInterface(window.findChild<QWidget *>("levelgrid"));
}

} // namespace

class EditorAccessibilityTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    static void showActive(EditorWindow &window)
    {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // A window with a levelset open, the focus on the grid at its first cell.
    void openWithGridFocused(FakeDesktopServices &desktop, std::unique_ptr<EditorWindow> &window)
    {
        desktop.textAnswers << "5";
        desktop.saveFileAnswers << m_dir.filePath("set.z80");
        window = std::make_unique<EditorWindow>(desktop);
        showActive(*window);
        QWidget *grid = window->findChild<QWidget *>("levelgrid");
        QVERIFY(grid);
        told.clear();
        grid->setFocus(Qt::TabFocusReason);
        QVERIFY(grid->hasFocus());
        // The keyboard's cell is told once the focus has arrived.
        QTRY_VERIFY(!told.filter("Focus|Cell").isEmpty());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QAccessible::installUpdateHandler(listen);
        turnAccessibilityOn();
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    // Each key sequence (keys apart by blanks; a letter, a digit or a key
    // with Ctrl or Alt goes to the window, the rest to the grid), on a level
    // given as a record, tells these events of the grid's cells and these
    // sentences, and nothing more: a cell's name is what it holds, never
    // what a rectangle being drawn will paint there.
    void eachChangeIsToldOnce_data()
    {
        QTest::addColumn<QByteArray>("level");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("sentences");
        const QByteArray blank = RecordText::lines(uniform(TileKind::Blank));
        QTest::newRow("Right") << blank << "Right" << QStringList{"Focus|Cell|row 1, column 2: Blank"} << QStringList{};
        QTest::newRow("Down") << blank << "Down" << QStringList{"Focus|Cell|row 2, column 1: Blank"} << QStringList{};
        // Against the grid's side the cursor stays, and says so.
        QTest::newRow("no move at the edge") << blank << "Left Up" << QStringList{} << QStringList{"Edge.", "Edge."};
        QTest::newRow("1 Space") << blank << "1 Space" << QStringList{"NameChanged|Cell|row 1, column 1: Wall"}
                                 << QStringList{"Wall.", "Paint: Wall at row 1, column 1."};
        QTest::newRow("a tool by its key") << blank << "F" << QStringList{} << QStringList{"Fill tool."};
        QStringList tenChanges;
        for (int column = 1; column <= 10; ++column)
            tenChanges << QStringLiteral("NameChanged|Cell|row 1, column %1: Bomb").arg(column);
        QTest::newRow("a fill of ten cells") << RecordText::lines(tenBlankCells()) << "F Space" << tenChanges
                                             << QStringList{"Fill tool.", "Fill: 10 cells Bomb."};
        QTest::newRow("a rectangle, corner to corner")
            << blank << "R Space Right Space"
            << QStringList{"NameChanged|Cell|row 1, column 1: Blank, to be Bomb",
                           "NameChanged|Cell|row 1, column 2: Blank, to be Bomb",
                           "Focus|Cell|row 1, column 2: Blank, to be Bomb", "NameChanged|Cell|row 1, column 1: Bomb",
                           "NameChanged|Cell|row 1, column 2: Bomb"}
            << QStringList{"Rectangle tool.",
                           "Rectangle from row 1, column 1: the same key at the opposite corner paints it, Escape cancels.",
                           "Rectangle: 2 cells Bomb."};
        QTest::newRow("a rectangle cancelled")
            << blank << "R Space Escape"
            << QStringList{"NameChanged|Cell|row 1, column 1: Blank, to be Bomb", "NameChanged|Cell|row 1, column 1: Blank"}
            << QStringList{"Rectangle tool.",
                           "Rectangle from row 1, column 1: the same key at the opposite corner paints it, Escape cancels.",
                           "Rectangle cancelled."};
        QTest::newRow("a cell painted again") << RecordText::lines(uniform(TileKind::Bomb)) << "Space" << QStringList{}
                                              << QStringList{"Paint: nothing changed."};
        QTest::newRow("undo and redo")
            << blank << "Space Ctrl+Z Ctrl+Y"
            << QStringList{"NameChanged|Cell|row 1, column 1: Bomb", "NameChanged|Cell|row 1, column 1: Blank",
                           "NameChanged|Cell|row 1, column 1: Bomb"}
            << QStringList{"Paint: Bomb at row 1, column 1.", "Undone: Paint.", "Redone: Paint."};
        QTest::newRow("nothing to redo") << blank << "Ctrl+Y" << QStringList{} << QStringList{"Nothing to redo."};
        TileGrid::Tiles oneWall = uniform(TileKind::Blank);
        oneWall[0][0] = TileKind::Wall;
        // The statistics go away as the grid changes: they would mislead.
        QTest::newRow("Ctrl+I, then a cell painted")
            << RecordText::lines(tenBlankCells()) << "Ctrl+I Space"
            << QStringList{"NameChanged|StatusBar|In the grid: 74 Wall, 0 Bomb, 0 TimeInc, 0 TimeDec, 0 Poison, 10 Blank",
                           "NameChanged|Cell|row 1, column 1: Bomb", "NameChanged|StatusBar|"}
            << QStringList{"In the grid: 74 Wall, 0 Bomb, 0 TimeInc, 0 TimeDec, 0 Poison, 10 Blank.",
                           "Paint: Bomb at row 1, column 1."};
        QTest::newRow("Ctrl+M") << RecordText::lines(oneWall) << "Ctrl+M"
                                << QStringList{"NameChanged|Cell|row 1, column 1: Blank",
                                               "NameChanged|Cell|row 1, column 12: Wall"}
                                << QStringList{"Mirror Left-Right: 2 cells changed."};
        QTest::newRow("the row and the column read") << RecordText::lines(tenBlankCells()) << "Right Ctrl+Shift+R Ctrl+Shift+C"
                                                     << QStringList{"Focus|Cell|row 1, column 2: Blank"}
                                                     << QStringList{"row 1: 10 Blank, 2 Wall.", "column 2: Blank, 6 Wall."};
    }

    void eachChangeIsToldOnce()
    {
        QFETCH(QByteArray, level);
        QFETCH(QString, keys);
        QFETCH(QStringList, events);
        QFETCH(QStringList, sentences);
        FakeDesktopServices desktop;
        std::unique_ptr<EditorWindow> window;
        openWithGridFocused(desktop, window);
        desktop.clipboard = QString::fromLatin1(level);
        auto *paste = window->findChild<QAction *>("mnupaste");
        QVERIFY(paste);
        paste->trigger();
        QWidget *grid = window->findChild<QWidget *>("levelgrid");
        told.clear();
        desktop.announced.clear();
        for (const QString &key : keys.split(u' ', Qt::SkipEmptyParts)) {
            const QKeySequence sequence(key);
            const QKeyCombination combination = sequence[0];
            const bool toWindow = key.size() == 1 || combination.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier);
            QTest::keyClick(toWindow ? static_cast<QWidget *>(window.get()) : grid, combination.key(),
                            combination.keyboardModifiers());
        }
        // Whole, so that a difference shows in full.
        QCOMPARE(told.join(u'\n'), events.join(u'\n'));
        QCOMPARE(desktop.announced.join(u'\n'), sentences.join(u'\n'));
    }

    // Tab to the grid tells the grid, then the keyboard's cell.
    void tabToTheGridTellsTheCell()
    {
        FakeDesktopServices desktop;
        desktop.textAnswers << "5";
        desktop.saveFileAnswers << m_dir.filePath("tab.z80");
        EditorWindow window(desktop);
        showActive(window);
        QWidget *grid = window.findChild<QWidget *>("levelgrid");
        told.clear();
        for (int tab = 0; tab < 10 && QApplication::focusWidget() != grid; ++tab)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
        QVERIFY(grid->hasFocus());
        QTRY_VERIFY2(told.endsWith("Focus|Cell|row 1, column 1: Blank"), qPrintable(told.join(u'\n')));
        QCOMPARE(told.filter("Focus|"), (QStringList{"Focus|Grouping|Level grid", "Focus|Cell|row 1, column 1: Blank"}));
    }

    // A click moves the keyboard's cell to the cell pressed, and it is told
    // before the kind it now holds, and what the click painted.
    void aClickMovesTheToldCell()
    {
        FakeDesktopServices desktop;
        std::unique_ptr<EditorWindow> window;
        openWithGridFocused(desktop, window);
        QWidget *cell = qobject_cast<QWidget *>(gridGroup(*window)->child(2 * 12 + 3)->object());
        told.clear();
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        // Pressed, the cell shows what the stroke will paint; released, it holds it.
        QCOMPARE(told.join(u'\n'), QString("Focus|Cell|row 3, column 4: Blank\n"
                                           "NameChanged|Cell|row 3, column 4: Blank, to be Bomb\n"
                                           "NameChanged|Cell|row 3, column 4: Bomb"));
        QCOMPARE(desktop.announced.last(), QString("Paint: Bomb at row 3, column 4."));
        QCOMPARE(window->document().cursor(), QPoint(3, 2));
    }

    // The grid is a group of 7 rows of 12 named cells, and no table: a
    // reader reads one cell for each move, not a row of twelve. The
    // window's inside is not "Level grid", and each palette entry is one
    // radio button.
    void theGridIsAGroupOfNamedCells()
    {
        FakeDesktopServices desktop;
        std::unique_ptr<EditorWindow> window;
        openWithGridFocused(desktop, window);
        QAccessibleInterface *grid = gridGroup(*window);
        QCOMPARE(grid->role(), QAccessible::Grouping);
        QCOMPARE(grid->text(QAccessible::Name), QString("Level grid"));
        QVERIFY(grid->text(QAccessible::Description).startsWith("7 rows of 12 cells."));
        QVERIFY(!grid->tableInterface());
        QCOMPARE(grid->childCount(), 84);
        QAccessibleInterface *cell = grid->child(2 * 12 + 4);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::ListItem);
        QVERIFY(!cell->tableCellInterface());
        QCOMPARE(cell->text(QAccessible::Name), QString("row 3, column 5: Blank"));
        QCOMPARE(cell->text(QAccessible::Description), QString());
        QCOMPARE(cell->parent(), grid);
        QCOMPARE(grid->indexOfChild(cell), 2 * 12 + 4);
        QVERIFY(grid->focusChild() == grid->child(0));
        QVERIFY(grid->child(0)->state().focused);
        QVERIFY(!cell->state().focused);

        QAccessibleInterface *form = QAccessible::queryAccessibleInterface(window->centralWidget());
        QVERIFY(form->text(QAccessible::Name) != QString("Level grid"));
        QMap<QString, int> named;
        for (int child = 0; child < form->childCount(); ++child) {
            QAccessibleInterface *control = form->child(child);
            if (!control->state().invisible)
                ++named[control->text(QAccessible::Name)];
            if (control->text(QAccessible::Name) == "Wall, key 1")
                QCOMPARE(control->role(), QAccessible::RadioButton);
        }
        QCOMPARE(named.value("Wall, key 1"), 1);
        QCOMPARE(named.value("Level grid"), 1);
    }

    // The control with the focus on the dark-blue panel is framed in a
    // colour that shows on it, and the frame goes with the focus.
    void theFocusIsSeenOnThePanel_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("Export Level") << "Command1";
        QTest::newRow("Wall") << "opWall";
        QTest::newRow("Blank") << "opBlank";
    }

    void theFocusIsSeenOnThePanel()
    {
        QFETCH(QString, control);
        FakeDesktopServices desktop;
        std::unique_ptr<EditorWindow> window;
        openWithGridFocused(desktop, window);
        auto *focused = window->findChild<QWidget *>(control);
        QVERIFY(focused);
        // Two pixels left of the control, half-way down: the panel, or the mark on it.
        const QPoint beside(focused->geometry().left() - 2, focused->geometry().center().y());
        const auto shownBeside = [&] { return window->centralWidget()->grab().toImage().pixelColor(beside); };
        const QColor panel = shownBeside();
        QVERIFY2(panel.blue() > 150 && panel.red() < 60, qPrintable(panel.name()));

        focused->setFocus(Qt::TabFocusReason);
        const QColor marked = shownBeside();
        QVERIFY2(marked.red() > 200 && marked.green() > 200 && marked.blue() < 80, qPrintable(marked.name()));

        window->findChild<QWidget *>("levelgrid")->setFocus(Qt::TabFocusReason);
        QCOMPARE(shownBeside(), panel);
    }

    // Tab goes round every control in reading order.
    void tabReachesEveryControl()
    {
        FakeDesktopServices desktop;
        std::unique_ptr<EditorWindow> window;
        openWithGridFocused(desktop, window);
        QStringList order;
        for (int tab = 0; tab < 12; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        // The palette is entered at the kind chosen (Bomb at first), as a group of option buttons is.
        const QStringList round{"Command1", "clearlevel", "opBomb", "levelgrid"};
        QCOMPARE(order, round + round + round);
    }

    // In the palette the arrow keys choose the next kind, and Tab comes back to it.
    void arrowsChooseInThePaletteAndTabComesBack()
    {
        FakeDesktopServices desktop;
        std::unique_ptr<EditorWindow> window;
        openWithGridFocused(desktop, window);
        auto *bomb = window->findChild<QWidget *>("opBomb");
        bomb->setFocus(Qt::TabFocusReason);
        QTest::keyClick(bomb, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("opTimeInc"));
        QCOMPARE(window->document().selectedKind(), TileKind::TimeInc);
        QCOMPARE(desktop.announced.last(), QString("TimeInc."));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("levelgrid"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("opTimeInc"));
    }
};

QTEST_MAIN(EditorAccessibilityTest)
#include "tst_editor_accessibility.moc"
