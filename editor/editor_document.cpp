/*
 * Keeps the editor's state apart from any window: the tile grid, the selected kind, an undo stack
 * of grid edits, the levelset writer and what is known of the file it appends to. A refused
 * command sets m_error through fail() and returns false, and the window reads errorString()
 * afterwards. Each change of the grid is recorded by comparing its contents before and after:
 * recordEdit() pushes a GridEdit only when they differ, and that edit's callback sends gridChanged
 * and statusChanged. statusText() puts together the open file, the levels counted in it, the
 * declared count and whether the opened level is still in the grid.
 */
#include "editor_document.h"

#include "grid_edit.h"
#include "levelset_reader.h"
#include "paint_stroke.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString levels(qint64 count)
{
    // e.g. 1 gives "1 level" and 3 gives "3 levels".
    return count == 1 ? QStringLiteral("1 level") : QStringLiteral("%1 levels").arg(count);
}

// The levels a file already holds when it is a levelset; nothing when it
// cannot be read as one. A missing or empty file holds none.
std::optional<qint64> levelsAlreadyIn(const QString &path)
{
    const QFileInfo info(path);
    // A path that does not exist, or an empty file, counts as a levelset with no levels yet.
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return 0;
    // Something that exists but is not a file, such as a folder, gives nothing.
    if (!info.isFile())
        return std::nullopt;
    const LevelsetReader::Count count = LevelsetReader::countLevels(path);
    // A file that cannot be counted as a levelset gives nothing, and the status line then shows no
    // count.
    if (!count.error.isEmpty())
        return std::nullopt;
    return count.levels;
}

} // namespace

EditorDocument::EditorDocument(QObject *parent)
    : QObject(parent)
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
    m_error.clear();
    // Only the start-up's count text is kept for startUpCount(); File > New leaves it as it was.
    if (kind == HeaderKind::StartUp)
        m_startUpCount = countText;
    // The history and the counter are reset before anything can fail, so they start again even
    // when the file cannot be opened.
    startAfresh();
    // The file is counted before the writer opens it and writes the header.
    const std::optional<qint64> levelsBefore = levelsAlreadyIn(path);
    // The header is written only when the file opened.
    const bool started = m_writer.openLevelset(path) && m_writer.writeHeader(countText, kind);
    if (started) {
        // The grid is built only on success; on failure it stays as it was.
        m_grid.buildGrid();
        m_levelsInFile = levelsBefore;
        m_declaredCount = countText;
    } else {
        m_error = m_writer.errorString();
        // The failure also becomes the reason the status line gives for having no levelset.
        m_noLevelsetReason = m_error;
        m_levelsInFile.reset();
    }
    // Both signals are sent whether or not the levelset started, so the window always redraws and
    // refreshes its status.
    emit gridChanged();
    emit statusChanged();
    return started;
}

bool EditorDocument::continueLevelset(const QString &path)
{
    m_error.clear();
    // A missing file is refused before the writer is asked to open it.
    if (!QFileInfo::exists(path))
        return fail(QStringLiteral("%1 was not continued: it does not exist.").arg(QDir::toNativeSeparators(path)));
    const LevelsetReader::Count count = LevelsetReader::countLevels(path);
    const QString notALevelset = QStringLiteral("%1 is not a whole levelset written by Tessary, so nothing was "
                                                "written to it. %2");
    if (!count.error.isEmpty())
        return fail(notALevelset.arg(QDir::toNativeSeparators(path), count.error));
    if (count.headers == 0)
        return fail(notALevelset.arg(QDir::toNativeSeparators(path), QStringLiteral("It has no header.")));
    if (count.firstLevelLine != 0 && count.firstLevelLine < count.firstHeaderLine)
        return fail(notALevelset.arg(QDir::toNativeSeparators(path),
                                     QStringLiteral("Line %1: a level stands before the first header.")
                                         .arg(count.firstLevelLine)));

    // All the checks above come before the writer is touched, so a refused file does not reach
    // openLevelset.
    if (!m_writer.openLevelset(path)) {
        m_noLevelsetReason = m_writer.errorString();
        m_levelsInFile.reset();
        emit statusChanged();
        return fail(m_writer.errorString());
    }
    // The history and counter are reset only once the file opened, later than in startLevelset.
    startAfresh();
    m_levelsInFile = count.levels;
    m_declaredCount = count.declaredCount;
    // The next export is numbered one past the levels already held, e.g. a file with 7 levels sets
    // the counter to 8.
    setLevelCounter(static_cast<quint64>(count.levels) + 1);
    // The level being painted stays; an unbuilt grid is built for the levels to come.
    if (!m_grid.isBuilt()) {
        m_grid.buildGrid();
        emit gridChanged();
    }
    emit statusChanged();
    return true;
}

bool EditorDocument::exportLevel(const std::function<void()> &confirm)
{
    m_error.clear();
    // An empty writer path means no levelset is open.
    if (m_writer.path().isEmpty())
        return fail(QStringLiteral("No levelset file is open."));
    const std::optional<TileGrid::Tiles> tiles = m_grid.tiles();
    if (!tiles)
        return fail(QStringLiteral("The level grid has not been built."));
    if (!m_writer.writeLevel(*tiles))
        return fail(m_writer.errorString());
    // The count goes up only when it is known; an unknown count stays unknown.
    if (m_levelsInFile)
        ++*m_levelsInFile;
    // confirm runs before the counter and status move on, so the window's message appears while
    // the counter still shows the exported level's number.
    if (confirm)
        confirm();
    setLevelCounter(m_levelCounter + 1);
    emit statusChanged();
    return true;
}

