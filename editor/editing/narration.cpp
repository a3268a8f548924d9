/*
 * Builds the short sentences a screen reader is told, using the kind and tool names from their
 * facts tables and snapshots of the grid. edited() compares two snapshots cell by cell and picks
 * the most specific wording that fits. row() and column() compress a line of cells into runs of
 * one kind. Rows and columns are spoken counted from 1, and every QPoint here holds the column in
 * x and the row in y.
 */
#include "editing/narration.h"

#include "model/cell_name.h"
#include "model/level_counts.h"

#include <QStringList>

#include <vector>

namespace Narration {

namespace {

QString nameOf(TileKind kind)
{
    return QLatin1String(factsOf(kind).name);
}

QString toolName(Tool tool)
{
    // The & that marks a menu key in the tool's name would be read aloud, so it is dropped.
    return QString::fromLatin1(factsOf(tool).name).remove(u'&');
}

// Runs of like kinds: "Wall, 2 Blank, Bomb".
QString runs(const std::vector<TileKind> &kinds)
{
    QStringList told;
    // Each pass advances to the end of one run. For example, [Blank, Blank, Blank, Wall] gives end
    // 3, length 3, so "3 Blank", and then "Wall".
    for (std::size_t at = 0; at < kinds.size();) {
        std::size_t end = at;
        while (end < kinds.size() && kinds[end] == kinds[at])
            ++end;
        const std::size_t length = end - at;
        told << (length == 1 ? nameOf(kinds[at]) : QStringLiteral("%1 %2").arg(length).arg(nameOf(kinds[at])));
        at = end;
    }
    return told.join(QStringLiteral(", "));
}

} // namespace

QString cell(QPoint cell)
{
    // cellName takes the row first, so y and x are swapped here.
    return cellName(cell.y(), cell.x());
}

QString kindChosen(TileKind kind)
{
    return nameOf(kind) + u'.';
}

QString toolChosen(Tool tool, const std::optional<LevelStamp> &stamp)
{
    if (tool != Tool::Stamp)
        return QStringLiteral("%1 tool.").arg(toolName(tool));
    // With the Stamp tool and no stamp yet, the sentence says how to take one instead of giving a
    // size.
    if (!stamp)
        return QStringLiteral("Stamp tool, no stamp yet: Delete at two corners takes one.");
    return QStringLiteral("Stamp tool, %1 x %2.").arg(stamp->columns()).arg(stamp->rows());
}

QString edited(const QString &step, const TileGrid::Contents &before, const TileGrid::Contents &after)
{
    int changed = 0;
    std::optional<QPoint> only;
    std::optional<TileKind> made;
    bool oneKind = true;
    // The loop keeps the count of changed cells, the last cell that changed and the kind it now
    // holds; those three suffice for every wording below.
    for (int row = 0; row < TileGrid::rows; ++row)
        for (int column = 0; column < TileGrid::columns; ++column) {
            // Contents stores cells row by row, so row 2, column 3 is index 2 × columns + 3.
            const std::size_t at = static_cast<std::size_t>(row * TileGrid::columns + column);
            const std::optional<TileKind> now = after.kinds[at];
            if (now == before.kinds[at])
                continue;
            ++changed;
            only = QPoint(column, row);
            // Any two changed cells that now hold different kinds rule out the "cells Bomb"
            // wording.
            if (made && made != now)
                oneKind = false;
            made = now;
        }
    if (changed == 0)
        return unchanged(step);
    // A single changed cell is named with its position only when it now holds a kind.
    if (changed == 1 && made)
        return QStringLiteral("%1: %2 at %3.").arg(step, nameOf(*made), cell(*only));
    // For example, two cells that both became Bomb give "Paint: 2 cells Bomb."; one Wall and one
    // Blank give "Paint: 2 cells changed."
    if (oneKind && made)
        return QStringLiteral("%1: %2 cells %3.").arg(step).arg(changed).arg(nameOf(*made));
    return QStringLiteral("%1: %2 cells changed.").arg(step).arg(changed);
}

QString unchanged(const QString &step)
{
    return QStringLiteral("%1: nothing changed.").arg(step);
}

QString cornerMarked(Tool tool, bool takingStamp, QPoint at)
{
    if (takingStamp)
        return QStringLiteral("Stamp from %1: the same key at the opposite corner takes it, Escape cancels.").arg(cell(at));
    return QStringLiteral("%1 from %2: the same key at the opposite corner paints it, Escape cancels.").arg(toolName(tool), cell(at));
}

QString cancelled(Tool tool, bool takingStamp)
{
    return takingStamp ? QStringLiteral("Stamp not taken.") : QStringLiteral("%1 cancelled.").arg(toolName(tool));
}

QString stampTaken(const LevelStamp &stamp)
{
    return QStringLiteral("Stamp %1 x %2 taken.").arg(stamp.columns()).arg(stamp.rows());
}

QString stampTurned(const QString &step, const LevelStamp &stamp)
{
    return QStringLiteral("%1 of the stamp: %2 x %3.").arg(step).arg(stamp.columns()).arg(stamp.rows());
}

QString undone(const QString &step)
{
    return QStringLiteral("Undone: %1.").arg(step);
}

QString redone(const QString &step)
{
    return QStringLiteral("Redone: %1.").arg(step);
}

QString nothingToUndo()
{
    return QStringLiteral("Nothing to undo.");
}

QString nothingToRedo()
{
    return QStringLiteral("Nothing to redo.");
}

QString counts(const TileGrid::Tiles &tiles)
{
    return QStringLiteral("In the grid: %1.").arg(LevelCounts::summary(tiles));
}

QString row(const TileGrid::Tiles &tiles, int row)
{
    const auto &cells = tiles[static_cast<std::size_t>(row)];
    // The row is spoken counted from 1: index 2 is read as row 3.
    return QStringLiteral("row %1: %2.").arg(row + 1).arg(runs({cells.begin(), cells.end()}));
}

QString column(const TileGrid::Tiles &tiles, int column)
{
    std::vector<TileKind> cells;
    // A column has no storage of its own, so its cells are gathered from each row in order, from
    // top to bottom.
    for (const auto &row : tiles)
        cells.push_back(row[static_cast<std::size_t>(column)]);
    return QStringLiteral("column %1: %2.").arg(column + 1).arg(runs(cells));
}

QString levelset(const QString &statusLine)
{
    QString sentence = statusLine;
    // The status line separates its parts with a middle dot, which reads poorly aloud, so commas
    // take its place.
    sentence.replace(QStringLiteral(" · "), QStringLiteral(", "));
    // The sentence always ends in exactly one period, even when the status line already ends with
    // one.
    return sentence.endsWith(u'.') ? sentence : sentence + u'.';
}

} // namespace Narration
