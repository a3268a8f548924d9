#pragma once

#include "model/tile_grid.h"

#include <QStringList>

// Levels for the tests, as tiles.
namespace LevelTiles {

// Every cell of one kind.
inline TileGrid::Tiles uniform(TileKind kind)
{
    TileGrid::Tiles tiles{};
    for (auto &row : tiles)
        row.fill(kind);
    return tiles;
}

// Blank but for the cells given as "3,5=B": row and column from 1, the
// letter of a kind.
inline TileGrid::Tiles painted(const QStringList &cells)
{
    TileGrid::Tiles tiles = uniform(TileKind::Blank);
    for (const QString &cell : cells)
        for (const TileKindFacts &facts : tileKinds)
            if (facts.letter == cell.section(u'=', 1).at(0).toLatin1())
                tiles[cell.section(u',', 0, 0).toInt() - 1][cell.section(u',', 1).section(u'=', 0, 0).toInt() - 1] = facts.kind;
    return tiles;
}

} // namespace LevelTiles
