#include "window/editor_window.h"

#include "editing/narration.h"

#include "desktop_services.h"
#include "window/editor_accessibility.h"
#include "window/editor_form.h"
#include "window/focus_mark.h"
#include "window/grid_view.h"
#include "window/level_counter_label.h"
#include "picture/level_picture.h"
#include "picture/sheet_pages.h"
#include "levelset/levelset_index.h"
#include "model/level_counts.h"
#include "window/palette_view.h"
#include "window/rewrite_box.h"
#include "screen_fit.h"
#include "twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>

#include <limits>

namespace {

const QString windowCaption = QStringLiteral("Quarnix Level Editor v1.0");
const QString levelsetFilter = QStringLiteral("z80 Files (*.z80)|*.z80|All Files (*)|*");

// A new file's name typed without an extension gets the one the dialog's
// filter names; a name with one, a file that exists and the cancelled
// dialog's pattern stay as they are.
QString withLevelsetExtension(const QString &path)
{
    const QFileInfo chosen(path);
    const QString name = chosen.fileName();
    if (name.isEmpty() || name.contains(u'.') || name.contains(u'*') || name.contains(u'?') || chosen.exists())
        return path;
    return path + QStringLiteral(".z80");
}

} // namespace

// Chooses a levelset file, the open one first, and reads it with `read`,
// which is told the progress of a box that shows while the reading lasts
// and can cancel it. Nothing when the user cancelled either.
template <class Read>
auto EditorWindow::readChosenLevelset(const QString &dialogTitle, const QString &title, Read read)
    -> std::optional<decltype(read(QString(), ReadProgress()))>
{
    const QString path = m_desktop.chooseFileToRead(levelsetFilter, dialogTitle, m_document.levelset().path());
    if (path.isEmpty())
        return std::nullopt;
    std::unique_ptr<ProgressReport> progress = m_desktop.showProgress(
        title, QStringLiteral("Reading the levels of %1...").arg(QFileInfo(path).fileName()), QFileInfo(path).size());
    auto result = read(path, [&progress](qint64 done, qint64) { return progress->advance(done); });
    progress.reset();
    if (result.cancelled)
        return std::nullopt;
    return result;
}

EditorWindow::EditorWindow(DesktopServices &desktop, const QString &levelsetPath, const QString &dataFolder,
                           QWidget *parent)
    : QMainWindow(parent)
    , m_desktop(desktop)
    , m_dataFolder(dataFolder)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(windowCaption);
    // A caption and nothing else: no system menu, no minimise, maximise or close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    buildControls();
    buildMenu();
    buildTileKeys();
    buildStatusLine();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    const QRect wanted(m_desktop.windowPlace(QPoint(pixelsFromTwips(1155), pixelsFromTwips(1905))), size());
    const QRect place = ScreenFit::fitted(wanted, ScreenFit::frameOf(*this), ScreenFit::availableAt(wanted));
    if (place.size() != wanted.size())
        scrollTheForm(place.size());
    setGeometry(place);

    connect(&m_document, &EditorDocument::statusChanged, this, &EditorWindow::showLevelset);
    connect(&m_document, &EditorDocument::levelCounterChanged, m_levelNumber, &LevelCounterLabel::setCounter);
    connect(&m_document, &EditorDocument::levelExported, this,
            [this] { m_desktop.showMessage(QStringLiteral("Level Exported Succesfully!")); });
    // Every choice and change is told to a screen reader, once it is made.
    connect(&m_document, &EditorDocument::told, this, [this](const QString &sentence) { m_desktop.announce(sentence); });
    // The conflicts a merge left are said once, on the status line too; each step is told.
    connect(&m_conflicts, &ConflictSettling::told, this, [this](const QString &sentence) {
        m_desktop.announce(sentence);
        statusBar()->showMessage(sentence);
    });
    connect(&m_document, &EditorDocument::continueEnded, this, [this](bool continued) {
        if (continued)
            m_conflicts.load(m_document.levelset().path());
        if (!continued)
            m_desktop.showMessage(m_document.errorString());
    });

    if (!dataFolder.isEmpty())
        m_document.useDrafts(dataFolder + QStringLiteral("/drafts"));
    startUp(levelsetPath);
    // Offered without a question: the status line names it, Edit > Restore Draft takes it.
    m_document.offerLeftOverDraft();
}

// The views go before the document they show: a focus lost as the window
// closes must not reach a document that is gone.
EditorWindow::~EditorWindow()
{
    delete takeCentralWidget();
}

