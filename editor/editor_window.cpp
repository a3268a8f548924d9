/*
 * Builds the editor's fixed-size main window and connects it to its EditorDocument. The
 * constructor lays out the controls at twip positions, adds the File and Edit menus, number keys
 * for the kinds and a status line, then follows the document's signals. gridChanged redraws the
 * cell views, statusChanged refreshes the status text and tips, and the counter and kind signals
 * update their label and option button. Mouse events on the cell views are caught by eventFilter
 * and turned into document strokes measured in twips. File commands get their input through
 * DesktopServices, pass it to the document and show its errorString() when a command is refused.
 */
#include "editor_window.h"

#include "cell_layout.h"
#include "classic_fonts.h"
#include "desktop_services.h"
#include "level_picture.h"
#include "levelset_reader.h"
#include "option_button_style.h"
#include "picture_box.h"
#include "twips.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace {

const QString windowCaption = QStringLiteral("Quarnix Level Editor v1.0");
const QString levelsetFilter = QStringLiteral("z80 Files (*.z80)|*.z80|All Files (*)|*");

// Turns a cell's place from CellLayout, given in twips, into the pixel rectangle that setGeometry
// needs.
QRect cellRect(const TwipRect &place)
{
    return rectFromTwips(place.left, place.top, place.width, place.height);
}

// Point sizes can be fractional, e.g. 14.25 for the level number, so setPointSizeF is used.
QFont labelFont(const QString &family, qreal points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Where each kind's picture box and option button stand, in twips.
struct PalettePlace {
    int top;
    int height;
};

// Each kind's top and height in twips; buildPalette places the picture box at that top and the
// option button 120 twips lower, both in fixed columns.
PalettePlace palettePlace(TileKind kind)
{
    switch (kind) {
    case TileKind::Wall: return {1080, 615};
    case TileKind::Bomb: return {1920, 615};
    case TileKind::TimeInc: return {2760, 615};
    case TileKind::TimeDec: return {3600, 615};
    case TileKind::Poison: return {4440, 495};
    case TileKind::Blank: return {5160, 495};
    }
    // Reached only for a value outside the cases, which gets a place of zero top and height.
    return {};
}

QString kindTip(const TileKindFacts &facts)
{
    // The kind's name followed by the number key that selects it in buildTileKeys, in parentheses.
    return QStringLiteral("%1 (%2)").arg(QLatin1String(facts.name), QString::number(facts.key));
}

} // namespace

