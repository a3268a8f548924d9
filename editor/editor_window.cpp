#include "editor_window.h"

#include "classic_fonts.h"
#include "desktop_services.h"
#include "picture_box.h"
#include "twips.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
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
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(pixelsFromTwips(1155), pixelsFromTwips(1905));

    startLevelset(HeaderKind::StartUp);
}

void EditorWindow::buildControls()
{
    registerFontSubstitutes();

    m_canvas = new QWidget(this);
    m_canvas->setFixedSize(pixelsFromTwips(9570), pixelsFromTwips(6465));
    setCentralWidget(m_canvas);

    auto *title = new QLabel(windowCaption, m_canvas);
    title->setObjectName(QStringLiteral("Title"));
    title->setGeometry(rectFromTwips(0, 0, 9855, 975));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setFont(labelFont(QStringLiteral("Century Gothic"), 36, true));
    title->setAutoFillBackground(true);
    title->setBackgroundRole(QPalette::Button);
    title->setForegroundRole(QPalette::ButtonText);

    auto *rightBackground = new QLabel(m_canvas);
    rightBackground->setObjectName(QStringLiteral("RightBG"));
    rightBackground->setGeometry(rectFromTwips(7560, 960, 2055, 5535));
    rightBackground->setAutoFillBackground(true);
    QPalette darkBlue = rightBackground->palette();
    darkBlue.setColor(QPalette::Window, QColor(0, 0, 192));
    rightBackground->setPalette(darkBlue);

    buildPalette(m_canvas);

    auto *exportButton = new QPushButton(QStringLiteral("Export Level"), m_canvas);
    exportButton->setObjectName(QStringLiteral("Command1"));
    exportButton->setGeometry(rectFromTwips(7680, 5880, 1335, 300));
    exportButton->setAutoDefault(false);
    connect(exportButton, &QPushButton::clicked, this, &EditorWindow::exportLevel);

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

    auto *kinds = new QButtonGroup(this);
    kinds->setExclusive(true);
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
        kinds->addButton(button, static_cast<int>(entry.kind));
        if (entry.kind == m_palette.selectedKind())
            button->setChecked(true);
    }
    connect(kinds, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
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

    // Ctrl+X ends the program here; this window has nothing to cut.
    QAction *exit = file->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("mnuexit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(exit, &QAction::triggered, this, &EditorWindow::exitProgram);
}

void EditorWindow::startLevelset(HeaderKind header)
{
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
    m_desktop.beep();
}

void EditorWindow::paintCell(int index)
{
    m_grid.paintCell(index);
    showCells();
}

void EditorWindow::clearLevel()
{
    m_grid.clearGrid();
    showCells();
}

void EditorWindow::exportLevel()
{
    if (!m_writer.writeLevel(m_grid)) {
        m_desktop.showMessage(QStringLiteral("The level was not exported. %1\nFile > New chooses a levelset.")
                                  .arg(m_writer.errorString()));
        return;
    }
    m_desktop.showMessage(QStringLiteral("Level Exported Succesfully!"));
    m_levelNumber->setText(QString::number(m_levelNumber->text().toULongLong() + 1));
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
        connect(view, &PictureBox::clicked, this, [this, index] { paintCell(index); });
        m_cellViews.push_back(view);
    }
    for (std::size_t at = 0; at < cells.size(); ++at) {
        PictureBox *view = m_cellViews[at];
        view->setGeometry(cellRect(cells[at].place));
        view->setImage(cells[at].image);
        view->setVisible(cells[at].visible);
    }
}
