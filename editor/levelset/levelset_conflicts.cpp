/*
 * Finds the merge-conflict note lines kept before a levelset's parts and at its end, and drops
 * settled ones from a notes block. `of` goes through the parts in order and gives each level's
 * notes that level's number from 1, with 0 for header and end notes. `collect` reads a cell from
 * level notes worded as MergeConflict words a cell conflict.
 */
#include "levelset/levelset_conflicts.h"

#include "levelset/merge_conflict.h"

#include <QRegularExpression>

namespace LevelsetConflicts {

namespace {

// The note lines of `notes`, without their line ends.
QList<QByteArray> linesOf(const QByteArray &notes)
{
    QList<QByteArray> lines = LevelsetParts::withLf(notes).split('\n');
    // A final line end leaves an empty last piece after the split, which is dropped here.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

bool isConflictNote(const QByteArray &line)
{
    return line.trimmed().startsWith(MergeConflict::notePrefix);
}

std::optional<TileKind> kindNamed(const QString &name)
{
    for (const TileKindFacts &facts : tileKinds)
        if (name == QLatin1String(facts.name))
            return facts.kind;
    return std::nullopt;
}

// A cell's conflict, as MergeConflict words it.
std::optional<Cell> cellOf(const QString &said)
{
    // Rows are one digit and columns one or two, both from 1 in the note; for example "row 3,
    // column 12" gives the point (11, 2).
    static const QRegularExpression cellNote(
        QStringLiteral("^row (\\d), column (\\d{1,2}): (\\w+) on our side, (\\w+) on theirs, (\\w+) before; ours kept"));
    const QRegularExpressionMatch match = cellNote.match(said);
    if (!match.hasMatch())
        return std::nullopt;
    const int row = match.captured(1).toInt() - 1;
    const int column = match.captured(2).toInt() - 1;
    const std::optional<TileKind> ours = kindNamed(match.captured(3));
    const std::optional<TileKind> theirs = kindNamed(match.captured(4));
    const std::optional<TileKind> before = kindNamed(match.captured(5));
    // A row or column of 0 or past the grid, or a name that is no tile kind, gives no cell. The
    // note still counts as a conflict, just without a cell.
    if (row < 0 || row >= TileGrid::rows || column < 0 || column >= TileGrid::columns || !ours || !theirs || !before)
        return std::nullopt;
    return Cell{QPoint(column, row), *ours, *theirs, *before};
}

void collect(const QByteArray &notes, qint64 level, bool header, std::vector<Conflict> &found)
{
    for (const QByteArray &line : linesOf(notes))
        if (isConflictNote(line)) {
            Conflict conflict{level, header, line, std::nullopt};
            // Only level notes are read as cells; a header's or the end's note keeps no cell even
            // if it is worded like one.
            conflict.cell = level > 0 ? cellOf(conflict.said()) : std::nullopt;
            found.push_back(std::move(conflict));
        }
}

} // namespace

QString Conflict::said() const
{
    const QByteArray text = note.trimmed();
    // The sizeof of the prefix array counts its terminating zero, hence the minus one. Trimming
    // first keeps leading blanks from shifting the cut.
    return QString::fromUtf8(text.mid(qsizetype(sizeof MergeConflict::notePrefix) - 1));
}

std::vector<Conflict> of(const LevelsetParts &levelset)
{
    std::vector<Conflict> found;
    qint64 levels = 0;
    for (const LevelsetParts::Part &part : levelset.parts) {
        const bool level = part.kind == LevelsetParts::Part::Kind::Level;
        collect(part.notes, level ? ++levels : 0, !level, found);
    }
    collect(levelset.tail, 0, false, found);
    return found;
}

QByteArray withoutLines(const QByteArray &notes, const QList<QByteArray> &settled)
{
    QByteArray kept;
    qsizetype at = 0;
    while (at < notes.size()) {
        qsizetype end = at;
        while (end < notes.size() && notes[end] != '\n' && notes[end] != '\r')
            ++end;
        // A line ends at LF, CR, or CR LF, and its end stays with it; for example "a\r\nb" gives
        // "a\r\n" and then "b".
        qsizetype next = end;
        if (next < notes.size() && notes[next] == '\r')
            ++next;
        if (next < notes.size() && notes[next] == '\n' && (next == end || notes[end] == '\r'))
            ++next;
        // Lines are compared without their ends, as Conflict::note holds them, and a dropped line
        // takes its end with it.
        if (!settled.contains(notes.mid(at, end - at)))
            kept += notes.mid(at, next - at);
        at = next;
    }
    return kept;
}

} // namespace LevelsetConflicts