EditorWindow::EditorWindow(DesktopServices &desktop, const QString &levelsetPath, QWidget *parent)
    : QMainWindow(parent)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(windowCaption);
    // A caption and nothing else: no system menu, no minimise, maximise or close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    buildControls();
    buildMenu();
    buildTileKeys();
    buildStatusLine();
    // The window takes the size its contents ask for and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(pixelsFromTwips(1155), pixelsFromTwips(1905));

    // These are connected before startUp, since its levelset work sends these signals and the
    // labels, cells and status must follow them from the first.
    connect(&m_document, &EditorDocument::gridChanged, this, &EditorWindow::showCells);
    connect(&m_document, &EditorDocument::statusChanged, this, &EditorWindow::showLevelset);
    connect(&m_document, &EditorDocument::levelCounterChanged, this,
            [this](quint64 counter) { m_levelNumber->setText(QString::number(counter)); });
    connect(&m_document, &EditorDocument::selectedKindChanged, this,
            [this](TileKind kind) { m_kinds->button(static_cast<int>(kind))->setChecked(true); });

    // The start-up runs last, once every control and connection it updates exists.
    startUp(levelsetPath);
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::buildControls()
{
    // The substitutes are registered before any font is set on a control below.
    registerFontSubstitutes();

    m_canvas = new QWidget(this);
    m_canvas->setFixedSize(pixelsFromTwips(9570), pixelsFromTwips(6465));
    // The classic desktop's window-background colour is the one behind text
    // in fields and lists: Qt's Base role, not the dialog grey of Window.
    m_canvas->setAutoFillBackground(true);
    m_canvas->setBackgroundRole(QPalette::Base);
    setCentralWidget(m_canvas);

    auto *title = new QLabel(windowCaption, m_canvas);
    title->setObjectName(QStringLiteral("Title"));
    title->setGeometry(rectFromTwips(0, 0, 9855, 975));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setFont(boldestFace(QStringLiteral("Century Gothic"), 36));
    title->setAutoFillBackground(true);
    title->setBackgroundRole(QPalette::Button);
    title->setForegroundRole(QPalette::ButtonText);

    auto *rightBackground = new QLabel(m_canvas);
    rightBackground->setObjectName(QStringLiteral("RightBG"));
    rightBackground->setGeometry(rectFromTwips(7560, 960, 2055, 5535));
    rightBackground->setAutoFillBackground(true);
    // Its own role: children take the canvas's Base role otherwise.
    rightBackground->setBackgroundRole(QPalette::Window);
    QPalette darkBlue = rightBackground->palette();
    // Only this label's Window colour is changed, to a dark blue of (0, 0, 192); the rest of the
    // canvas keeps its palette.
    darkBlue.setColor(QPalette::Window, QColor(0, 0, 192));
    rightBackground->setPalette(darkBlue);

    // The palette is built after the right background, so as later siblings its boxes and buttons
    // are stacked above it.
    buildPalette(m_canvas);

    m_exportButton = new QPushButton(QStringLiteral("Export Level"), m_canvas);
    m_exportButton->setObjectName(QStringLiteral("Command1"));
    m_exportButton->setGeometry(rectFromTwips(7680, 5880, 1335, 300));
    m_exportButton->setAutoDefault(false);
    connect(m_exportButton, &QPushButton::clicked, this, &EditorWindow::exportLevel);

    auto *clearButton = new QPushButton(QStringLiteral("Clear Level"), m_canvas);
    clearButton->setObjectName(QStringLiteral("clearlevel"));
    clearButton->setGeometry(rectFromTwips(240, 5640, 4575, 735));
    clearButton->setAutoDefault(false);
    connect(clearButton, &QPushButton::clicked, &m_document, &EditorDocument::clearLevel);

    auto *levelCaption = new QLabel(QStringLiteral("Level:"), m_canvas);
    levelCaption->setObjectName(QStringLiteral("currentlev"));
    levelCaption->setGeometry(rectFromTwips(5160, 5760, 975, 375));
    levelCaption->setFont(labelFont(QStringLiteral("Arial Black"), 12, false));

    // Shows the counter as it is now; later values come through levelCounterChanged.
    m_levelNumber = new QLabel(QString::number(m_document.levelCounter()), m_canvas);
    m_levelNumber->setObjectName(QStringLiteral("levelnumber"));
    m_levelNumber->setGeometry(rectFromTwips(6240, 5760, 735, 375));
    m_levelNumber->setFont(labelFont(QStringLiteral("Arial Black"), 14.25, true));

    auto *blankHolder = new PictureBox(m_canvas);
    blankHolder->setObjectName(QStringLiteral("Picture11"));
    blankHolder->setGeometry(rectFromTwips(0, 2280, 375, 375));
    blankHolder->setImage(&m_palette.image(TileKind::Blank));
    blankHolder->hide();

    // Hidden label that startLevelset fills with the start-up's count text.
    m_totalLevels = new QLabel(m_canvas);
    m_totalLevels->setObjectName(QStringLiteral("totallevs"));
    m_totalLevels->setGeometry(rectFromTwips(0, 1440, 495, 495));
    m_totalLevels->hide();

    // Makes views for any cells the grid already has and sets their images.
    showCells();
}

