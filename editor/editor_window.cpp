#include "editor_window.h"

#include "classic_fonts.h"
#include "desktop_services.h"
#include "grid_edit.h"
#include "levelset_reader.h"
#include "paint_stroke.h"
#include "picture_box.h"
#include "twips.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString windowCaption = QStringLiteral("Quarnix Level Editor v1.0");

QRect cellRect(const TwipRect &place)
{
    return rectFromTwips(place.left, place.top, place.width, place.height);
}

QFont labelFont(const QString &family, qreal points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

const QString levelsetFilter = QStringLiteral("z80 Files (*.z80)");

} // namespace

EditorWindow::EditorWindow(DesktopServices &desktop, QWidget *parent)
    : QMainWindow(parent)
    , m_desktop(desktop)
    , m_grid(m_palette)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(windowCaption);
    // A caption and nothing else: no system menu, no minimise, maximise or close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    buildControls();
    buildMenu();
    buildTileKeys();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(pixelsFromTwips(1155), pixelsFromTwips(1905));

    startLevelset(HeaderKind::StartUp);
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::buildControls()
{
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
    darkBlue.setColor(QPalette::Window, QColor(0, 0, 192));
    rightBackground->setPalette(darkBlue);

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
    connect(clearButton, &QPushButton::clicked, this, &EditorWindow::clearLevel);

    auto *levelCaption = new QLabel(QStringLiteral("Level:"), m_canvas);
    levelCaption->setObjectName(QStringLiteral("currentlev"));
    levelCaption->setGeometry(rectFromTwips(5160, 5760, 975, 375));
    levelCaption->setFont(labelFont(QStringLiteral("Arial Black"), 12, false));

    m_levelNumber = new QLabel(m_canvas);
    m_levelNumber->setObjectName(QStringLiteral("levelnumber"));
    m_levelNumber->setGeometry(rectFromTwips(6240, 5760, 735, 375));
    m_levelNumber->setFont(labelFont(QStringLiteral("Arial Black"), 14.25, true));

    auto *blankHolder = new PictureBox(m_canvas);
    blankHolder->setObjectName(QStringLiteral("Picture11"));
    blankHolder->setGeometry(rectFromTwips(0, 2280, 375, 375));
    blankHolder->setImage(&m_palette.image(TileKind::Blank));
    blankHolder->hide();

    m_totalLevels = new QLabel(m_canvas);
    m_totalLevels->setObjectName(QStringLiteral("totallevs"));
    m_totalLevels->setGeometry(rectFromTwips(0, 1440, 495, 495));
    m_totalLevels->hide();

    showCells();
}

void EditorWindow::buildPalette(QWidget *canvas)
{
    const struct {
        TileKind kind;
        const char *pictureName;
        const char *buttonName;
        int top;
        int height;
    } entries[] = {
        {TileKind::Wall, "Wallpic", "opWall", 1080, 615},
        {TileKind::Bomb, "BombPic", "opBomb", 1920, 615},
        {TileKind::TimeInc, "TimeInc", "opTimeInc", 2760, 615},
        {TileKind::TimeDec, "TimeDec", "opTimeDec", 3600, 615},
        {TileKind::Poison, "poisonpic", "opPoison", 4440, 495},
        {TileKind::Blank, "blank", "opBlank", 5160, 495},
    };

    m_kinds = new QButtonGroup(this);
    m_kinds->setExclusive(true);
    for (const auto &entry : entries) {
        auto *picture = new PictureBox(canvas);
        picture->setObjectName(QLatin1String(entry.pictureName));
        picture->setGeometry(rectFromTwips(7680, entry.top, 615, entry.height));
        // The box beside Blank stays empty; the Blank image lives in the hidden Picture11.
        if (entry.kind != TileKind::Blank)
            picture->setImage(&m_palette.image(entry.kind));

        auto *button = new QRadioButton(canvas);
        button->setObjectName(QLatin1String(entry.buttonName));
        button->setGeometry(rectFromTwips(8640, entry.top + 120, 200, 300));
        button->setAutoFillBackground(true);
        button->setBackgroundRole(QPalette::Button);
        m_kinds->addButton(button, static_cast<int>(entry.kind));
        if (entry.kind == m_palette.selectedKind())
            button->setChecked(true);
    }
    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_palette.select(static_cast<TileKind>(id));
    });
}

