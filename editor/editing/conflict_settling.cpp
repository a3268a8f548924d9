/*
 * Walks through the merge conflicts noted in a levelset and settles each by painting a cell
 * through the editor document. load fills one entry per conflict and resets the position. next and
 * previous move round the entries as a ring, putting the conflict's level into the grid when
 * needed and placing the cursor there. settle marks the entry at hand and paints the chosen kind
 * as a step Undo can take back. settledNotes then gives, level by level, the note lines of settled
 * conflicts whose chosen kind still stands in the grid.
 */
#include "editing/conflict_settling.h"

#include "editing/editor_document.h"
#include "model/cell_name.h"

#include "same_file.h"

#include <QFileInfo>

namespace {

// The name comes from the kind's facts table and is read as Latin-1.
QString nameOf(TileKind kind)
{
    return QLatin1String(factsOf(kind).name);
}

} // namespace

ConflictSettling::ConflictSettling(EditorDocument &document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
}

void ConflictSettling::load(const QString &path)
{
    m_path = path;
    m_entries.clear();
    m_current = -1;
    // A levelset that cannot be read leaves no entries, so next() and previous() report that no
    // conflict is noted.
    const LevelsetParts levelset = LevelsetParts::readFile(path);
    if (!levelset.error.isEmpty())
        return;
    const std::vector<TileGrid::Tiles> levels = levelset.levelTiles();
    for (LevelsetConflicts::Conflict &conflict : LevelsetConflicts::of(levelset)) {
        Entry entry{std::move(conflict), {}, std::nullopt, false};
        // Levels are numbered from 1 while the list is indexed from 0: level 3 takes levels[2].
        // Conflicts at level 0, at the end of the file or before a header, keep empty tiles.
        if (entry.conflict.level > 0)
            entry.tiles = levels[static_cast<std::size_t>(entry.conflict.level - 1)];
        m_entries.push_back(std::move(entry));
    }
    if (!m_entries.empty())
        emit told(found());
}

bool ConflictSettling::isOf(const QString &path) const
{
    // An empty path means load() was never called, so it matches no file.
    return !m_path.isEmpty() && isSameFile(path, m_path);
}

QString ConflictSettling::found() const
{
    if (m_entries.empty())
        return {};
    const QString name = QFileInfo(m_path).fileName();
    return m_entries.size() == 1 ? QStringLiteral("1 merge conflict in %1: Edit > Next Conflict (F8)").arg(name)
                                 : QStringLiteral("%1 merge conflicts in %2: Edit > Next Conflict (F8)").arg(m_entries.size()).arg(name);
}

bool ConflictSettling::next()
{
    return go(1);
}

bool ConflictSettling::previous()
{
    return go(-1);
}

// To the next conflict not settled yet, that way round, from the one at hand.
bool ConflictSettling::go(int step)
{
    m_error.clear();
    const QString name = QFileInfo(m_path).fileName();
    if (m_entries.empty())
        return fail(m_path.isEmpty() ? QStringLiteral("No levelset is open.")
                                     : QStringLiteral("No merge conflict is noted in %1.").arg(name));
    const int size = static_cast<int>(m_entries.size());
    // With no conflict chosen yet, forward begins just before the first entry and backward at the
    // first, so the first step lands on entry 0 or on the last entry.
    int at = m_current < 0 ? (step > 0 ? -1 : 0) : m_current;
    for (int tried = 0; tried < size; ++tried) {
        // The added size keeps a backward step non-negative: with 3 entries, ((0 - 1) % 3 + 3) % 3
        // gives 2.
        at = ((at + step) % size + size) % size;
        if (!m_entries[static_cast<std::size_t>(at)].settled)
            break;
    }
    Entry &entry = m_entries[static_cast<std::size_t>(at)];
    // The loop stops after size tries, so landing on a settled entry means all of them are
    // settled.
    if (entry.settled)
        return fail(QStringLiteral("Every merge conflict in %1 is settled: File > Rewrite Levelset, Replace with the "
                                   "Grid and Save write each level back.").arg(name));
    const qint64 level = entry.conflict.level;
    // Opening the level replaces the grid as an Open Level step. It is skipped when the level is
    // already there, so painted choices are not overwritten.
    if (level > 0 && !levelInGrid(entry)
        && !m_document.openLevel(m_path, static_cast<int>(level), entry.tiles))
        return fail(m_document.errorString());
    // The position moves only after the level is in the grid; a failed open leaves the previous
    // conflict at hand.
    m_current = at;
    QString sentence = QStringLiteral("Conflict %1 of %2, %3").arg(at + 1).arg(size).arg(where(entry));
    if (const std::optional<LevelsetConflicts::Cell> &cell = entry.conflict.cell) {
        m_document.placeCursor(cell->at);
        sentence += QStringLiteral(": %1 ours, %2 theirs, %3 before. Take Theirs, Keep Ours or Take Before.")
                        .arg(nameOf(cell->ours), nameOf(cell->theirs), nameOf(cell->before));
    } else {
        sentence += QStringLiteral(": %1. Keep Ours settles it as it stands.").arg(entry.conflict.said());
    }
    emit told(sentence);
    return true;
}

