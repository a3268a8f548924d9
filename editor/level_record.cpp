#include "level_record.h"

namespace LevelRecord {

char code(TileKind kind, Block block)
{
    const TileKindFacts &facts = factsOf(kind);
    return block == Block::First ? facts.firstBlockCode : facts.secondBlockCode;
}

std::optional<TileKind> kindOfCode(char digit, Block block)
{
    for (const TileKindFacts &facts : tileKinds)
        if ((block == Block::First ? facts.firstBlockCode : facts.secondBlockCode) == digit)
            return facts.kind;
    return std::nullopt;
}

} // namespace LevelRecord
