// The editor window's menus and keys: every command of the window has a
// key, and Help > Keys lists them all.
#include "window/editor_window.h"

#include "editing/narration.h"

#include "desktop_services.h"
#include "window/key_list.h"
#include "window/grid_view.h"
#include "window/keys_box.h"
#include "window/level_text_box.h"
#include "window/magnified_grid.h"
#include "window/rewrite_box_keys.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QUndoStack>

namespace {

// Adds one menu command with a single shortcut and files it in the key list under a group. The
// object name lets showKeys find the action again, since showKeys gathers every QAction child of
// the window. The action is returned so the caller can connect its triggered signal.
QAction *addCommand(QMenu *menu, const QString &text, const char *name, const QKeySequence &key,
                    KeyList::Group group)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    KeyList::describe(action, group);
    return action;
}

} // namespace

void EditorWindow::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnufile"));
    // An empty known path makes startLevelset ask for the file after the number of levels.
    connect(addCommand(file, QStringLiteral("&New"), "mnunew", QKeySequence(Qt::CTRL | Qt::Key_N), KeyList::Group::Files), &QAction::triggered,
            this, [this] { startLevelset(HeaderKind::FileNew, {}); });
    connect(addCommand(file, QStringLiteral("&Continue Levelset..."), "mnucontinue", QKeySequence(Qt::CTRL | Qt::Key_L), KeyList::Group::Files),
            &QAction::triggered, this, &EditorWindow::continueLevelset);
    connect(addCommand(file, QStringLiteral("&Open Level..."), "mnuopenlevel", QKeySequence(Qt::CTRL | Qt::Key_O), KeyList::Group::Files),
            &QAction::triggered, this, &EditorWindow::openLevel);
    connect(addCommand(file, QStringLiteral("&Rewrite Levelset..."), "mnurewrite", QKeySequence(Qt::CTRL | Qt::Key_R), KeyList::Group::Files),
            &QAction::triggered, this, &EditorWindow::rewriteLevelset);
    connect(addCommand(file, QStringLiteral("&Print Sheet..."), "mnuprintsheet", QKeySequence(Qt::CTRL | Qt::Key_P), KeyList::Group::Files),
            &QAction::triggered, this, &EditorWindow::printSheet);
    // Ctrl+X ends the program here; this window has nothing to cut.
    connect(addCommand(file, QStringLiteral("&Exit"), "mnuexit", QKeySequence(Qt::CTRL | Qt::Key_X), KeyList::Group::Files), &QAction::triggered,
            this, &EditorWindow::exitProgram);

    // addMenu appends to the bar, so this call order fixes the order File, Edit, View, Tools,
    // Help.
    buildEditMenu();
    buildViewMenu();
    buildToolsMenu();

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuhelp"));
    connect(addCommand(help, QStringLiteral("&Keys"), "mnukeys", QKeySequence(Qt::Key_F1), KeyList::Group::Help), &QAction::triggered, this,
            &EditorWindow::showKeys);
    connect(addCommand(help, QStringLiteral("Level &Statistics"), "mnustatistics", QKeySequence(Qt::CTRL | Qt::Key_I), KeyList::Group::Help),
            &QAction::triggered, this, &EditorWindow::showLevelStatistics);
    // The keyboard's row or column, read as one phrase.
    connect(addCommand(help, QStringLiteral("Read the &Row"), "mnureadrow", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), KeyList::Group::Grid),
            &QAction::triggered, this, [this] { readLine(&Narration::row, m_document.cursor().y()); });
    connect(addCommand(help, QStringLiteral("Read the &Column"), "mnureadcolumn", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), KeyList::Group::Grid),
            &QAction::triggered, this, [this] { readLine(&Narration::column, m_document.cursor().x()); });
    connect(addCommand(help, QStringLiteral("&About Tessary"), "mnuabout", QKeySequence(Qt::SHIFT | Qt::Key_F1), KeyList::Group::Help),
            &QAction::triggered, this, [this] {
                // The three parts of the version fill %1, %2 and %3 in order, for example 1.4.2.
                const ProgramVersion version = m_desktop.programVersion();
                m_desktop.showMessage(QStringLiteral("Tessary %1.%2.%3\nThe level editor of the calculator game Quarnix.")
                                          .arg(version.major)
                                          .arg(version.minor)
                                          .arg(version.revision));
            });
}