void EditorWindow::buildControls()
{
    m_canvas = new QWidget(this);
    m_canvas->setFixedSize(pixelsFromTwips(9570), pixelsFromTwips(6465));
    // The classic desktop's window-background colour is the one behind text
    // in fields and lists: Qt's Base role, not the dialog grey of Window.
    m_canvas->setAutoFillBackground(true);
    m_canvas->setBackgroundRole(QPalette::Base);
    setCentralWidget(m_canvas);
    installEditorAccessibility();
    markForm(m_canvas);

    const EditorForm form = EditorForm::build(m_canvas, m_palette);
    m_exportButton = form.exportButton;
    m_levelNumber = form.levelNumber;
    m_totalLevels = form.totalLevels;
    connect(m_exportButton, &QPushButton::clicked, this, &EditorWindow::exportLevel);
    connect(form.clearButton, &QPushButton::clicked, &m_document, &EditorDocument::clearLevel);
    new PaletteView(m_document, m_palette, m_canvas);
    m_gridView = new GridView(m_document, m_palette, m_canvas);
    QList<QWidget *> onThePanel{m_exportButton};
    for (QRadioButton *option : m_canvas->findChildren<QRadioButton *>())
        onThePanel << option;
    new FocusMark(m_canvas, onThePanel);
}

// At 200 % or on a small screen the form is larger than the screen: it
// scrolls inside a window the screen holds, its controls in their places.
void EditorWindow::scrollTheForm(QSize room)
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("formscroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(takeCentralWidget());
    setCentralWidget(scroll);
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setFixedSize(room);
}

// Under the window's own area, which keeps its size and its controls' places.
void EditorWindow::buildStatusLine()
{
    auto *tool = new QLabel(this);
    tool->setObjectName(QStringLiteral("toolstatus"));
    const auto showTool = [this, tool] { tool->setText(m_document.toolText()); };
    showTool();
    connect(&m_document, &EditorDocument::toolChanged, tool, showTool);
    statusBar()->addPermanentWidget(tool);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("levelsetstatus"));
    // A long message takes a second line rather than losing its end.
    m_status->setWordWrap(true);
    statusBar()->addWidget(m_status, 1);
    statusBar()->setSizeGripEnabled(false);
    // Counts shown of a grid that changed since would mislead.
    connect(&m_document, &EditorDocument::gridChanged, statusBar(), &QStatusBar::clearMessage);
}

// Without a levelset path: the number of levels, then the file, as always.
// With one: that levelset is continued (counted while the window is up), or
// started there when it does not exist or is empty. Either way the start-up
// ends with its one beep.
void EditorWindow::startUp(const QString &levelsetPath)
{
    const QFileInfo levelset(levelsetPath);
    if (!levelsetPath.isEmpty() && levelset.exists() && !(levelset.isFile() && levelset.size() == 0)) {
        if (!m_document.continueLevelset(levelsetPath))
            m_desktop.showMessage(m_document.errorString());
        showLevelset();
        m_desktop.beep();
        return;
    }
    startLevelset(HeaderKind::StartUp, levelsetPath);
}

// The start-up and File > New: the number of levels, then the file unless it
// is known already. Success and failure alike end in one beep and no message.
void EditorWindow::startLevelset(HeaderKind header, const QString &knownPath)
{
    const QString count = m_desktop.askText(QStringLiteral("Number of Levels"), windowCaption);
    const QString path = !knownPath.isEmpty()
        ? knownPath
        : withLevelsetExtension(m_desktop.chooseSaveFile(QStringLiteral("z80 Files (*.z80)"), 1, QStringLiteral("*.z80"),
                                                         QStringLiteral("Export Levelset.")));
    m_document.startLevelset(header, count, path);
    if (header == HeaderKind::StartUp)
        m_totalLevels->setText(m_document.startUpCount());
    m_desktop.beep();
}

void EditorWindow::continueLevelset()
{
    const QString path = m_desktop.chooseFileToRead(levelsetFilter, QStringLiteral("Continue Levelset"));
    if (path.isEmpty())
        return;
    if (!m_document.continueLevelset(path))
        m_desktop.showMessage(m_document.errorString());
}

void EditorWindow::exportLevel()
{
    if (!m_document.exportLevel())
        m_desktop.showMessage(QStringLiteral("The level was not exported. %1\nFile > Continue Levelset... goes on "
                                             "with a levelset; File > New starts one.")
                                  .arg(m_document.errorString()));
}

