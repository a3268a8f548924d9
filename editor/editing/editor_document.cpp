#include "editing/editor_document.h"

#include "editing/cell_layout.h"
#include "editing/grid_edit.h"
#include "editing/narration.h"
#include "levelset/levelset_reader.h"
#include "levelset/record_text.h"
#include "model/level_letters.h"
#include "model/level_shapes.h"

#include <QFileInfo>

#include <algorithm>

EditorDocument::EditorDocument(QObject *parent)
    : QObject(parent)
{
    connect(&m_open, &OpenLevelset::statusChanged, this, &EditorDocument::statusChanged);
    connect(&m_open, &OpenLevelset::levelCounterChanged, this, &EditorDocument::levelCounterChanged);
    connect(&m_open, &OpenLevelset::levelExported, this, &EditorDocument::levelWritten);
    connect(&m_open, &OpenLevelset::continueEnded, this, [this](bool continued, bool readAgain) {
        levelsetContinued(continued, readAgain);
        emit continueEnded(continued);
    });
    connect(&m_open, &OpenLevelset::countingEnded, this, &EditorDocument::countingEnded);
}

EditorDocument::~EditorDocument() = default;

void EditorDocument::selectKind(TileKind kind)
{
    // Told even when it was chosen already: the key pressed is answered.
    emit told(Narration::kindChosen(kind));
    if (kind == m_selectedKind)
        return;
    m_selectedKind = kind;
    emit selectedKindChanged(kind);
}

bool EditorDocument::startLevelset(HeaderKind kind, const QString &countText, const QString &path)
{
    settleStroke();
    m_error.clear();
    if (kind == HeaderKind::StartUp)
        m_startUpCount = countText;
    startAfresh();
    if (!m_open.start(kind, countText, path)) {
        m_error = m_open.errorString();
        emit gridChanged();
        // The status line says why no levelset is open; a reader hears it too.
        emit statusChanged();
        tellLevelset();
        return false;
    }
    m_grid.buildGrid();
    // A level painted for the levelset before is not lost with the grid:
    // its draft is offered again.
    if (kind == HeaderKind::FileNew)
        m_drafts.setAsideAndOffer();
    m_drafts.forgetSaved();
    emit gridChanged();
    emit statusChanged();
    tellLevelset();
    return true;
}

// Which level Export appends next, and what the header declares.
void EditorDocument::tellLevelset()
{
    emit told(Narration::levelset(levelsetStatusText()));
}

bool EditorDocument::continueLevelset(const QString &path)
{
    m_error.clear();
    if (!m_open.continueFrom(path))
        return fail(m_open.errorString());
    return true;
}

void EditorDocument::levelsetRewritten(const QString &path)
{
    m_open.rewritten(path);
}

// Another levelset is the open one now: the history starts again, and an
// unbuilt grid is built for the levels to come; the level being painted stays.
void EditorDocument::levelsetContinued(bool continued, bool readAgain)
{
    if (!continued) {
        m_error = m_open.errorString();
        return;
    }
    if (!readAgain)
        startAfresh();
    if (!m_grid.isBuilt()) {
        m_grid.buildGrid();
        emit gridChanged();
    }
    tellLevelset();
}

bool EditorDocument::exportLevel()
{
    settleStroke();
    m_error.clear();
    if (const std::optional<QString> problem = m_open.cannotAppend())
        return fail(*problem);
    const std::optional<TileGrid::Tiles> tiles = m_grid.tiles();
    if (!tiles)
        return fail(QStringLiteral("The level grid has not been built."));
    if (!m_open.append(*tiles))
        return fail(m_open.errorString());
    tellLevelset();
    return true;
}

// Written: what the grid holds is no draft any more.
void EditorDocument::levelWritten()
{
    m_drafts.saved(m_grid.tiles());
    keepDraft();
    m_drafts.workedOn();
    emit levelExported();
}

void EditorDocument::refreshFromFile()
{
    m_open.refresh();
}

void EditorDocument::closeLevelset()
{
    m_open.close();
}

void EditorDocument::undo()
{
    settleStroke();
    if (!m_history.canUndo()) {
        emit told(Narration::nothingToUndo());
        return;
    }
    const QString step = m_history.undoText();
    m_history.undo();
    emit told(Narration::undone(step));
}

void EditorDocument::redo()
{
    settleStroke();
    if (!m_history.canRedo()) {
        emit told(Narration::nothingToRedo());
        return;
    }
    const QString step = m_history.redoText();
    m_history.redo();
    emit told(Narration::redone(step));
}

// A draft on offer, and a draft that cannot be written, stand on a line of their own above.
QString EditorDocument::statusText() const
{
    const QStringList above = m_drafts.notes(m_grid.isBuilt());
    const QString status = levelsetStatusText();
    return above.isEmpty() ? status : above.join(u' ') + u'\n' + status;
}