bool ConflictSettling::settle(Choice choice)
{
    m_error.clear();
    if (m_current < 0 || m_entries[static_cast<std::size_t>(m_current)].settled)
        return fail(QStringLiteral("No conflict is at hand: Edit > Next Conflict (F8) goes to one."));
    Entry &entry = m_entries[static_cast<std::size_t>(m_current)];
    const QString step = choice == Choice::Theirs ? QStringLiteral("Take Theirs")
                         : choice == Choice::Ours ? QStringLiteral("Keep Ours")
                                                  : QStringLiteral("Take Before");
    const std::optional<LevelsetConflicts::Cell> &cell = entry.conflict.cell;
    if (!cell && choice != Choice::Ours)
        return fail(QStringLiteral("%1 has no cell to take: Keep Ours settles it as it stands.").arg(where(entry)));
    // Undo or another opened level may have replaced the grid since next(); painting now would
    // land in the wrong level.
    if (entry.conflict.level > 0 && !levelInGrid(entry))
        return fail(QStringLiteral("Level %1 of %2 is no longer in the grid: Edit > Next Conflict (F8) puts it there again.")
                        .arg(entry.conflict.level)
                        .arg(QFileInfo(m_path).fileName()));
    entry.settled = true;
    // Counted after this entry is marked settled, so the count excludes it.
    const int left = leftInLevel(entry.conflict.level);
    QString after = left > 0 ? QStringLiteral("%1 conflict%2 left in level %3.").arg(left).arg(left == 1 ? "" : "s").arg(entry.conflict.level)
                             : QStringLiteral("Level %1's conflicts are settled: File > Rewrite Levelset, Replace with the "
                                              "Grid and Save write it back without their notes.").arg(entry.conflict.level);
    // Header and end-of-file conflicts have their own way of being written back, so their sentence
    // replaces the level count.
    if (entry.conflict.header)
        after = QStringLiteral("File > Rewrite Levelset, Set the Count and Save write the headers without its note.");
    else if (entry.conflict.level == 0)
        after = QStringLiteral("Its note at the end of the file stays until it is deleted by hand.");
    if (!cell) {
        emit told(QStringLiteral("%1: %2 %3").arg(step, where(entry), after));
        return true;
    }
    const TileKind kind = choice == Choice::Theirs ? cell->theirs : choice == Choice::Ours ? cell->ours : cell->before;
    // Kept so that settledNotes can tell whether Undo has since taken the paint back.
    entry.chosen = kind;
    return m_document.paintCell(cell->at, kind, step,
                                QStringLiteral("%1: %2 is %3. %4").arg(step, cellName(cell->at.y(), cell->at.x()), nameOf(kind), after));
}

QList<QByteArray> ConflictSettling::settledNotes(const QString &path, qint64 number, const TileGrid::Tiles &tiles) const
{
    QList<QByteArray> notes;
    if (!isSameFile(path, m_path))
        return notes;
    for (const Entry &entry : m_entries) {
        // Settled entries without a cell, settled by Keep Ours, count without any check of the
        // tiles.
        if (!entry.settled || entry.conflict.level != number)
            continue;
        const std::optional<LevelsetConflicts::Cell> &cell = entry.conflict.cell;
        // A choice taken back by Undo settles nothing.
        if (cell && tiles[static_cast<std::size_t>(cell->at.y())][static_cast<std::size_t>(cell->at.x())] != entry.chosen)
            continue;
        notes << entry.conflict.note;
    }
    return notes;
}

bool ConflictSettling::levelInGrid(const Entry &entry) const
{
    const std::optional<EditorDocument::OpenedLevel> &opened = m_document.openedLevel();
    // Comparing both the number and the file keeps an equally numbered level of another levelset
    // from matching.
    return opened && opened->number == entry.conflict.level && isSameFile(opened->path, m_path);
}

QString ConflictSettling::where(const Entry &entry) const
{
    // Header and end-of-file conflicts are tested first, since they carry no usable level number.
    if (entry.conflict.header)
        return QStringLiteral("before a header");
    if (entry.conflict.level == 0)
        return QStringLiteral("at the end");
    if (const std::optional<LevelsetConflicts::Cell> &cell = entry.conflict.cell)
        return QStringLiteral("level %1, %2").arg(entry.conflict.level).arg(cellName(cell->at.y(), cell->at.x()));
    return QStringLiteral("level %1").arg(entry.conflict.level);
}

int ConflictSettling::leftInLevel(qint64 level) const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [level](const Entry &entry) {
        return entry.conflict.level == level && !entry.settled;
    }));
}

bool ConflictSettling::fail(const QString &error)
{
    // Lets every caller fail in a single return statement while errorString() keeps the reason.
    m_error = error;
    return false;
}