void EditorWindow::buildPalette(QWidget *canvas)
{
    // One style is shared by all the option buttons; its parent is the window, so it is deleted
    // with it.
    auto *optionStyle = new OptionButtonStyle(pixelsFromTwips(200));
    optionStyle->setParent(this);
    m_kinds = new QButtonGroup(this);
    m_kinds->setExclusive(true);
    for (const TileKindFacts &facts : tileKinds) {
        const PalettePlace place = palettePlace(facts.kind);
        auto *picture = new PictureBox(canvas);
        picture->setObjectName(QLatin1String(facts.pictureBox));
        picture->setGeometry(rectFromTwips(7680, place.top, 615, place.height));
        picture->setToolTip(kindTip(facts));
        // The box beside Blank stays empty; the Blank image lives in the hidden Picture11.
        if (facts.kind != TileKind::Blank)
            picture->setImage(&m_palette.image(facts.kind));

        auto *button = new QRadioButton(canvas);
        button->setObjectName(QLatin1String(facts.optionButton));
        button->setGeometry(rectFromTwips(8640, place.top + 120, 200, 300));
        button->setAutoFillBackground(true);
        button->setBackgroundRole(QPalette::Button);
        button->setStyle(optionStyle);
        button->setToolTip(kindTip(facts));
        // The button's id is the kind's enum value, so an id turns straight back into the kind in
        // idToggled and in the selectedKindChanged handler.
        m_kinds->addButton(button, static_cast<int>(facts.kind));
        // The document's selected kind starts checked, so the palette matches it before any signal
        // arrives.
        if (facts.kind == m_document.selectedKind())
            button->setChecked(true);
    }
    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Turning one button on also turns another off, which signals with checked false; only the
        // button turned on selects.
        if (checked)
            m_document.selectKind(static_cast<TileKind>(id));
    });
}