QString EditorDocument::levelsetStatusText() const
{
    const bool openedLevelInGrid = m_openedLevel && m_grid.tiles() == m_openedLevel->tiles;
    return m_open.statusText(openedLevelInGrid ? QStringLiteral("level %1 of %2 in the grid")
                                                     .arg(QString::number(m_openedLevel->number),
                                                          QFileInfo(m_openedLevel->path).fileName())
                                               : QString());
}

QString EditorDocument::statusTip() const
{
    return m_open.statusTip();
}

void EditorDocument::recordEdit(const TileGrid::Contents &before, const QString &text, const QString &sentence)
{
    const QString change = sentence.isEmpty() ? Narration::edited(text, before, m_grid.contents()) : sentence;
    if (m_grid.contents() != before)
        // Pushing redoes the step, which tells the views of the change.
        m_history.push(new GridEdit(m_grid, before, text, [this] { gridEdited(); }));
    else
        emit gridChanged();
    emit told(change);
}

// A step done, undone or redone.
void EditorDocument::gridEdited()
{
    m_drafts.workedOn();
    keepDraft();
    emit gridChanged();
    emit statusChanged();
}

void EditorDocument::useDrafts(const QString &folder)
{
    m_drafts.useFolder(folder);
}

void EditorDocument::keepDraft()
{
    m_drafts.keep(m_grid.tiles(), m_open.path().isEmpty() ? QString() : QFileInfo(m_open.path()).absoluteFilePath());
}

bool EditorDocument::offerLeftOverDraft()
{
    const bool offered = m_drafts.offerLeftOver();
    emit statusChanged();
    return offered;
}

// A levelset chosen anew: the history starts again.
void EditorDocument::startAfresh()
{
    m_history.clear();
    m_openedLevel.reset();
}

bool EditorDocument::fail(const QString &error)
{
    m_error = error;
    return false;
}

// The stroke of a tool: begun by the pointer or by the keyboard's cursor,
// shown while under way, recorded as one step.

void EditorDocument::selectTool(Tool tool)
{
    if (tool != m_tool) {
        cancelStroke();
        m_tool = tool;
        emit toolChanged(tool);
    }
    emit told(Narration::toolChosen(m_tool, m_stamp));
}

QString EditorDocument::toolText() const
{
    const ToolFacts &facts = factsOf(m_tool);
    QString name = QString::fromLatin1(facts.name).remove(u'&');
    if (m_tool == Tool::Stamp && m_stamp)
        name += QStringLiteral(" %1 x %2").arg(m_stamp->columns()).arg(m_stamp->rows());
    return QStringLiteral("%1 (%2)").arg(name, QChar::fromLatin1(facts.key));
}

void EditorDocument::takeStamp(const TileGrid::Tiles &tiles, const QRect &cells)
{
    settleStroke();
    m_stamp = LevelStamp::taken(tiles, cells.top(), cells.left(), cells.bottom(), cells.right());
    m_tool = Tool::Stamp;
    emit toolChanged(m_tool);
    emit told(Narration::stampTaken(*m_stamp));
}

std::optional<QRect> EditorDocument::markedCells() const
{
    return m_stroke ? m_stroke->markedCells() : std::nullopt;
}

void EditorDocument::beginStroke(int left, int top, bool erase, bool everywhere)
{
    if (isPainting())
        return;
    const TileKind kind = erase ? TileKind::Blank : m_selectedKind;
    // Before the grid is built only cell 0 exists, and only the brush paints it.
    if (!m_grid.isBuilt()) {
        const TileGrid::Contents before = m_grid.contents();
        if (const std::optional<int> index = CellLayout::indexAt(m_grid, left, top); index && m_grid.paintCell(*index, kind))
            recordEdit(before, QString::fromLatin1(factsOf(Tool::Brush).step));
        return;
    }
    const std::optional<int> index = CellLayout::indexAt(m_grid, left, top);
    if (!index && m_tool != Tool::Brush)
        return;
    const auto [row, column] = index ? *TileGrid::rowAndColumn(*index) : std::pair(0, 0);
    beginToolStroke({.left = left,
                     .top = top,
                     .row = row,
                     .column = column,
                     .kind = kind,
                     .everywhere = everywhere,
                     .byKeyboard = false,
                     .secondButton = erase,
                     .stamp = m_stamp ? &*m_stamp : nullptr});
}

// A stroke done as soon as it is begun is recorded at once; any other shows
// its cells until it ends.
void EditorDocument::beginToolStroke(const StrokeStart &start)
{
    m_stroke = factsOf(m_tool).begin(m_grid, start);
    if (m_stroke->isComplete()) {
        finishStroke();
        return;
    }
    emit gridChanged();
    if (m_stroke->byKeyboard())
        emit told(Narration::cornerMarked(m_tool, m_stroke->markedCells().has_value(), QPoint(start.column, start.row)));
}

