#include "editing/editor_document.h"

#include "editing/cell_layout.h"
#include "editing/grid_edit.h"
#include "levelset/header_text.h"
#include "levelset/level_record.h"
#include "levelset/levelset_count.h"
#include "levelset/record_text.h"
#include "model/level_shapes.h"
#include "editing/paint_stroke.h"

#include "same_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString levels(qint64 count)
{
    return count == 1 ? QStringLiteral("1 level") : QStringLiteral("%1 levels").arg(count);
}

// The lines of the header that this program writes, and the line of its
// identifier: where a new levelset file's first levelset begins.
constexpr qint64 identifierLine = 7;
qint64 headerLines(HeaderKind kind)
{
    return kind == HeaderKind::StartUp ? 8 : 11;
}

} // namespace

EditorDocument::EditorDocument(QObject *parent)
    : QObject(parent)
    , m_writer(std::make_unique<LevelsetWriter>())
{
}

EditorDocument::~EditorDocument() = default;

void EditorDocument::selectKind(TileKind kind)
{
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
    stopCount();
    startAfresh();
    m_fileProblem.clear();
    const QFileInfo before(path);
    const bool fresh = !before.exists() || (before.isFile() && before.size() == 0);
    const bool started = m_writer->openLevelset(path) && m_writer->writeHeader(countText, kind);
    if (!started) {
        m_error = m_writer->errorString();
        // A cancelled save dialog gives back its pattern: no file was chosen, which is no fault.
        const bool noneChosen = path.isEmpty() || path.contains(u'*') || path.contains(u'?');
        m_noLevelsetReason = noneChosen ? QString() : m_error;
        m_file = {};
        m_fileRead = false;
        emit gridChanged();
        emit statusChanged();
        return false;
    }
    m_grid.buildGrid();
    // A level painted for the levelset before is not lost with the grid:
    // its draft is offered again.
    if (m_drafts && kind == HeaderKind::FileNew && m_drafts->setAside())
        offerDraft(m_drafts->takeLeftOver());
    m_savedTiles.reset();
    // The levelset just begun is known whatever the file held before it.
    LevelsetReader::Header header;
    header.declaredCount = countText;
    m_file = {};
    m_file.levelsets.push_back({header, 0, 1, 0});
    m_fileRead = fresh;
    m_resumable = fresh;
    if (fresh) {
        m_file.levelsets.back().header.line = identifierLine;
        m_readTo = {m_writer->writtenSize(), headerLines(kind)};
    } else {
        // What came before it tells which levelset it is; read meanwhile.
        startCount(CountPurpose::Numbering, *m_writer);
    }
    emit gridChanged();
    emit statusChanged();
    return true;
}

bool EditorDocument::continueLevelset(const QString &path)
{
    m_error.clear();
    auto writer = std::make_unique<LevelsetWriter>();
    if (!writer->openExisting(path))
        return fail(QStringLiteral("%1 was not continued: %2").arg(native(path), writer->errorString()));
    stopCount();
    m_pending = std::move(writer);
    m_pendingIsReread = false;
    startCount(CountPurpose::Continue, *m_pending);
    if (!m_count) {
        m_pending.reset();
        return fail(QStringLiteral("%1 was not continued: it cannot be read.").arg(native(path)));
    }
    emit statusChanged();
    return true;
}

void EditorDocument::levelsetRewritten(const QString &path)
{
    if (!m_writer->isOpen() || !isSameFile(path, m_writer->path()))
        return;
    const QString open = m_writer->path();
    if (continueLevelset(open))
        m_pendingIsReread = true;
}

void EditorDocument::startCount(CountPurpose purpose, const LevelsetWriter &writer)
{
    std::unique_ptr<QFile> file = writer.openForReading();
    if (!file)
        return;
    m_countPurpose = purpose;
    m_countedTo = 0;
    m_count = std::make_unique<LevelsetCount>(std::move(file), LevelsetReader::Summary{}, LevelsetReader::Position{},
                                              writer.writtenSize());
    connect(m_count.get(), &LevelsetCount::progressed, this, [this](qint64 offset) {
        m_countedTo = offset;
        emit statusChanged();
    });
    connect(m_count.get(), &LevelsetCount::finished, this, &EditorDocument::countFinished);
    m_count->start();
}

