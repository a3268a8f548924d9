#include "levelset/levelset_text.h"

#include "model/tile_kind.h"

namespace LevelsetText {

namespace {

// Lines as they stand, each ended by LF.
QByteArray asLines(const QByteArray &text)
{
    QByteArray lines = LevelsetParts::withLf(text);
    if (!lines.isEmpty() && !lines.endsWith('\n'))
        lines += '\n';
    return lines;
}

} // namespace

QByteArray of(const LevelsetParts &levelset)
{
    QByteArray text = "; levels as letters:";
    for (const TileKindFacts &facts : tileKinds)
        text += ' ' + QByteArray(1, facts.letter) + ' ' + facts.name + (facts.kind == TileKind::Blank ? "" : ",");
    text += '\n';
    for (const LevelsetParts::Part &part : levelset.parts) {
        text += asLines(part.notes);
        if (part.kind == LevelsetParts::Part::Kind::Header) {
            text += asLines(part.text);
            continue;
        }
        // No number: a level inserted or deleted leaves the others' lines as they were.
        text += "level\n";
        for (const auto &row : part.tiles) {
            for (const TileKind kind : row)
                text += factsOf(kind).letter;
            text += '\n';
        }
    }
    return text + asLines(levelset.tail);
}

} // namespace LevelsetText