void EditorWindow::buildEditMenu()
{
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuedit"));
    // The history's own actions would step past a stroke under way: these
    // ask the document, which settles it first.
    const QUndoStack &history = m_document.history();
    // Always at hand: with nothing to undo or redo, a reader is told so.
    QAction *undo = addCommand(edit, QStringLiteral("&Undo"), "mnuundo", QKeySequence(Qt::CTRL | Qt::Key_Z), KeyList::Group::Level);
    // It is described again with a fixed name because the action's own text changes below with
    // each step of the history.
    KeyList::describe(undo, KeyList::Group::Level, QStringLiteral("Undo"));
    // With the step "Paint" the text becomes "&Undo Paint". With an empty step, "&Undo " is
    // trimmed to "&Undo".
    connect(&history, &QUndoStack::undoTextChanged, undo,
            [undo](const QString &step) { undo->setText(QStringLiteral("&Undo %1").arg(step).trimmed()); });
    connect(undo, &QAction::triggered, &m_document, &EditorDocument::undo);
    QAction *redo = addCommand(edit, QStringLiteral("&Redo"), "mnuredo", QKeySequence(Qt::CTRL | Qt::Key_Y), KeyList::Group::Level);
    // This replaces the single shortcut set by addCommand with two: Ctrl+Y and Ctrl+Shift+Z.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    KeyList::describe(redo, KeyList::Group::Level, QStringLiteral("Redo"));
    connect(&history, &QUndoStack::redoTextChanged, redo,
            [redo](const QString &step) { redo->setText(QStringLiteral("&Redo %1").arg(step).trimmed()); });
    connect(redo, &QAction::triggered, &m_document, &EditorDocument::redo);
    // The action starts disabled. showLevelset enables it while the document has a draft on offer.
    m_restoreDraft = addCommand(edit, QStringLiteral("Restore &Draft"), "mnurestoredraft",
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), KeyList::Group::Level);
    m_restoreDraft->setEnabled(false);
    // A draft the document cannot restore leaves its reason in errorString, which is shown.
    connect(m_restoreDraft, &QAction::triggered, this, [this] {
        if (!m_document.restoreDraft())
            m_desktop.showMessage(m_document.errorString());
    });

    // There is no Cut: Ctrl+X stays Exit.
    edit->addSeparator();
    // Copy turns the level record into clipboard text, one character per byte. An empty record
    // means the grid is not a level, and the reason shown is the one levelCannotBeOpened gives.
    connect(addCommand(edit, QStringLiteral("&Copy Level"), "mnucopy", QKeySequence(Qt::CTRL | Qt::Key_C), KeyList::Group::Level),
            &QAction::triggered, this, [this] {
                const QByteArray record = m_document.levelRecord();
                if (record.isEmpty())
                    m_desktop.showMessage(*m_document.levelCannotBeOpened());
                else
                    m_desktop.setClipboardText(QString::fromLatin1(record));
            });
    connect(addCommand(edit, QStringLiteral("&Paste Level"), "mnupaste", QKeySequence(Qt::CTRL | Qt::Key_V), KeyList::Group::Level),
            &QAction::triggered, this, [this] {
                // Paste turns the clipboard's text back into bytes for the document to read. If
                // the document refuses them, its reason is shown.
                if (!m_document.pasteLevel(m_desktop.clipboardText().toLocal8Bit()))
                    m_desktop.showMessage(m_document.errorString());
            });

    connect(addCommand(edit, QStringLiteral("&Level as Text..."), "mnulevelastext", QKeySequence(Qt::CTRL | Qt::Key_E),
                       KeyList::Group::Level),
            &QAction::triggered, this, &EditorWindow::showLevelAsText);

    // The conflict commands sit in Edit between their own separators.
    buildConflictMenu(edit);

    edit->addSeparator();
    // Help > Keys lists these same keys as the ones that turn the stamp when the Stamp tool is in
    // use.
    connect(addCommand(edit, QStringLiteral("&Mirror Left-Right"), "mnumirrorleftright", QKeySequence(Qt::CTRL | Qt::Key_M), KeyList::Group::Level),
            &QAction::triggered, &m_document, &EditorDocument::mirrorLeftRight);
    connect(addCommand(edit, QStringLiteral("Mirror &Top-Bottom"), "mnumirrortopbottom",
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), KeyList::Group::Level),
            &QAction::triggered, &m_document, &EditorDocument::mirrorTopBottom);
    connect(addCommand(edit, QStringLiteral("Rotate &Half a Turn"), "mnurotate", QKeySequence(Qt::CTRL | Qt::Key_H), KeyList::Group::Level),
            &QAction::triggered, &m_document, &EditorDocument::rotateHalfATurn);
    QMenu *shift = edit->addMenu(QStringLiteral("&Shift"));
    shift->setObjectName(QStringLiteral("mnushift"));
    // Each entry gives a direction's step in rows and columns: Left moves the level one column
    // towards smaller indices (0, -1), and Down moves it one row towards larger ones (1, 0).
    const struct {
        const char *text;
        const char *name;
        Qt::Key key;
        int rows;
        int columns;
    } shifts[] = {
        {"&Left", "mnushiftleft", Qt::Key_Left, 0, -1},
        {"&Right", "mnushiftright", Qt::Key_Right, 0, 1},
        {"&Up", "mnushiftup", Qt::Key_Up, -1, 0},
        {"&Down", "mnushiftdown", Qt::Key_Down, 1, 0},
    };
    // Each lambda captures its entry by value because the table is local to this function and is
    // gone once the menu is built.
    for (const auto &step : shifts)
        connect(addCommand(shift, QString::fromLatin1(step.text), step.name, QKeySequence(Qt::CTRL | step.key),
                           KeyList::Group::Level),
                &QAction::triggered, this, [this, step] { m_document.shift(step.rows, step.columns); });
}