// Shows every level of a levelset as a picture and puts the one chosen into
// the grid, or takes the part dragged across on a picture as the stamp. The file is only read; Export Level still appends to the open levelset.
// The file is read once to find where its levels begin (with a progress
// box that can cancel it, when that lasts), and each picture is read when
// it comes into view.
void EditorWindow::openLevel()
{
    if (const std::optional<QString> problem = m_document.levelCannotBeOpened()) {
        m_desktop.showMessage(*problem);
        return;
    }
    // Fixing a level of the open levelset is the usual case: it is chosen first.
    QString path;
    std::optional<LevelsetIndex::Built> built = readChosenLevelset(
        QStringLiteral("Open Levelset"), QStringLiteral("Open Level"), [&path](const QString &chosen, const ReadProgress &progress) {
            path = chosen;
            return LevelsetIndex::build(chosen, progress);
        });
    if (!built)
        return;
    const LevelsetIndex &index = built->index;
    if (const std::optional<QString> why = built->whyNoLevel(path)) {
        m_desktop.showMessage(QStringLiteral("No level was opened. %1").arg(*why));
        return;
    }
    const int count = static_cast<int>(std::min<qint64>(index.levels(), std::numeric_limits<int>::max()));
    const DesktopServices::PictureTexts texts{
        [&index](int number) { return LevelPicture::caption(number, index.levelsets(), index.levelsetOf(number)); },
        [&index](int number) { return LevelPicture::tip(number, index.read(number)); },
        QStringLiteral("Type a level's number, or move to its picture with the arrow keys; Enter opens it. "
                       "Drag across a picture to take those cells as a stamp for the Stamp tool."),
        QStringLiteral("level"),
        QStringLiteral("Levels"),
    };
    const std::optional<DesktopServices::PictureChoice> choice = m_desktop.choosePicture(
        QStringLiteral("Open Level"), QStringLiteral("Level number (1 to %1)").arg(count), count,
        [&index](int number) { return LevelPicture::draw(index.read(number)); }, texts);
    if (!choice)
        return;
    const LevelsetReader::Level level = index.read(choice->number);
    if (!level.error.isEmpty()) {
        m_desktop.showMessage(QStringLiteral("No level was opened. %1").arg(level.error));
        return;
    }
    // A part marked on the picture becomes the stamp; the grid stays as it is.
    if (choice->marked) {
        m_document.takeStamp(level.tiles, LevelPicture::cellsIn(*choice->marked));
        return;
    }
    m_document.openLevel(path, choice->number, level.tiles);
}

// Every level of a levelset on printed pages, with the legend and each
// level's counts: to a printer, or to a PDF file. The file is only read.
void EditorWindow::printSheet()
{
    QString path;
    const std::optional<LevelsetIndex::Built> built = readChosenLevelset(
        QStringLiteral("Print Sheet"), QStringLiteral("Print Sheet"), [&path](const QString &chosen, const ReadProgress &progress) {
            path = chosen;
            return LevelsetIndex::build(chosen, progress);
        });
    if (!built)
        return;
    if (const std::optional<QString> why = built->whyNoLevel(path)) {
        m_desktop.showMessage(QStringLiteral("Nothing was printed. %1").arg(*why));
        return;
    }
    const SheetPages::Source source = SheetPages::sourceOf(path, built->index);
    SheetPages::Drawing drawing;
    const DesktopServices::Printed printed = m_desktop.printPages(source.title, [&](QPagedPaintDevice &device) {
        // Thousands of pages take a while: their progress is shown, and Cancel ends the drawing.
        std::unique_ptr<ProgressReport> progress;
        drawing = SheetPages::draw(device, source, [&](qint64 page, qint64 pages) {
            if (!progress)
                progress = m_desktop.showProgress(QStringLiteral("Print Sheet"),
                                                  QStringLiteral("Drawing the pages of %1...").arg(source.title), pages);
            return progress->advance(page);
        });
        switch (drawing.outcome) {
        case SheetPages::Drawing::Outcome::Done: return DesktopServices::Printed::Done;
        case SheetPages::Drawing::Outcome::Cancelled: return DesktopServices::Printed::Cancelled;
        case SheetPages::Drawing::Outcome::Failed: break;
        }
        return DesktopServices::Printed::Failed;
    });
    if (printed == DesktopServices::Printed::Failed)
        m_desktop.showMessage(drawing.problem.isEmpty()
                                  ? QStringLiteral("The sheet of %1 could not be printed.").arg(path)
                                  : QStringLiteral("Nothing was printed. %1").arg(drawing.problem),
                              MessageIcon::Warning);
}