void EditorDocument::closeLevelset()
{
    m_writer.closeLevelset();
    // statusText() capitalises the reason's first letter, so this reads "It was closed." there.
    m_noLevelsetReason = QStringLiteral("it was closed.");
    m_levelsInFile.reset();
    emit statusChanged();
}

void EditorDocument::clearLevel()
{
    // The contents are saved before clearing so that recordEdit can compare them and the undo step
    // can restore them.
    const TileGrid::Contents before = m_grid.contents();
    m_grid.clearGrid();
    recordEdit(before, QStringLiteral("Clear Level"));
}

void EditorDocument::beginStroke(int left, int top, bool erase)
{
    // The window begins a stroke only when isPainting() is false.
    m_stroke = std::make_unique<PaintStroke>(m_grid, erase ? TileKind::Blank : m_selectedKind, left, top);
    emit gridChanged();
}

void EditorDocument::continueStroke(int left, int top)
{
    if (!m_stroke)
        return;
    m_stroke->moveTo(left, top);
    emit gridChanged();
}

void EditorDocument::endStroke()
{
    if (!m_stroke)
        return;
    // The stroke is moved out first, so m_stroke is null and isPainting() false before recordEdit
    // sends its signals; the stroke is destroyed when this method returns.
    const std::unique_ptr<PaintStroke> stroke = std::move(m_stroke);
    // before() is the grid as it was when the stroke began, so the whole drag becomes one undo
    // step, and a stroke that changed nothing pushes none.
    recordEdit(stroke->before(), QStringLiteral("Paint"));
}

bool EditorDocument::openLevel(const QString &path, int number, const TileGrid::Tiles &tiles)
{
    m_error.clear();
    if (!m_grid.isBuilt())
        return fail(QStringLiteral("The level grid has not been built. File > New chooses a levelset first."));
    const TileGrid::Contents before = m_grid.contents();
    m_grid.load(tiles);
    // The tiles are kept so that statusText can tell whether the grid still holds the opened
    // level.
    m_openedLevel = OpenedLevel{path, number, tiles};
    recordEdit(before, QStringLiteral("Open Level"));
    emit statusChanged();
    return true;
}

QString EditorDocument::statusText() const
{
    if (m_writer.path().isEmpty())
        return QStringLiteral("No levelset is open: %1 Export Level writes nothing until File > New or "
                              "File > Continue Levelset... chooses one.")
            .arg(m_noLevelsetReason.left(1).toUpper() + m_noLevelsetReason.mid(1));

    QStringList parts;
    // The whole tiles are compared, so any edit, or undoing the open, stops the grid counting as
    // the opened level.
    const bool openedLevelInGrid = m_openedLevel && m_grid.tiles() == m_openedLevel->tiles;
    if (openedLevelInGrid)
        parts << QStringLiteral("level %1 of %2 in the grid")
                     .arg(QString::number(m_openedLevel->number), fileName(m_openedLevel->path));
    parts << fileName(m_writer.path());

    bool isNumber = false;
    // A count typed as something other than a number leaves isNumber false, and then only the held
    // count is shown.
    const qint64 declared = m_declaredCount.trimmed().toLongLong(&isNumber);
    if (!m_levelsInFile) {
        parts << (openedLevelInGrid ? QStringLiteral("Export appends it") : QStringLiteral("Export appends a level"));
        return parts.join(QStringLiteral(" · "));
    }
    const qint64 held = *m_levelsInFile;
    // e.g. 3 held with 10 declared gives "3 of 10 levels"; 12 held with 10 declared gives "12
    // levels, 10 declared".
    if (isNumber && held <= declared)
        parts << QStringLiteral("%1 of %2 levels").arg(QString::number(held), QString::number(declared));
    else if (isNumber)
        parts << QStringLiteral("%1, %2 declared").arg(levels(held), QString::number(declared));
    else
        parts << levels(held);
    QString next = (openedLevelInGrid ? QStringLiteral("Export appends it as level %1")
                                      : QStringLiteral("Export appends level %1"))
                       .arg(held + 1);
    // e.g. 10 held with 10 declared: the next export is level 11, "past the 10 declared".
    if (isNumber && held + 1 > declared)
        next += QStringLiteral(", past the %1 declared").arg(declared);
    parts << next;
    return parts.join(QStringLiteral(" · "));
}

QString EditorDocument::statusTip() const
{
    return m_writer.path().isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(m_writer.path()).absoluteFilePath());
}

void EditorDocument::recordEdit(const TileGrid::Contents &before, const QString &text)
{
    // A step that changed nothing is not pushed, so Undo never holds an empty step; the grid is
    // still redrawn.
    if (m_grid.contents() != before) {
        // Pushing redoes the step, which tells the change.
        m_history.push(new GridEdit(m_grid, before, text, [this] {
            emit gridChanged();
            emit statusChanged();
        }));
        return;
    }
    emit gridChanged();
}

void EditorDocument::setLevelCounter(quint64 counter)
{
    m_levelCounter = counter;
    emit levelCounterChanged(counter);
}

// A levelset chosen anew: the history and the counter start again.
void EditorDocument::startAfresh()
{
    m_history.clear();
    // The opened level is forgotten as well, so the status line no longer names it.
    m_openedLevel.reset();
    setLevelCounter(1);
}

bool EditorDocument::fail(const QString &error)
{
    // fail() returns false, so a command can return its result directly.
    m_error = error;
    return false;
}
