/*
 * Counts the cells of each kind in a level and turns the counts into one line that names every
 * kind in the palette's order.
 */
#include "model/level_counts.h"

#include "model/tile_kind.h"

#include <QStringList>

namespace LevelCounts {

Counts of(const TileGrid::Tiles &tiles)
{
    Counts counts{};
    for (const auto &row : tiles)
        for (const TileKind kind : row)
            ++counts[static_cast<std::size_t>(kind)];
    return counts;
}

QString summary(const TileGrid::Tiles &tiles)
{
    const Counts counts = of(tiles);
    QStringList parts;
    for (const TileKindFacts &facts : tileKinds)
        parts << QStringLiteral("%1 %2").arg(counts[static_cast<std::size_t>(facts.kind)]).arg(QLatin1String(facts.name));
    return parts.join(QStringLiteral(", "));
}

} // namespace LevelCounts