void EditorWindow::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnufile"));

    QAction *newLevelset = file->addAction(QStringLiteral("&New"));
    newLevelset->setObjectName(QStringLiteral("mnunew"));
    newLevelset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newLevelset, &QAction::triggered, this, [this] { startLevelset(HeaderKind::FileNew); });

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
    QAction *undo = m_history.createUndoAction(edit, QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("mnuundo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    edit->addAction(undo);
    QAction *redo = m_history.createRedoAction(edit, QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("mnuredo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(redo);
}

// Keys 1 to 6 select the kinds in the palette's order, top to bottom.
void EditorWindow::buildTileKeys()
{
    for (std::size_t at = 0; at < allTileKinds.size(); ++at) {
        auto *key = new QAction(this);
        key->setObjectName(QStringLiteral("tilekey%1").arg(at + 1));
        key->setShortcut(QKeySequence(Qt::Key_1 + static_cast<int>(at)));
        const int id = static_cast<int>(allTileKinds[at]);
        connect(key, &QAction::triggered, this, [this, id] { m_kinds->button(id)->setChecked(true); });
        addAction(key);
    }
}

void EditorWindow::startLevelset(HeaderKind header)
{
    m_history.clear();
    m_levelNumber->setText(QStringLiteral("1"));
    const QString count = m_desktop.askText(QStringLiteral("Number of Levels"), windowCaption);
    if (header == HeaderKind::StartUp)
        m_totalLevels->setText(count);
    const QString path = m_desktop.chooseSaveFile(QStringLiteral("z80 Files (*.z80)"), 1, QStringLiteral("*.z80"),
                                                  QStringLiteral("Export Levelset."));
    // Each step runs only when the one before it succeeded; success and
    // failure alike end in one beep and no message.
    if (m_writer.openLevelset(path) && m_writer.writeHeader(count, header))
        m_grid.buildGrid();
    showCells();
    showLevelsetInTips();
    m_desktop.beep();
}

void EditorWindow::clearLevel()
{
    const TileGrid::Contents before = m_grid.contents();
    m_grid.clearGrid();
    showCells();
    recordEdit(before, QStringLiteral("Clear Level"));
}

void EditorWindow::recordEdit(const TileGrid::Contents &before, const QString &text)
{
    if (m_grid.contents() != before)
        m_history.push(new GridEdit(m_grid, before, text, [this] { showCells(); }));
}

void EditorWindow::exportLevel()
{
    const bool exported = m_writer.writeLevel(m_grid);
    showLevelsetInTips();
    if (!exported) {
        m_desktop.showMessage(QStringLiteral("The level was not exported. %1\nFile > New chooses a levelset.")
                                  .arg(m_writer.errorString()));
        return;
    }
    m_desktop.showMessage(QStringLiteral("Level Exported Succesfully!"));
    m_levelNumber->setText(QString::number(m_levelNumber->text().toULongLong() + 1));
}

// Loads a level of a levelset into the grid, as one step that can be undone.
// The file is only read; Export Level still appends to the open levelset.
void EditorWindow::openLevel()
{
    if (!m_grid.isBuilt()) {
        m_desktop.showMessage(
            QStringLiteral("The level grid has not been built. File > New chooses a levelset first."));
        return;
    }
    const QString path = m_desktop.chooseFileToRead(levelsetFilter, QStringLiteral("Open Levelset"));
    if (path.isEmpty())
        return;
    const LevelsetReader::Count count = LevelsetReader::countLevels(path);
    if (!count.error.isEmpty()) {
        m_desktop.showMessage(QStringLiteral("No level was opened. %1").arg(count.error));
        return;
    }
    if (count.levels == 0) {
        m_desktop.showMessage(QStringLiteral("No level was opened: %1 holds no level.").arg(path));
        return;
    }
    const std::optional<int> number = m_desktop.askNumber(
        QStringLiteral("Level number (1 to %1)").arg(count.levels), QStringLiteral("Open Level"), 1, 1, count.levels);
    if (!number)
        return;
    const LevelsetReader::Level level = LevelsetReader::readLevel(path, *number);
    if (!level.error.isEmpty()) {
        m_desktop.showMessage(QStringLiteral("No level was opened. %1").arg(level.error));
        return;
    }
    const TileGrid::Contents before = m_grid.contents();
    m_grid.load(level.tiles);
    showCells();
    recordEdit(before, QStringLiteral("Open Level"));
}

void EditorWindow::showLevelsetInTips()
{
    const QString tip = m_writer.path().isEmpty()
        ? QStringLiteral("No levelset is open: File > New chooses one.")
        : QStringLiteral("Export Level appends to %1").arg(QDir::toNativeSeparators(m_writer.path()));
    m_levelNumber->setToolTip(tip);
    m_exportButton->setToolTip(tip);
}

bool EditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
        || event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
    auto *view = qobject_cast<PictureBox *>(watched);
    if (!mouse || !view || std::find(m_cellViews.begin(), m_cellViews.end(), view) == m_cellViews.end())
        return QMainWindow::eventFilter(watched, event);

    const auto *press = static_cast<QMouseEvent *>(event);
    const QPoint onCanvas = view->mapTo(m_canvas, press->position().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!m_stroke && (press->button() == Qt::LeftButton || press->button() == Qt::RightButton))
            beginStroke(onCanvas, press->button());
        break;
    case QEvent::MouseMove:
        if (m_stroke)
            continueStroke(onCanvas);
        break;
    default:
        if (m_stroke && press->buttons() == Qt::NoButton)
            endStroke();
        break;
    }
    return true;
}

// The left button paints the selected kind, the right one Blank.
void EditorWindow::beginStroke(QPoint onCanvas, Qt::MouseButton button)
{
    const TileKind kind = button == Qt::RightButton ? TileKind::Blank : m_palette.selectedKind();
    m_stroke = std::make_unique<PaintStroke>(m_grid, kind, twipsFromPixels(onCanvas.x()),
                                             twipsFromPixels(onCanvas.y()));
    showCells();
}

void EditorWindow::continueStroke(QPoint onCanvas)
{
    m_stroke->moveTo(twipsFromPixels(onCanvas.x()), twipsFromPixels(onCanvas.y()));
    showCells();
}

void EditorWindow::endStroke()
{
    const std::unique_ptr<PaintStroke> stroke = std::move(m_stroke);
    recordEdit(stroke->before(), QStringLiteral("Paint"));
}

void EditorWindow::exitProgram()
{
    m_writer.closeLevelset();
    m_desktop.endProgram();
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    // However the window goes (Exit, a window manager, the session ending), the levelset is closed first.
    m_writer.closeLevelset();
    event->accept();
}

void EditorWindow::showCells()
{
    const std::vector<TileCell> &cells = m_grid.cells();
    // A view for each cell the grid has made, cell 0 first; each new view is
    // stacked above the ones made before it.
    while (m_cellViews.size() < cells.size()) {
        const int index = cells[m_cellViews.size()].index;
        auto *view = new PictureBox(m_canvas);
        view->setObjectName(QStringLiteral("Picture1"));
        view->setProperty("index", index);
        view->installEventFilter(this);
        m_cellViews.push_back(view);
    }
    for (std::size_t at = 0; at < cells.size(); ++at) {
        PictureBox *view = m_cellViews[at];
        view->setGeometry(cellRect(cells[at].place));
        view->setImage(cells[at].image);
        view->setVisible(cells[at].visible);
    }
}