void EditorDocument::countFinished()
{
    // The count is let go once this signal's handling is over.
    LevelsetCount *count = m_count.release();
    count->deleteLater();
    if (m_countPurpose == CountPurpose::Continue)
        continueCounted(count->summary());
    else
        numberingCounted(count->summary());
    emit countingEnded();
}

void EditorDocument::continueCounted(const LevelsetReader::Summary &summary)
{
    std::unique_ptr<LevelsetWriter> writer = std::move(m_pending);
    const QString notALevelset = QStringLiteral("%1 is not a whole levelset written by Tessary, so nothing was "
                                                "written to it. %2").arg(native(writer->path()));
    QString refusal;
    if (!summary.result.error.isEmpty())
        refusal = notALevelset.arg(summary.result.error);
    else if (summary.headers() == 0)
        refusal = notALevelset.arg(QStringLiteral("It has no header."));
    else if (summary.levelsBeforeAnyHeader())
        refusal = notALevelset.arg(QStringLiteral("Line %1: a level stands before the first header.")
                                       .arg(summary.levelsets.front().firstLevelLine));
    if (!refusal.isEmpty()) {
        m_error = refusal;
        emit statusChanged();
        emit continueEnded(false);
        return;
    }

    m_writer = std::move(writer);
    if (!m_pendingIsReread)
        startAfresh();
    m_file = summary;
    m_fileRead = true;
    m_readTo = summary.result.end;
    m_resumable = summary.result.resumable;
    m_fileProblem.clear();
    setLevelCounter(static_cast<quint64>(m_file.levelsets.back().levels) + 1);
    // The level being painted stays; an unbuilt grid is built for the levels to come.
    if (!m_grid.isBuilt()) {
        m_grid.buildGrid();
        emit gridChanged();
    }
    emit statusChanged();
    emit continueEnded(true);
}

// The levelset begun at start-up or File > New is the file's last; what the
// count read before it numbers it. Levels exported meanwhile stand behind it.
void EditorDocument::numberingCounted(const LevelsetReader::Summary &summary)
{
    if (!summary.ok() || summary.levelsets.empty())
        return;
    const qint64 exported = m_file.levelsets.back().levels;
    m_file = summary;
    m_file.levelsets.back().levels = exported;
    m_file.levels += exported;
    m_fileRead = true;
    m_resumable = summary.result.resumable;
    m_readTo = {m_writer->writtenSize(), summary.result.end.line + exported * LevelRecord::lineCount};
    emit statusChanged();
}

bool EditorDocument::exportLevel()
{
    settleStroke();
    m_error.clear();
    if (m_pending)
        return fail(QStringLiteral("Tessary is still counting the levels of %1; Export Level appends to it once "
                                   "they are counted.").arg(native(m_pending->path())));
    if (!m_writer->isOpen())
        return fail(QStringLiteral("No levelset file is open."));
    const std::optional<TileGrid::Tiles> tiles = m_grid.tiles();
    if (!tiles)
        return fail(QStringLiteral("The level grid has not been built."));
    if (!catchUp())
        return fail(m_fileProblem);
    if (!m_writer->writeLevel(*tiles))
        return fail(m_writer->errorString());
    m_savedTiles = tiles;
    keepDraft();
    m_draftNoted = false;
    ++m_file.levelsets.back().levels;
    ++m_file.levels;
    // The record ends in a line end, between records: a reading can go on behind it.
    m_readTo = {m_writer->writtenSize(), m_readTo.line + LevelRecord::lineCount};
    m_resumable = true;
    emit levelExported();
    setLevelCounter(m_levelCounter + 1);
    emit statusChanged();
    return true;
}

void EditorDocument::refreshFromFile()
{
    const QString before = statusText();
    catchUp();
    if (statusText() != before)
        emit statusChanged();
}