void EditorDocument::finishStroke()
{
    const std::unique_ptr<ToolStroke> stroke = std::move(m_stroke);
    if (std::optional<LevelStamp> taken = stroke->takenStamp(m_grid)) {
        m_stamp = std::move(taken);
        emit toolChanged(m_tool);
        emit told(Narration::stampTaken(*m_stamp));
    }
    if (const std::optional<TileGrid::Tiles> tiles = stroke->finish(m_grid))
        applyShape(*tiles, QString::fromLatin1(factsOf(m_tool).step));
    else
        emit gridChanged();
}

void EditorDocument::continueStroke(int left, int top)
{
    if (!m_stroke || m_stroke->byKeyboard())
        return;
    m_stroke->moveTo(left, top);
    emit gridChanged();
}

void EditorDocument::endStroke()
{
    if (m_stroke && !m_stroke->byKeyboard())
        finishStroke();
}

// A command on the whole level, given with a stroke under way, comes after
// it: a drag is recorded as far as it went, so that Undo walks back through
// the states seen; a rectangle waiting for its second key has painted nothing.
void EditorDocument::settleStroke()
{
    if (m_stroke && m_stroke->byKeyboard())
        cancelStroke();
    else
        endStroke();
}

void EditorDocument::cancelStroke()
{
    if (!m_stroke)
        return;
    const bool waited = m_stroke->byKeyboard();
    const bool taking = m_stroke->markedCells().has_value();
    m_stroke.reset();
    emit gridChanged();
    // Only the keyboard's stroke waits for a key; a drag is the pointer's to tell.
    if (waited)
        emit told(Narration::cancelled(m_tool, taking));
}

std::optional<TileKind> EditorDocument::shownKindAt(int row, int column) const
{
    if (m_stroke)
        if (const std::optional<TileKind> kind = m_stroke->shownKindAt(row, column))
            return kind;
    return m_grid.kindAt(row, column);
}

void EditorDocument::moveCursor(int rows, int columns)
{
    const QPoint moved(std::clamp(m_cursor.x() + columns, 0, TileGrid::columns - 1),
                       std::clamp(m_cursor.y() + rows, 0, TileGrid::rows - 1));
    if (moved == m_cursor) {
        // A move against the grid's side would say nothing: it says where the cursor stopped.
        if (rows != 0 || columns != 0)
            emit told(QStringLiteral("Edge."));
        return;
    }
    m_cursor = moved;
    // A stroke begun by the keyboard follows the cursor to its second corner.
    if (m_stroke && m_stroke->byKeyboard()) {
        m_stroke->moveToCell(moved.y(), moved.x());
        emit gridChanged();
    }
    emit cursorChanged(moved);
}

void EditorDocument::placeCursor(QPoint cell)
{
    moveCursor(cell.y() - m_cursor.y(), cell.x() - m_cursor.x());
}

bool EditorDocument::paintCell(QPoint cell, TileKind kind, const QString &text, const QString &sentence)
{
    settleStroke();
    m_error.clear();
    std::optional<TileGrid::Tiles> tiles = m_grid.tiles();
    if (!tiles)
        return fail(*levelCannotBeOpened());
    (*tiles)[static_cast<std::size_t>(cell.y())][static_cast<std::size_t>(cell.x())] = kind;
    const TileGrid::Contents before = m_grid.contents();
    if (!m_grid.load(*tiles))
        return fail(*levelCannotBeOpened());
    recordEdit(before, text, sentence);
    return true;
}

void EditorDocument::useToolAtCursor(bool erase, bool everywhere)
{
    if (m_stroke && m_stroke->byKeyboard()) {
        finishStroke();
        return;
    }
    if (!m_grid.isBuilt() || isPainting())
        return;
    beginToolStroke({.left = 0,
                     .top = 0,
                     .row = m_cursor.y(),
                     .column = m_cursor.x(),
                     .kind = erase ? TileKind::Blank : m_selectedKind,
                     .everywhere = everywhere,
                     .byKeyboard = true,
                     .secondButton = erase,
                     .stamp = m_stamp ? &*m_stamp : nullptr});
}

// The commands on the whole level: each settles a stroke under way and is
// one step that can be undone.

void EditorDocument::clearLevel()
{
    settleStroke();
    const TileGrid::Contents before = m_grid.contents();
    m_grid.clearGrid();
    recordEdit(before, QStringLiteral("Clear Level"));
}

// New tiles for the whole grid as one step; none when nothing changes.
void EditorDocument::applyShape(const TileGrid::Tiles &tiles, const QString &text)
{
    const TileGrid::Contents before = m_grid.contents();
    if (!m_grid.load(tiles))
        return;
    recordEdit(before, text);
}

