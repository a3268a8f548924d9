/*
 * Writes a level's record as Export Level does, one number line at a time, and tells a record's
 * number lines from its comment and blank lines.
 */
#include "levelset/record_text.h"

namespace RecordText {

QByteArray line(const TileGrid::Tiles &tiles, int position)
{
    using LevelRecord::Block;
    // Positions before linesPerBlock belong to the first block, the rest to the second; row
    // repeats in each block.
    const Block block = position < LevelRecord::linesPerBlock ? Block::First : Block::Second;
    const int row = position % LevelRecord::linesPerBlock;
    QByteArray text = QByteArrayLiteral(".db ");
    for (int column = 0; column < TileGrid::columns; ++column) {
        if (column > 0)
            text += ',';
        // The row equal to TileGrid::rows is the block's closing line, all zeros.
        text += row == TileGrid::rows
            ? '0'
            : LevelRecord::code(tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)], block);
    }
    return text;
}

QByteArray lines(const TileGrid::Tiles &tiles, const QByteArray &lineEnd)
{
    QByteArray text;
    // The reserve is only an estimate; the text still grows if it needs more.
    text.reserve(LevelRecord::lineCount * (27 + lineEnd.size()));
    for (int position = 0; position < LevelRecord::lineCount; ++position)
        text += line(tiles, position) + lineEnd;
    return text;
}

bool isNumberLine(const QByteArray &line)
{
    const QByteArray text = line.trimmed();
    // After trimming, ".db" in any case followed by a space or a tab; ".db" alone is not a number
    // line.
    return text.size() > 3 && text.left(3).toLower() == ".db" && (text[3] == ' ' || text[3] == '\t');
}

QList<QByteArray> commentLines(const QByteArray &text)
{
    QList<QByteArray> comments;
    // Every kind of line end is made '\n' before splitting; empty lines are dropped, so blank
    // lines do not count as comments.
    for (const QByteArray &line : QByteArray(text).replace("\r\n", "\n").replace('\r', '\n').split('\n'))
        if (!line.isEmpty() && !isNumberLine(line))
            comments << line;
    return comments;
}

} // namespace RecordText