// The level larger, in a window of its own, for eyes that need it.
void EditorWindow::buildViewMenu()
{
    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuview"));
    connect(addCommand(view, QStringLiteral("&Magnified Grid"), "mnumagnified", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G),
                       KeyList::Group::Level),
            &QAction::triggered, this, [this] {
                // The key toggles the window. If it is visible it closes; otherwise it is shown
                // (and created on first use) with a zoom step of 0, where Zoom In and Zoom Out
                // pass 1 and -1.
                if (m_magnified && m_magnified->isVisible())
                    m_magnified->close();
                else
                    showMagnified()->zoom(0);
            });
    QAction *marks = addCommand(view, QStringLiteral("Mar&ks in the Grid"), "mnumarks", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K),
                                KeyList::Group::Level);
    // The menu item is checkable, so toggled carries the new state. That state goes to the grid
    // view and is also spoken.
    marks->setCheckable(true);
    connect(marks, &QAction::toggled, this, [this](bool shown) {
        m_gridView->showMarks(shown);
        m_desktop.announce(shown ? QStringLiteral("Marks in the grid.") : QStringLiteral("No marks in the grid."));
    });
    // addCommand sets Ctrl+Plus alone; the line below adds Ctrl+Equal.
    QAction *zoomIn = addCommand(view, QStringLiteral("Zoom &In"), "mnuzoomin", QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                 KeyList::Group::Level);
    // Ctrl and the key that holds + unshifted, as most keyboards have it.
    zoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(zoomIn, &QAction::triggered, this, [this] { showMagnified()->zoom(1); });
    // Zoom Out, like Zoom In, opens the magnified window first if it is not showing.
    connect(addCommand(view, QStringLiteral("Zoom &Out"), "mnuzoomout", QKeySequence(Qt::CTRL | Qt::Key_Minus), KeyList::Group::Level),
            &QAction::triggered, this, [this] { showMagnified()->zoom(-1); });
}

// The magnified window is created once, as a child of this window, and reused afterwards. Each
// call shows it again and returns it so the caller can zoom.
MagnifiedGrid *EditorWindow::showMagnified()
{
    if (!m_magnified)
        m_magnified = new MagnifiedGrid(m_document, m_desktop, this);
    m_magnified->show();
    return m_magnified;
}