void EditorWindow::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnufile"));

    QAction *newLevelset = file->addAction(QStringLiteral("&New"));
    newLevelset->setObjectName(QStringLiteral("mnunew"));
    newLevelset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    // No path is passed, so File > New asks for the file every time.
    connect(newLevelset, &QAction::triggered, this, [this] { startLevelset(HeaderKind::FileNew, {}); });

    QAction *continueLevelset = file->addAction(QStringLiteral("&Continue Levelset..."));
    continueLevelset->setObjectName(QStringLiteral("mnucontinue"));
    connect(continueLevelset, &QAction::triggered, this, &EditorWindow::continueLevelset);

    QAction *openLevel = file->addAction(QStringLiteral("&Open Level..."));
    openLevel->setObjectName(QStringLiteral("mnuopenlevel"));
    openLevel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(openLevel, &QAction::triggered, this, &EditorWindow::openLevel);

    // Ctrl+X ends the program here; this window has nothing to cut.
    QAction *exit = file->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("mnuexit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(exit, &QAction::triggered, this, &EditorWindow::exitProgram);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuedit"));
    // QUndoStack makes these actions and enables and names them as the stack changes, e.g. "Undo
    // Paint" after a stroke.
    QAction *undo = m_document.history().createUndoAction(edit, QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("mnuundo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    edit->addAction(undo);
    QAction *redo = m_document.history().createRedoAction(edit, QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("mnuredo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(redo);
}

void EditorWindow::buildTileKeys()
{
    for (const TileKindFacts &facts : tileKinds) {
        auto *key = new QAction(this);
        key->setObjectName(QStringLiteral("tilekey%1").arg(facts.key));
        // The key is the number key of the kind's digit, e.g. a key of 3 gives Qt::Key_0 + 3,
        // which is Qt::Key_3.
        key->setShortcut(QKeySequence(Qt::Key_0 + facts.key));
        connect(key, &QAction::triggered, this, [this, kind = facts.kind] { m_document.selectKind(kind); });
        // Added to the window rather than to a menu, so the shortcut works while the window is
        // active without showing as an entry.
        addAction(key);
    }
}

// Under the window's own area, which keeps its size and its controls' places.
void EditorWindow::buildStatusLine()
{
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("levelsetstatus"));
    // The label takes the whole width of the status bar.
    statusBar()->addWidget(m_status, 1);
    // No size grip is shown, as the window keeps a fixed size.
    statusBar()->setSizeGripEnabled(false);
}

// Without a levelset path: the number of levels, then the file, as always.
// With one: that levelset is continued, or started there when it does not
// exist. Either way the start-up ends with its one beep.
void EditorWindow::startUp(const QString &levelsetPath)
{
    // A path that is given and exists is continued; a path that is given but does not exist falls
    // through and is started there.
    if (!levelsetPath.isEmpty() && QFileInfo::exists(levelsetPath)) {
        if (!m_document.continueLevelset(levelsetPath))
            m_desktop.showMessage(m_document.errorString());
        // Called directly because a file refused by the checks sends no statusChanged, yet the
        // status line must show the state at start-up.
        showLevelset();
        m_desktop.beep();
        return;
    }
    // An empty path makes startLevelset ask for the file.
    startLevelset(HeaderKind::StartUp, levelsetPath);
}

// The start-up and File > New: the number of levels, then the file unless it
// is known already. Success and failure alike end in one beep and no message.
void EditorWindow::startLevelset(HeaderKind header, const QString &knownPath)
{
    // The count is passed on as typed, empty or not.
    const QString count = m_desktop.askText(QStringLiteral("Number of Levels"), windowCaption);
    const QString path = !knownPath.isEmpty()
        ? knownPath
        : m_desktop.chooseSaveFile(QStringLiteral("z80 Files (*.z80)"), 1, QStringLiteral("*.z80"),
                                   QStringLiteral("Export Levelset."));
    // The result is not looked at; success or failure reaches the user through the status line
    // that statusChanged refreshes.
    m_document.startLevelset(header, count, path);
    if (header == HeaderKind::StartUp)
        m_totalLevels->setText(m_document.startUpCount());
    m_desktop.beep();
}

void EditorWindow::continueLevelset()
{
    const QString path = m_desktop.chooseFileToRead(levelsetFilter, QStringLiteral("Continue Levelset"));
    // An empty path does nothing.
    if (path.isEmpty())
        return;
    if (!m_document.continueLevelset(path))
        m_desktop.showMessage(m_document.errorString());
}

void EditorWindow::exportLevel()
{
    // The success message is shown from inside exportLevel, before the counter label moves on to
    // the next number.
    const bool exported =
        m_document.exportLevel([this] { m_desktop.showMessage(QStringLiteral("Level Exported Succesfully!")); });
    if (!exported)
        m_desktop.showMessage(QStringLiteral("The level was not exported. %1\nFile > New chooses a levelset.")
                                  .arg(m_document.errorString()));
}

// Shows every level of a levelset as a picture and puts the one chosen into
// the grid. The file is only read; Export Level still appends to the open levelset.
void EditorWindow::openLevel()
{
    // Checked before any dialog, so no file is asked for when its level could not be put into the
    // grid.
    if (!m_document.grid().isBuilt()) {
        m_desktop.showMessage(
            QStringLiteral("The level grid has not been built. File > New chooses a levelset first."));
        return;
    }
    const QString path = m_desktop.chooseFileToRead(levelsetFilter, QStringLiteral("Open Levelset"));
    if (path.isEmpty())
        return;
    const LevelsetReader::Levels levels = LevelsetReader::readLevels(path);
    if (!levels.error.isEmpty()) {
        m_desktop.showMessage(QStringLiteral("No level was opened. %1").arg(levels.error));
        return;
    }
    // A readable file with no levels is refused here; otherwise the choice would run from 1 to 0.
    if (levels.levels.empty()) {
        m_desktop.showMessage(QStringLiteral("No level was opened: %1 holds no level.").arg(path));
        return;
    }
    // Level numbers are 1-based; both the picture callback and the lookup below subtract 1, e.g.
    // level 1 is levels[0].
    const std::optional<int> number = m_desktop.choosePicture(
        QStringLiteral("Open Level"), QStringLiteral("Level number (1 to %1)").arg(levels.levels.size()),
        static_cast<int>(levels.levels.size()),
        [&levels](int number) { return LevelPicture::draw(levels.levels[static_cast<std::size_t>(number - 1)]); });
    // Nothing chosen leaves the grid as it is.
    if (!number)
        return;
    // The grid was checked above, so the only refusal openLevel has is already ruled out here.
    m_document.openLevel(path, *number, levels.levels[static_cast<std::size_t>(*number - 1)]);
}

void EditorWindow::showLevelset()
{
    // The level number and the Export button share one tip, naming the file that Export Level
    // appends to or saying that none is open.
    const QString tip = m_document.levelset().path().isEmpty()
        ? QStringLiteral("No levelset is open: File > New chooses one.")
        : QStringLiteral("Export Level appends to %1").arg(m_document.statusTip());
    m_levelNumber->setToolTip(tip);
    m_exportButton->setToolTip(tip);
    m_status->setText(m_document.statusText());
    m_status->setToolTip(m_document.statusTip());
}

bool EditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A double click counts as a press, so the second click of a quick pair still paints.
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
        || event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
    auto *view = qobject_cast<PictureBox *>(watched);
    // Only mouse events on this window's own cell views are handled; everything else goes to the
    // base class.
    if (!mouse || !view || std::find(m_cellViews.begin(), m_cellViews.end(), view) == m_cellViews.end())
        return QMainWindow::eventFilter(watched, event);

    const auto *press = static_cast<QMouseEvent *>(event);
    // The point is mapped onto the canvas and turned into twips, the units the document's strokes
    // use.
    const QPoint onCanvas = view->mapTo(m_canvas, press->position().toPoint());
    const int left = twipsFromPixels(onCanvas.x());
    const int top = twipsFromPixels(onCanvas.y());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The left button paints the selected kind, the right one Blank.
        if (!m_document.isPainting() && (press->button() == Qt::LeftButton || press->button() == Qt::RightButton))
            m_document.beginStroke(left, top, press->button() == Qt::RightButton);
        break;
    case QEvent::MouseMove:
        m_document.continueStroke(left, top);
        break;
    default:
        // On release the stroke ends only once no button is held, so letting go of one of two
        // buttons keeps the stroke going.
        if (press->buttons() == Qt::NoButton)
            m_document.endStroke();
        break;
    }
    // Every handled event is consumed, so the view itself never sees it.
    return true;
}