// The stamp turned, when the Stamp tool is chosen and has one; the level is left as it is.
bool EditorDocument::turnStamp(LevelStamp (LevelStamp::*turned)() const, const QString &step)
{
    if (m_tool != Tool::Stamp || !m_stamp)
        return false;
    m_stamp = ((*m_stamp).*turned)();
    emit toolChanged(m_tool);
    emit told(Narration::stampTurned(step, *m_stamp));
    return true;
}

void EditorDocument::mirrorLeftRight()
{
    settleStroke();
    if (turnStamp(&LevelStamp::mirroredLeftRight, QStringLiteral("Mirror Left-Right")))
        return;
    if (const std::optional<TileGrid::Tiles> tiles = m_grid.tiles())
        applyShape(LevelShapes::mirroredLeftRight(*tiles), QStringLiteral("Mirror Left-Right"));
}

void EditorDocument::mirrorTopBottom()
{
    settleStroke();
    if (turnStamp(&LevelStamp::mirroredTopBottom, QStringLiteral("Mirror Top-Bottom")))
        return;
    if (const std::optional<TileGrid::Tiles> tiles = m_grid.tiles())
        applyShape(LevelShapes::mirroredTopBottom(*tiles), QStringLiteral("Mirror Top-Bottom"));
}

void EditorDocument::rotateHalfATurn()
{
    settleStroke();
    if (turnStamp(&LevelStamp::rotatedHalfATurn, QStringLiteral("Rotate Half a Turn")))
        return;
    if (const std::optional<TileGrid::Tiles> tiles = m_grid.tiles())
        applyShape(LevelShapes::rotatedHalfATurn(*tiles), QStringLiteral("Rotate Half a Turn"));
}

void EditorDocument::shift(int rows, int columns)
{
    settleStroke();
    if (const std::optional<TileGrid::Tiles> tiles = m_grid.tiles())
        applyShape(LevelShapes::shifted(*tiles, rows, columns), QStringLiteral("Shift"));
}

QByteArray EditorDocument::levelRecord() const
{
    const std::optional<TileGrid::Tiles> tiles = m_grid.tiles();
    return tiles ? RecordText::lines(*tiles) : QByteArray();
}

bool EditorDocument::pasteLevel(const QByteArray &text)
{
    settleStroke();
    m_error.clear();
    if (const std::optional<QString> problem = levelCannotBeOpened())
        return fail(*problem);
    const LevelsetReader::Level level = LevelsetReader::parseRecord(text);
    if (!level.error.isEmpty())
        return fail(QStringLiteral("The clipboard holds no level. %1").arg(level.error));
    applyShape(level.tiles, QStringLiteral("Paste Level"));
    return true;
}

bool EditorDocument::applyLevelText(const QString &text)
{
    settleStroke();
    m_error.clear();
    if (const std::optional<QString> problem = levelCannotBeOpened())
        return fail(*problem);
    const std::variant<TileGrid::Tiles, LevelLetters::Problem> read = LevelLetters::read(text);
    if (const auto *problem = std::get_if<LevelLetters::Problem>(&read))
        return fail(problem->sentence);
    applyShape(std::get<TileGrid::Tiles>(read), QStringLiteral("Level as Text"));
    return true;
}

std::optional<QString> EditorDocument::levelCannotBeOpened() const
{
    if (!m_grid.isBuilt())
        return QStringLiteral("The level grid has not been built. File > New chooses a levelset first.");
    return std::nullopt;
}

bool EditorDocument::openLevel(const QString &path, int number, const TileGrid::Tiles &tiles)
{
    settleStroke();
    m_error.clear();
    if (const std::optional<QString> problem = levelCannotBeOpened())
        return fail(*problem);
    const TileGrid::Contents before = m_grid.contents();
    if (!m_grid.load(tiles))
        return fail(*levelCannotBeOpened());
    m_openedLevel = OpenedLevel{path, number, tiles};
    m_drafts.saved(tiles);
    recordEdit(before, QStringLiteral("Open Level"),
               QStringLiteral("Level %1 of %2 in the grid.").arg(number).arg(QFileInfo(path).fileName()));
    emit statusChanged();
    return true;
}

bool EditorDocument::restoreDraft()
{
    settleStroke();
    m_error.clear();
    if (!m_drafts.offered())
        return fail(QStringLiteral("No draft is offered."));
    if (const std::optional<QString> problem = levelCannotBeOpened())
        return fail(*problem);
    const TileGrid::Contents before = m_grid.contents();
    if (!m_grid.load(m_drafts.offered()->tiles))
        return fail(*levelCannotBeOpened());
    m_drafts.restored();
    recordEdit(before, QStringLiteral("Restore Draft"), QStringLiteral("The draft is in the grid."));
    emit statusChanged();
    return true;
}