// The conflicts a merge noted in the levelset, gone through in the grid.
void EditorWindow::buildConflictMenu(QMenu *edit)
{
    edit->addSeparator();
    // This is shared by all the conflict commands and captured by value into each one. A step that
    // fails shows the settling's errorString, and a step that succeeds shows nothing here.
    const auto done = [this](bool ok) {
        if (!ok)
            m_desktop.showMessage(m_conflicts.errorString());
    };
    // F8 moves to the next conflict and Shift+F8 to the previous one.
    connect(addCommand(edit, QStringLiteral("Ne&xt Conflict"), "mnunextconflict", QKeySequence(Qt::Key_F8), KeyList::Group::Level),
            &QAction::triggered, this, [this, done] { done(m_conflicts.next()); });
    connect(addCommand(edit, QStringLiteral("Pre&vious Conflict"), "mnupreviousconflict", QKeySequence(Qt::SHIFT | Qt::Key_F8),
                       KeyList::Group::Level),
            &QAction::triggered, this, [this, done] { done(m_conflicts.previous()); });
    // The three ways to settle a conflict use Ctrl+Shift with T, O and B.
    const struct {
        const char *text;
        const char *name;
        Qt::Key key;
        ConflictSettling::Choice choice;
    } choices[] = {
        {"Take Th&eirs", "mnutaketheirs", Qt::Key_T, ConflictSettling::Choice::Theirs},
        {"Keep &Ours", "mnukeepours", Qt::Key_O, ConflictSettling::Choice::Ours},
        {"Take &Before", "mnutakebefore", Qt::Key_B, ConflictSettling::Choice::Before},
    };
    // The init-capture copies only the choice into the lambda, since the table is local.
    for (const auto &choice : choices)
        connect(addCommand(edit, QString::fromLatin1(choice.text), choice.name, QKeySequence(Qt::CTRL | Qt::SHIFT | choice.key),
                           KeyList::Group::Level),
                &QAction::triggered, this, [this, done, choice = choice.choice] { done(m_conflicts.settle(choice)); });
}

// The tools, one chosen at a time, each with its letter; Escape cancels a
// rectangle being drawn or a stamp being taken.
void EditorWindow::buildToolsMenu()
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral("&Tools"));
    menu->setObjectName(QStringLiteral("mnutools"));
    // The group is exclusive, so checking one tool unchecks the one before it.
    auto *group = new QActionGroup(this);
    group->setExclusive(true);
    for (const ToolFacts &facts : tools) {
        const QString name = QString::fromLatin1(facts.name);
        // The object name is "mnutool" plus the lowercased name without its "&", so "&Fill" would
        // give "mnutoolfill". The pointer qPrintable gives lives only until the end of this
        // statement, which is long enough because addCommand uses it within the call.
        QAction *action = addCommand(menu, name, qPrintable(QStringLiteral("mnutool") + name.toLower().remove(u'&')),
                                     QKeySequence(QChar::fromLatin1(facts.key)), KeyList::Group::Tools);
        action->setCheckable(true);
        // The starting check mark copies the document's current tool.
        action->setChecked(facts.tool == m_document.tool());
        // The tooltip reads as the tip followed by the key in brackets, for example "Paint cells
        // (P)".
        action->setToolTip(QStringLiteral("%1 (%2)").arg(QLatin1String(facts.tip)).arg(QChar::fromLatin1(facts.key)));
        action->setStatusTip(action->toolTip());
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, tool = facts.tool] { m_document.selectTool(tool); });
    }
    menu->setToolTipsVisible(true);
    // When the document changes tool, the matching action is checked by indexing actions() with
    // the tool's enum value. This only works while the tools table lists the tools in the enum's
    // order, because actions() keeps the order in which they were added.
    connect(&m_document, &EditorDocument::toolChanged, this, [group](Tool tool) {
        group->actions().at(static_cast<int>(tool))->setChecked(true);
    });

    // This action is in no menu. Added to the window itself, Escape works anywhere in the window,
    // and its object name and description still put it in Help > Keys.
    auto *cancel = new QAction(this);
    cancel->setObjectName(QStringLiteral("cancelstroke"));
    cancel->setText(QStringLiteral("Cancel the rectangle being drawn or the stamp being taken"));
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    KeyList::describe(cancel, KeyList::Group::Tools);
    connect(cancel, &QAction::triggered, &m_document, &EditorDocument::cancelStroke);
    addAction(cancel);
}