void EditorWindow::exitProgram()
{
    // The levelset is closed before the program ends.
    m_document.closeLevelset();
    m_desktop.endProgram();
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    // However the window goes (Exit, a window manager, the session ending), the levelset is closed first.
    m_document.closeLevelset();
    // Accepting lets the window close after the levelset was closed.
    event->accept();
}

void EditorWindow::showCells()
{
    const TileGrid &grid = m_document.grid();
    // A view for each cell the grid has, cell 0 first; each new view is
    // stacked above the ones made before it, as the cells lie.
    while (m_cellViews.size() < static_cast<std::size_t>(grid.existingCells())) {
        const int position = static_cast<int>(m_cellViews.size());
        auto *view = new PictureBox(m_canvas);
        view->setObjectName(QStringLiteral("Picture1"));
        // e.g. were there 10 columns, position 23 would be row 2, column 3.
        view->setProperty("index", TileGrid::cellIndex(position / TileGrid::columns, position % TileGrid::columns));
        // The filter lets eventFilter see this view's mouse events.
        view->installEventFilter(this);
        view->show();
        m_cellViews.push_back(view);
    }
    for (PictureBox *view : m_cellViews) {
        const int index = view->property("index").toInt();
        const auto rowAndColumn = TileGrid::rowAndColumn(index);
        // A cell with no kind gets a null image below and shows nothing.
        const std::optional<TileKind> kind = m_document.grid().kindAt(rowAndColumn->first, rowAndColumn->second);
        // The geometry is set on every redraw, not only when the view is made, so it follows
        // CellLayout's place for the grid as it is now.
        view->setGeometry(cellRect(*CellLayout::place(grid, index)));
        view->setImage(kind ? &m_palette.image(*kind) : nullptr);
    }
}