// Reads what others appended since the file was read, from where the
// reading ended. What cannot be read as levels leaves Export writing nothing.
bool EditorDocument::catchUp()
{
    if (!m_writer->isOpen() || !m_fileRead || m_count)
        return m_fileProblem.isEmpty();
    const qint64 size = m_writer->currentSize();
    if (size <= m_readTo.offset)
        return m_fileProblem.isEmpty();
    const std::unique_ptr<QFile> file = m_writer->openForReading();
    LevelsetReader::Summary further = m_file;
    if (!m_resumable || !file || !file->seek(m_readTo.offset)) {
        m_fileProblem = QStringLiteral("%1 was changed by another program where it cannot be read on, so Export "
                                       "writes nothing; File > Continue Levelset... counts it again.")
                            .arg(fileName(m_writer->path()));
        return false;
    }
    LevelsetReader::summarizeFurther(further, *file, m_readTo, size);
    if (!further.ok()) {
        m_fileProblem = QStringLiteral("%1 was changed by another program and is no whole levelset now, so Export "
                                       "writes nothing. %2").arg(fileName(m_writer->path()), further.result.error);
        return false;
    }
    m_file = further;
    m_readTo = further.result.end;
    m_resumable = further.result.resumable;
    m_fileProblem.clear();
    setLevelCounter(static_cast<quint64>(m_file.levelsets.back().levels) + 1);
    return true;
}

void EditorDocument::closeLevelset()
{
    stopCount();
    m_writer->closeLevelset();
    m_noLevelsetReason = QStringLiteral("It was closed.");
    m_file = {};
    m_fileRead = false;
    emit statusChanged();
}

void EditorDocument::stopCount()
{
    m_count.reset();
    m_pending.reset();
}

void EditorDocument::clearLevel()
{
    settleStroke();
    const TileGrid::Contents before = m_grid.contents();
    m_grid.clearGrid();
    recordEdit(before, QStringLiteral("Clear Level"));
}

void EditorDocument::selectTool(Tool tool)
{
    if (tool == m_tool)
        return;
    cancelStroke();
    m_tool = tool;
    emit toolChanged(tool);
}

void EditorDocument::beginStroke(int left, int top, bool erase, bool everywhere)
{
    if (isPainting())
        return;
    // Before the grid is built only the brush paints, on cell 0 alone.
    if (m_tool == Tool::Brush || !m_grid.isBuilt()) {
        m_stroke = std::make_unique<PaintStroke>(m_grid, erase ? TileKind::Blank : m_selectedKind, left, top);
        emit gridChanged();
        return;
    }
    const std::optional<int> index = CellLayout::indexAt(m_grid, left, top);
    if (!index)
        return;
    const auto [row, column] = *TileGrid::rowAndColumn(*index);
    beginShape(row, column, erase, everywhere, false);
}

// Fill paints at once; a rectangle begins at its first corner.
void EditorDocument::beginShape(int row, int column, bool erase, bool everywhere, bool byKeyboard)
{
    const TileKind kind = erase ? TileKind::Blank : m_selectedKind;
    if (m_tool == Tool::Fill) {
        applyShape(LevelShapes::filled(*m_grid.tiles(), row, column, kind, everywhere), QStringLiteral("Fill"));
        return;
    }
    m_rectangle = Rectangle{row, column, row, column, kind, byKeyboard};
    emit gridChanged();
}

void EditorDocument::continueStroke(int left, int top)
{
    if (m_stroke) {
        m_stroke->moveTo(left, top);
        emit gridChanged();
        return;
    }
    if (!m_rectangle || m_rectangle->byKeyboard)
        return;
    // Off the grid the rectangle keeps the corner it last reached.
    const std::optional<int> index = CellLayout::indexAt(m_grid, left, top);
    if (!index)
        return;
    const auto [row, column] = *TileGrid::rowAndColumn(*index);
    if (row == m_rectangle->otherRow && column == m_rectangle->otherColumn)
        return;
    m_rectangle->otherRow = row;
    m_rectangle->otherColumn = column;
    emit gridChanged();
}