// The number keys choose the kind, as the palette's option buttons do.
void EditorWindow::buildTileKeys()
{
    // Each entry of tileKinds gets a digit key. Qt's digit key codes follow each other, so a key
    // of 3 gives Key_3 and the object name "tilekey3".
    for (const TileKindFacts &facts : tileKinds) {
        auto *key = new QAction(this);
        key->setObjectName(QStringLiteral("tilekey%1").arg(facts.key));
        key->setText(QStringLiteral("Choose %1").arg(QLatin1String(facts.name)));
        key->setShortcut(QKeySequence(Qt::Key_0 + facts.key));
        KeyList::describe(key, KeyList::Group::Kind);
        connect(key, &QAction::triggered, this, [this, kind = facts.kind] { m_document.selectKind(kind); });
        addAction(key);
    }
}

void EditorWindow::showLevelAsText()
{
    // A grid that is not a level is refused with its reason, the same as in Copy Level.
    if (const std::optional<QString> problem = m_document.levelCannotBeOpened()) {
        m_desktop.showMessage(*problem);
        return;
    }
    // Each call opens a new text box, unlike the keys box, which is kept and reused.
    auto *box = new LevelTextBox(m_document, m_desktop, this);
    box->show();
}

// Every key of the window: its menus' and its own, the grid's and the boxes'.
void EditorWindow::showKeys()
{
    using KeyList::Group;
    // These keys belong to the grid and to the boxes rather than to any QAction, so they are
    // written out here for the list.
    QList<KeyList::Line> more{
        {Group::Grid, QStringLiteral("Tab"), QStringLiteral("Take the focus to the grid, and on to Export Level")},
        {Group::Grid, QStringLiteral("Arrow keys"), QStringLiteral("Move the grid's cell (with the focus on the grid)")},
        {Group::Grid, QStringLiteral("Space"), QStringLiteral("Use the tool on that cell: paint it, fill, or mark a rectangle's corner")},
        {Group::Grid, QStringLiteral("Delete"), QStringLiteral("The same with Blank")},
        {Group::Grid, QStringLiteral("Right button"), QStringLiteral("The tool with Blank")},
        {Group::Grid, QStringLiteral("Right-drag or Delete with Stamp"),
         QStringLiteral("Take the cells from corner to corner as the stamp (Delete at each corner)")},
        {Group::Grid, QStringLiteral("Click, drag or Space with Stamp"),
         QStringLiteral("Paint the stamp with its top-left cell there (with none yet, Space at two corners takes one); "
                        "Ctrl+M, Ctrl+Shift+M and Ctrl+H turn it")},
        {Group::Grid, QStringLiteral("Shift with Fill"), QStringLiteral("Every cell of the kind clicked, anywhere in the level")},
        {Group::Files, QStringLiteral("Digits, Enter"), QStringLiteral("In File > Open Level: type a level's number, Enter opens it")},
        {Group::Files, QStringLiteral("Arrow keys, Page Up/Down"), QStringLiteral("In File > Open Level: move through the pictures")},
    };
    // Each Rewrite box key is listed with its alternative, if it has one, after a comma.
    for (const RewriteBoxKey &key : rewriteBoxKeys()) {
        QString keys = key.key.toString(QKeySequence::NativeText);
        if (!key.alternative.isEmpty())
            keys += QStringLiteral(", ") + key.alternative.toString(QKeySequence::NativeText);
        more.append({Group::RewriteBox, keys, QString::fromLatin1(key.text)});
    }
    // A second call only brings the one box to the front. Its list was built when it was first
    // opened.
    if (m_keysBox) {
        m_keysBox->raise();
        m_keysBox->activateWindow();
        return;
    }
    // findChildren searches the whole tree, so the list holds the menus' actions, Escape and the
    // digit keys, along with the hand-written lines.
    m_keysBox = new KeysBox(KeyList::entries(findChildren<QAction *>(), more), this);
    m_keysBox->show();
}
