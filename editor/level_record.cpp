#include "level_record.h"

namespace LevelRecord {

char code(TileKind kind, Block block)
{
    switch (kind) {
    case TileKind::Wall: return block == Block::First ? '1' : '2';
    case TileKind::Bomb: return block == Block::First ? '3' : '4';
    case TileKind::TimeInc: return '5';
    case TileKind::TimeDec: return '6';
    case TileKind::Poison: return '7';
    case TileKind::Blank: return '0';
    }
    return '0';
}

std::optional<TileKind> kindOfCode(char digit, Block block)
{
    for (const TileKind kind : allTileKinds)
        if (code(kind, block) == digit)
            return kind;
    return std::nullopt;
}

} // namespace LevelRecord