void EditorDocument::endStroke()
{
    if (m_stroke) {
        const std::unique_ptr<PaintStroke> stroke = std::move(m_stroke);
        recordEdit(stroke->before(), QStringLiteral("Paint"));
        return;
    }
    if (!m_rectangle || m_rectangle->byKeyboard)
        return;
    const Rectangle drawn = *m_rectangle;
    m_rectangle.reset();
    applyShape(LevelShapes::withRectangle(*m_grid.tiles(), drawn.row, drawn.column, drawn.otherRow, drawn.otherColumn,
                                          drawn.kind, m_tool == Tool::Outline),
               QString::fromLatin1(factsOf(m_tool).name).remove(u'&'));
}

// A command on the whole level, given with a stroke under way, comes after
// it: a drag is recorded as far as it went, so that Undo walks back through
// the states seen; a rectangle waiting for its second key has painted nothing.
void EditorDocument::settleStroke()
{
    if (m_rectangle && m_rectangle->byKeyboard)
        cancelStroke();
    else
        endStroke();
}

void EditorDocument::undo()
{
    settleStroke();
    m_history.undo();
}

void EditorDocument::redo()
{
    settleStroke();
    m_history.redo();
}

void EditorDocument::cancelStroke()
{
    if (m_stroke) {
        const std::unique_ptr<PaintStroke> stroke = std::move(m_stroke);
        m_grid.restore(stroke->before());
        emit gridChanged();
    }
    if (m_rectangle) {
        m_rectangle.reset();
        emit gridChanged();
    }
}

std::optional<TileKind> EditorDocument::shownKindAt(int row, int column) const
{
    if (m_rectangle && LevelShapes::inRectangle(row, column, m_rectangle->row, m_rectangle->column, m_rectangle->otherRow,
                                                m_rectangle->otherColumn, m_tool == Tool::Outline))
        return m_rectangle->kind;
    return m_grid.kindAt(row, column);
}

void EditorDocument::moveCursor(int rows, int columns)
{
    const QPoint moved(std::clamp(m_cursor.x() + columns, 0, TileGrid::columns - 1),
                       std::clamp(m_cursor.y() + rows, 0, TileGrid::rows - 1));
    if (moved == m_cursor)
        return;
    m_cursor = moved;
    // A rectangle begun by the keyboard follows the cursor to its second corner.
    if (m_rectangle && m_rectangle->byKeyboard) {
        m_rectangle->otherRow = moved.y();
        m_rectangle->otherColumn = moved.x();
        emit gridChanged();
    }
    emit cursorChanged(moved);
}

void EditorDocument::useToolAtCursor(bool erase, bool everywhere)
{
    const int row = m_cursor.y();
    const int column = m_cursor.x();
    if (m_rectangle && m_rectangle->byKeyboard) {
        const Rectangle drawn = *m_rectangle;
        m_rectangle.reset();
        applyShape(LevelShapes::withRectangle(*m_grid.tiles(), drawn.row, drawn.column, row, column, drawn.kind,
                                              m_tool == Tool::Outline),
                   QString::fromLatin1(factsOf(m_tool).name).remove(u'&'));
        return;
    }
    if (!m_grid.isBuilt() || isPainting())
        return;
    if (m_tool == Tool::Brush) {
        const TileGrid::Contents before = m_grid.contents();
        if (m_grid.paintCell(TileGrid::cellIndex(row, column), erase ? TileKind::Blank : m_selectedKind))
            recordEdit(before, QStringLiteral("Paint"));
        return;
    }
    beginShape(row, column, erase, everywhere, true);
}

// New tiles for the whole grid as one step; none when nothing changes.
void EditorDocument::applyShape(const TileGrid::Tiles &tiles, const QString &text)
{
    const TileGrid::Contents before = m_grid.contents();
    if (!m_grid.load(tiles))
        return;
    recordEdit(before, text);
}