// The levels of a levelset file, with commands that fix them, in a box
// beside the window; the file is written only when the box saves it.
void EditorWindow::rewriteLevelset()
{
    if (m_rewriteBox) {
        m_rewriteBox->raise();
        m_rewriteBox->activateWindow();
        return;
    }
    std::optional<LevelsetRewrite::Opened> opened = readChosenLevelset(QStringLiteral("Rewrite Levelset"), QStringLiteral("Rewrite Levelset"), &LevelsetRewrite::open);
    if (!opened)
        return;
    if (!opened->rewrite) {
        m_desktop.showMessage(opened->error, MessageIcon::Warning);
        return;
    }
    m_rewriteBox = new RewriteBox(std::move(opened->rewrite), m_desktop, [this] { return m_document.grid().tiles(); },
                                  LevelsetRewrite::backupRecordIn(m_dataFolder), this);
    m_rewriteBox->dropSettledNotes([this](const QString &path, qint64 number, const TileGrid::Tiles &tiles) {
        return m_conflicts.settledNotes(path, number, tiles);
    });
    connect(m_rewriteBox, &RewriteBox::saved, &m_document, &EditorDocument::levelsetRewritten);
    // The conflicts left are read again from what was saved.
    connect(m_rewriteBox, &RewriteBox::saved, this, [this](const QString &path) {
        if (m_conflicts.isOf(path))
            m_conflicts.load(path);
    });
    // A level exported while the box is open is not lost by its Save.
    connect(&m_document, &EditorDocument::levelExported, m_rewriteBox,
            [this] { m_rewriteBox->levelsetAppended(m_document.levelset().path()); });
    m_rewriteBox->showBesideParent();
}

void EditorWindow::showLevelset()
{
    const QString tip = m_document.levelset().path().isEmpty()
        ? QStringLiteral("No levelset is open: File > Continue Levelset... goes on with one; File > New starts one.")
        : QStringLiteral("Export Level appends to %1").arg(m_document.statusTip());
    m_levelNumber->setToolTip(tip);
    m_exportButton->setToolTip(tip);
    m_status->setText(fittedStatus());
    m_status->setToolTip(m_document.statusTip());
    m_restoreDraft->setEnabled(m_document.hasOfferedDraft());
}

// The grid's counts of each kind, on the status line over what Export will
// do, until the grid changes; a screen reader hears the status line change.
void EditorWindow::showLevelStatistics()
{
    const std::optional<TileGrid::Tiles> tiles = m_document.grid().tiles();
    statusBar()->showMessage(tiles ? QStringLiteral("In the grid: %1").arg(LevelCounts::summary(*tiles))
                                   : *m_document.levelCannotBeOpened());
    m_desktop.announce(tiles ? Narration::counts(*tiles) : *m_document.levelCannotBeOpened());
}

void EditorWindow::readLine(QString (*phrase)(const TileGrid::Tiles &tiles, int line), int line)
{
    const std::optional<TileGrid::Tiles> tiles = m_document.grid().tiles();
    m_desktop.announce(tiles ? phrase(*tiles, line) : *m_document.levelCannotBeOpened());
}

// The status line keeps its point: a long levelset name gives way in its
// middle (the whole path is in the tip), so that what Export will do is
// always read whole on one line.
QString EditorWindow::fittedStatus() const
{
    const QString text = m_document.statusText();
    const QString name = QFileInfo(m_document.levelset().path()).fileName();
    QStringList lines = text.split(u'\n');
    QString &line = lines.last();
    const QFontMetrics metrics = m_status->fontMetrics();
    const int room = m_canvas->width() - statusBar()->findChild<QLabel *>(QStringLiteral("toolstatus"))->sizeHint().width() - 24;
    const qsizetype at = name.isEmpty() ? -1 : line.indexOf(name);
    if (at < 0 || metrics.horizontalAdvance(line) <= room)
        return text;
    const int rest = metrics.horizontalAdvance(line) - metrics.horizontalAdvance(name);
    line.replace(at, name.size(), metrics.elidedText(name, Qt::ElideMiddle, std::max(room - rest, metrics.averageCharWidth() * 8)));
    return lines.join(u'\n');
}

bool EditorWindow::event(QEvent *event)
{
    // Coming back to the window, the levelset may have grown in another.
    if (event->type() == QEvent::WindowActivate) {
        m_document.refreshFromFile();
        // The start-up's levelset is told once there is a window to tell it in.
        if (!m_activatedBefore)
            m_document.tellLevelset();
        m_activatedBefore = true;
    }
    return QMainWindow::event(event);
}

// Commands in the Rewrite box not saved are asked about once, before anything is closed.
void EditorWindow::exitProgram()
{
    if (m_rewriteBox && !m_rewriteBox->mayClose())
        return;
    m_document.closeLevelset();
    m_desktop.endProgram();
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (m_rewriteBox && !m_rewriteBox->mayClose()) {
        event->ignore();
        return;
    }
    m_desktop.rememberWindowPlace(geometry().topLeft());
    // However the window goes (Exit, a window manager, the session ending), the levelset is closed first.
    m_document.closeLevelset();
    event->accept();
}
