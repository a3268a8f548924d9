/*
 * Builds the lines of a diff between two levelsets. Headers are paired by their order among
 * headers. Levels are paired by LevelMatching on their tiles, and deleted ones are listed first by
 * their old number. Each newer level's origin is then told in newer order. When `notes` is set,
 * the note lines of each pair are compared, and the end's notes come last.
 */
#include "levelset/levelset_diff.h"

#include "levelset/level_matching.h"
#include "levelset/record_text.h"
#include "model/cell_name.h"
#include "model/tile_kind.h"
#include "printed_name.h"


namespace LevelsetDiff {

namespace {

// A note line as the terminal shows it: by the one rule for words
// printed, so that no control character steers the terminal.
QString shown(const QByteArray &line)
{
    return printedName(QString::fromUtf8(line));
}

QList<QByteArray> noteLines(const QByteArray &notes)
{
    QList<QByteArray> lines;
    // Blank lines are dropped, so adding or removing an empty line is never reported.
    for (QByteArray line : LevelsetParts::withLf(notes).split('\n'))
        if (!line.trimmed().isEmpty())
            lines << line;
    return lines;
}

// The note lines that one side has and the other has not, as lines of the diff.
void compareNotes(const QByteArray &before, const QByteArray &after, const QString &where, QStringList &told)
{
    QList<QByteArray> removed = noteLines(before);
    QList<QByteArray> added = noteLines(after);
    // Each removed line is paired with one equal added line and both are dropped, so a line held
    // twice before and once after reports one removal. Walking backward keeps removeAt from
    // shifting the indices still to visit.
    for (qsizetype at = removed.size(); at-- > 0;)
        if (const qsizetype same = added.indexOf(removed[at]); same >= 0) {
            added.removeAt(same);
            removed.removeAt(at);
        }
    for (const QByteArray &line : removed)
        told << QStringLiteral("%1: note removed: %2").arg(where, shown(line));
    for (const QByteArray &line : added)
        told << QStringLiteral("%1: note added: %2").arg(where, shown(line));
}

QString levelName(std::size_t old, std::size_t now)
{
    // Numbers are shown from 1; for example old 2 and now 4 gives "level 5 (was 3)".
    return old == now ? QStringLiteral("level %1").arg(now + 1) : QStringLiteral("level %1 (was %2)").arg(now + 1).arg(old + 1);
}

} // namespace

QStringList lines(const LevelsetParts &older, const LevelsetParts &newer, bool notes)
{
    QStringList told;
    const std::vector<std::size_t> oldHeaders = older.headers();
    const std::vector<std::size_t> newHeaders = newer.headers();
    // Headers are not matched: the third header of each side is compared with the other side's
    // third.
    for (std::size_t at = 0; at < std::max(oldHeaders.size(), newHeaders.size()); ++at) {
        if (at >= newHeaders.size())
            told << QStringLiteral("header %1 deleted").arg(at + 1);
        else if (at >= oldHeaders.size())
            told << QStringLiteral("header %1 added, count %2").arg(at + 1).arg(printedName(newer.parts[newHeaders[at]].count));
        else if (const QString before = older.parts[oldHeaders[at]].count, after = newer.parts[newHeaders[at]].count;
                 before != after)
            told << QStringLiteral("header %1: count %2 -> %3").arg(at + 1).arg(printedName(before), printedName(after));
        // The notes of an added or deleted header are not compared.
        if (notes && at < oldHeaders.size() && at < newHeaders.size())
            compareNotes(older.parts[oldHeaders[at]].notes, newer.parts[newHeaders[at]].notes,
                         QStringLiteral("header %1").arg(at + 1), told);
    }

    const std::vector<TileGrid::Tiles> oldTiles = older.levelTiles();
    const std::vector<TileGrid::Tiles> newTiles = newer.levelTiles();
    // Only tiles decide which levels pair up; notes and comment lines inside records play no part.
    const LevelMatching::Matched matched = LevelMatching::match(oldTiles, newTiles);
    for (std::size_t old = 0; old < oldTiles.size(); ++old)
        if (matched.oldDeleted[old])
            told << QStringLiteral("level %1 deleted").arg(old + 1);
    const std::vector<std::size_t> oldLevels = older.levels();
    const std::vector<std::size_t> newLevels = newer.levels();
    using Kind = LevelMatching::Origin::Kind;
    for (std::size_t now = 0; now < newTiles.size(); ++now) {
        const LevelMatching::Origin &origin = matched.newer[now];
        switch (origin.kind) {
        case Kind::Added:
            told << QStringLiteral("level %1 added").arg(now + 1);
            break;
        case Kind::Copied:
            told << QStringLiteral("level %1 added, a copy of level %2").arg(now + 1).arg(origin.old + 1);
            break;
        case Kind::Moved:
            told << QStringLiteral("level %1 moved to %2").arg(origin.old + 1).arg(now + 1);
            break;
        case Kind::Changed:
            // Each differing cell is reported against the older level the match names, with both
            // numbers when the level moved.
            for (int row = 0; row < TileGrid::rows; ++row)
                for (int column = 0; column < TileGrid::columns; ++column)
                    if (const TileKind before = oldTiles[origin.old][row][column], after = newTiles[now][row][column];
                        before != after)
                        told << QStringLiteral("%1: %2: %3 -> %4")
                                    .arg(levelName(origin.old, now), cellName(row, column),
                                         QLatin1String(factsOf(before).name), QLatin1String(factsOf(after).name));
            break;
        case Kind::Kept:
            break;
        }
        // An added level has no older level to compare with. A copied level's older level stayed
        // and is compared with the level it became.
        if (notes && origin.kind != Kind::Added && origin.kind != Kind::Copied) {
            // oldLevels and newLevels map a level's index among levels to its index among all
            // parts, headers included.
            const LevelsetParts::Part &before = older.parts[oldLevels[origin.old]];
            const LevelsetParts::Part &after = newer.parts[newLevels[now]];
            compareNotes(before.notes, after.notes, QStringLiteral("level %1").arg(now + 1), told);
            // Comment lines inside each record are compared too, joined into one block of notes.
            compareNotes(RecordText::commentLines(before.text).join('\n'), RecordText::commentLines(after.text).join('\n'),
                         QStringLiteral("level %1, inside its record").arg(now + 1), told);
        }
    }
    if (notes)
        compareNotes(older.tail, newer.tail, QStringLiteral("the end"), told);
    return told;
}

} // namespace LevelsetDiff