void EditorDocument::mirrorLeftRight()
{
    settleStroke();
    if (const std::optional<TileGrid::Tiles> tiles = m_grid.tiles())
        applyShape(LevelShapes::mirroredLeftRight(*tiles), QStringLiteral("Mirror Left-Right"));
}

void EditorDocument::mirrorTopBottom()
{
    settleStroke();
    if (const std::optional<TileGrid::Tiles> tiles = m_grid.tiles())
        applyShape(LevelShapes::mirroredTopBottom(*tiles), QStringLiteral("Mirror Top-Bottom"));
}

void EditorDocument::rotateHalfATurn()
{
    settleStroke();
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
    m_savedTiles = tiles;
    recordEdit(before, QStringLiteral("Open Level"));
    emit statusChanged();
    return true;
}

QString EditorDocument::statusText() const
{
    // A draft on offer, and a draft that cannot be written, stand on a line of their own above.
    QStringList notes;
    // The offer is told until the draft is restored or the user works on.
    if (m_offeredDraft && m_draftNoted) {
        const QString painted = m_offeredDraft->levelset.isEmpty()
            ? QStringLiteral("A level painted with no levelset open")
            : QStringLiteral("A level painted for %1").arg(native(m_offeredDraft->levelset));
        const QString when = m_offeredDraft->saved.isValid()
            ? QStringLiteral("on ") + QLocale::system().toString(m_offeredDraft->saved, QLocale::ShortFormat)
            : QStringLiteral("earlier");
        const QString restore = m_grid.isBuilt()
            ? QStringLiteral("Edit > Restore Draft puts it into the grid.")
            : QStringLiteral("once File > New or File > Continue Levelset... has opened a levelset, Edit > Restore "
                             "Draft puts it into the grid.");
        QString note = QStringLiteral("%1 %2 was not exported: %3").arg(painted, when, restore);
        const QFileInfo levelset(m_offeredDraft->levelset);
        if (!m_offeredDraft->levelset.isEmpty() && levelset.exists() && levelset.lastModified() > m_offeredDraft->saved)
            note += QStringLiteral(" %1 has changed since.").arg(levelset.fileName());
        notes << note;
    }
    if (m_drafts && !m_drafts->unreadable().isEmpty())
        notes << QStringLiteral("A draft left over cannot be read; it is kept as %1.")
                     .arg(native(m_drafts->unreadable().join(QStringLiteral(", "))));
    if (!m_draftProblem.isEmpty())
        notes << m_draftProblem;
    const QString status = levelsetStatusText();
    return notes.isEmpty() ? status : notes.join(u' ') + u'\n' + status;
}

QString EditorDocument::levelsetStatusText() const
{
    if (m_pending) {
        const qint64 size = m_pending->writtenSize();
        const int percent = size > 0 ? static_cast<int>(m_countedTo * 100 / size) : 0;
        return QStringLiteral("Counting the levels of %1... %2%").arg(fileName(m_pending->path())).arg(percent);
    }
    if (!m_writer->isOpen())
        return (m_noLevelsetReason.isEmpty() ? QStringLiteral("No levelset is open.")
                                             : QStringLiteral("No levelset is open: %1").arg(m_noLevelsetReason))
            + QStringLiteral(" File > Continue Levelset... goes on with one; File > New starts one.");
    if (!m_fileProblem.isEmpty())
        return m_fileProblem;

    QStringList parts;
    const bool openedLevelInGrid = m_openedLevel && m_grid.tiles() == m_openedLevel->tiles;
    if (openedLevelInGrid)
        parts << QStringLiteral("level %1 of %2 in the grid")
                     .arg(QString::number(m_openedLevel->number), fileName(m_openedLevel->path));
    parts << fileName(m_writer->path());

    const LevelsetReader::Levelset &levelset = m_file.levelsets.back();
    if (m_fileRead && m_file.headers() > 1)
        parts << QStringLiteral("levelset %1 (from line %2)")
                     .arg(QString::number(m_file.headers()), QString::number(levelset.header.line));
    const std::optional<qint64> declared = HeaderText::declared(levelset.header.declaredCount);
    const qint64 held = levelset.levels;
    if (declared && held <= *declared)
        parts << QStringLiteral("%1 of %2 levels").arg(QString::number(held), QString::number(*declared));
    else if (declared)
        parts << QStringLiteral("%1, %2 declared").arg(levels(held), QString::number(*declared));
    else
        parts << levels(held);
    QString next = (openedLevelInGrid ? QStringLiteral("Export appends it as level %1")
                                      : QStringLiteral("Export appends level %1"))
                       .arg(held + 1);
    if (declared && held + 1 > *declared)
        next += QStringLiteral(", past the %1 declared").arg(*declared);
    parts << next;
    return parts.join(QStringLiteral(" · "));
}

QString EditorDocument::statusTip() const
{
    return m_writer->isOpen() ? native(QFileInfo(m_writer->path()).absoluteFilePath()) : QString();
}

void EditorDocument::recordEdit(const TileGrid::Contents &before, const QString &text)
{
    if (m_grid.contents() != before) {
        // Pushing redoes the step, which tells the change.
        m_history.push(new GridEdit(m_grid, before, text, [this] { gridEdited(); }));
        return;
    }
    emit gridChanged();
}

// A step done, undone or redone.
void EditorDocument::gridEdited()
{
    m_draftNoted = false;
    keepDraft();
    emit gridChanged();
    emit statusChanged();
}

void EditorDocument::useDrafts(const QString &folder)
{
    m_drafts = std::make_unique<DraftStore>(folder);
}

// A level painted is kept until it is exported; a blank grid holds nothing to keep.
void EditorDocument::keepDraft()
{
    if (!m_drafts)
        return;
    const std::optional<TileGrid::Tiles> tiles = m_grid.tiles();
    const bool blank = tiles && std::all_of(tiles->begin(), tiles->end(), [](const auto &row) {
                           return std::all_of(row.begin(), row.end(), [](TileKind kind) { return kind == TileKind::Blank; });
                       });
    if (!tiles || blank || tiles == m_savedTiles) {
        m_drafts->clear();
        m_draftProblem.clear();
        return;
    }
    const QString levelset = m_writer->path().isEmpty() ? QString() : QFileInfo(m_writer->path()).absoluteFilePath();
    m_draftProblem = m_drafts->keep(*tiles, levelset) ? QString() : m_drafts->errorString();
}

bool EditorDocument::offerLeftOverDraft()
{
    if (!m_drafts)
        return false;
    offerDraft(m_drafts->takeLeftOver());
    emit statusChanged();
    return m_offeredDraft.has_value();
}

bool EditorDocument::restoreDraft()
{
    settleStroke();
    m_error.clear();
    if (!m_offeredDraft)
        return fail(QStringLiteral("No draft is offered."));
    if (const std::optional<QString> problem = levelCannotBeOpened())
        return fail(*problem);
    const TileGrid::Contents before = m_grid.contents();
    if (!m_grid.load(m_offeredDraft->tiles))
        return fail(*levelCannotBeOpened());
    m_drafts->discard(*m_offeredDraft);
    m_offeredDraft.reset();
    recordEdit(before, QStringLiteral("Restore Draft"));
    emit statusChanged();
    return true;
}

void EditorDocument::offerDraft(std::optional<DraftStore::Draft> draft)
{
    m_offeredDraft = std::move(draft);
    m_draftNoted = m_offeredDraft.has_value();
}

void EditorDocument::setLevelCounter(quint64 counter)
{
    if (counter == m_levelCounter)
        return;
    m_levelCounter = counter;
    emit levelCounterChanged(counter);
}

// A levelset chosen anew: the history and the counter start again.
void EditorDocument::startAfresh()
{
    m_history.clear();
    m_openedLevel.reset();
    setLevelCounter(1);
}

bool EditorDocument::fail(const QString &error)
{
    m_error = error;
    return false;
}
