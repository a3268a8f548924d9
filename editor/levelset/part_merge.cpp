/*
 * Merges one part of a levelset from base, ours and theirs. Note lines are merged as sets of lines
 * compared without their line ends, which are kept so that lines taken over stay as written. A
 * level's tiles are merged cell by cell against the base; the record's text then comes from one
 * side and only its number lines are written again when its tiles differ from the merged ones. A
 * header's lines are compared without the count, and the count is merged on its own unless counts
 * come from the levels. Conflicts are returned without their level or header number.
 */
#include "levelset/part_merge.h"

#include "levelset/record_text.h"
#include "model/tile_kind.h"

#include <QSet>

namespace PartMerge {

namespace {

// The lines of a text, each with the line end it has (the last may have none).
QList<QByteArray> rawLines(const QByteArray &text)
{
    // A lone '\r' ends a line too, and "\r\n" stays together: "a\r\nb\rc" gives "a\r\n", "b\r" and
    // "c".
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char character = text[at];
        if (character == '\n' || (character == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
            lines << text.mid(start, at + 1 - start);
            start = at + 1;
        }
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QByteArray withoutEnd(QByteArray line)
{
    // Every trailing '\r' and '\n' goes: "x\r\n" gives "x".
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : rawLines(text))
        lines << withoutEnd(line);
    return lines;
}

QSet<QByteArray> setOf(const QList<QByteArray> &lines)
{
    // Duplicate lines collapse and their order is lost; note lines are compared only by presence.
    return QSet<QByteArray>(lines.begin(), lines.end());
}

// `text` with its lines of numbers written anew for `tiles`, the others kept.
QByteArray withTiles(const QByteArray &text, const TileGrid::Tiles &tiles, const QByteArray &lineEnd)
{
    QByteArray written;
    int position = 0;
    for (const QByteArray &line : rawLines(text)) {
        // The first 16 number lines are replaced in order by the lines at positions 0 to 15; any
        // number line after them is kept as it stands.
        if (RecordText::isNumberLine(line) && position < 16) {
            written += RecordText::line(tiles, position++) + lineEnd;
        } else {
            written += line;
            // Only a last line without an end is given one, so the text always ends in a line end.
            if (!line.endsWith('\n') && !line.endsWith('\r'))
                written += lineEnd;
        }
    }
    return written;
}

QString kindName(TileKind kind)
{
    return QLatin1String(factsOf(kind).name);
}

// A header's lines without its count.
QByteArray withoutCount(const Part &header)
{
    // The count's bytes are cut out and the line ends made '\n', so two headers differing only in
    // count or line ends compare equal.
    return LevelsetParts::withLf(header.text.left(header.countOffset) + header.text.mid(header.countOffset + header.countSize));
}

} // namespace

Notes notes(const QByteArray &base, const QByteArray &ours, const QByteArray &theirs, const QByteArray &lineEnd)
{
    // Compared with '\n' line ends, so a side that only changed line ends counts as unchanged.
    const QByteArray wasRead = LevelsetParts::withLf(base);
    const QByteArray oursRead = LevelsetParts::withLf(ours);
    QByteArray theirsRead = LevelsetParts::withLf(theirs);
    // Theirs changed nothing, or the same as ours: ours is kept byte for byte.
    if (theirsRead == wasRead || theirsRead == oursRead)
        return {ours, false};
    // Only theirs changed: its lines, in the line ends of ours.
    if (oursRead == wasRead)
        return {theirsRead.replace('\n', lineEnd), false};
    const QSet<QByteArray> was = setOf(linesOf(base));
    const QSet<QByteArray> oursSet = setOf(linesOf(ours));
    const QList<QByteArray> theirsLines = linesOf(theirs);
    const QSet<QByteArray> theirsSet = setOf(theirsLines);
    Notes merged;
    // A line of ours goes only when the base had it and theirs dropped it.
    for (const QByteArray &line : rawLines(ours))
        if (const QByteArray text = withoutEnd(line); !was.contains(text) || theirsSet.contains(text))
            merged.lines += line;
    // A line end is added so that the lines of theirs start on a line of their own.
    if (!merged.lines.isEmpty() && !merged.lines.endsWith('\n') && !merged.lines.endsWith('\r'))
        merged.lines += lineEnd;
    QSet<QByteArray> oursAdded;
    for (const QByteArray &line : oursSet)
        if (!was.contains(line))
            oursAdded.insert(line);
    QSet<QByteArray> theirsAdded;
    for (const QByteArray &line : theirsLines)
        if (!was.contains(line)) {
            theirsAdded.insert(line);
            if (!oursSet.contains(line))
                merged.lines += line + lineEnd;
        }
    bool bothRemoved = false;
    for (const QByteArray &line : was)
        bothRemoved = bothRemoved || (!oursSet.contains(line) && !theirsSet.contains(line));
    // A conflict needs a base line removed on both sides and different lines added: base "a", ours
    // "b", theirs "c" removes "a" on both sides and adds {b} against {c}, so "b" and "c" are both
    // kept and twoWays is set.
    merged.twoWays = bothRemoved && oursAdded != theirsAdded;
    return merged;
}

QByteArray linesAdded(const QByteArray &base, const QByteArray &notes)
{
    const QSet<QByteArray> was = setOf(linesOf(base));
    QByteArray added;
    // Lines are compared without their ends and kept with them.
    for (const QByteArray &line : rawLines(notes))
        if (!was.contains(withoutEnd(line)))
            added += line;
    return added;
}

Merged level(const Part *base, const Part &ours, const Part &theirs, const QByteArray &lineEnd)
{
    // With no base, the part was added on both sides: notes merge against nothing and no cell is
    // compared, so the tiles of ours stand.
    static const Part none;
    const Part &was = base ? *base : none;
    Merged merged;
    const Notes notes = PartMerge::notes(was.notes, ours.notes, theirs.notes, lineEnd);
    TileGrid::Tiles tiles = ours.tiles;
    if (base)
        for (int row = 0; row < TileGrid::rows; ++row)
            for (int column = 0; column < TileGrid::columns; ++column) {
                const TileKind before = was.tiles[row][column];
                const TileKind our = ours.tiles[row][column];
                const TileKind their = theirs.tiles[row][column];
                // A cell ours left alone takes theirs's, which may also be the base's; one theirs
                // left alone, or changed alike, keeps ours. Base Blank, ours Bomb, theirs Poison
                // keeps Bomb with a conflict at row and column counted from 1.
                if (our == before)
                    tiles[row][column] = their;
                else if (their != before && their != our)
                    merged.conflicts.push_back({MergeConflict::Kind::CellTwoWays, MergeConflict::Where::Level, 0, row + 1,
                                                column + 1, kindName(our), kindName(their), kindName(before)});
            }
    // The lines of the side that changed the comment lines inside the
    // record, ours where both or neither did.
    const QList<QByteArray> oursComments = RecordText::commentLines(ours.text);
    const QList<QByteArray> theirsComments = RecordText::commentLines(theirs.text);
    const QList<QByteArray> baseComments = RecordText::commentLines(was.text);
    const bool onlyTheirsCommented = oursComments == baseComments && theirsComments != baseComments;
    // Theirs's text is used when only theirs changed the comment lines, or when the merged tiles
    // are exactly theirs and not ours and the comments agree; a level only theirs painted thus
    // keeps theirs's bytes.
    const bool theirsWritten = onlyTheirsCommented || (tiles == theirs.tiles && tiles != ours.tiles && theirsComments == oursComments);
    merged.part = theirsWritten ? theirs : ours;
    // The number lines are written again only when the chosen side's tiles differ from the merged
    // ones.
    if (merged.part.tiles != tiles) {
        merged.part.text = withTiles(merged.part.text, tiles, lineEnd);
        merged.part.tiles = tiles;
    }
    merged.part.notes = notes.lines;
    if (notes.twoWays)
        merged.conflicts.push_back({MergeConflict::Kind::NotesTwoWays, MergeConflict::Where::Level, 0, 0, 0, {}, {}, {}});
    return merged;
}

Merged header(const Part *base, const Part &ours, const Part &theirs, const QByteArray &lineEnd, bool countsFromLevels)
{
    static const Part none = [] {
        Part header;
        header.kind = Part::Kind::Header;
        return header;
    }();
    const Part &was = base ? *base : none;
    Merged merged;
    const Notes notes = PartMerge::notes(was.notes, ours.notes, theirs.notes, lineEnd);
    // Theirs's lines are taken only when there is a base and ours left the lines as the base had
    // them, apart from count and line ends.
    merged.part = withoutCount(ours) == withoutCount(was) && base ? theirs : ours;
    // When counts are made from the levels, the count stays as the chosen side has it.
    if (!countsFromLevels) {
        const QString oursCount = ours.count.trimmed();
        const QString theirsCount = theirs.count.trimmed();
        const QString baseCount = was.count.trimmed();
        QString count = ours.count;
        // Trimmed counts: base "10", ours "10", theirs "12" gives "12"; theirs unchanged or equal
        // to ours keeps ours; both changed two ways, or both added with different counts, keeps
        // ours with a conflict.
        if (oursCount != theirsCount && base && oursCount == baseCount)
            count = theirs.count;
        else if (oursCount != theirsCount && !(base && theirsCount == baseCount))
            merged.conflicts.push_back({MergeConflict::Kind::CountTwoWays, MergeConflict::Where::Header, 0, 0, 0, oursCount,
                                        theirsCount, baseCount});
        // The count is set only when it differs, as when theirs's lines were taken but ours's
        // count kept.
        if (merged.part.count != count)
            merged.part.setCount(count);
    }
    merged.part.notes = notes.lines;
    if (notes.twoWays)
        merged.conflicts.push_back({MergeConflict::Kind::NotesTwoWays, MergeConflict::Where::Header, 0, 0, 0, {}, {}, {}});
    return merged;
}

bool changed(const Part &base, const Part &side, bool countsFromLevels)
{
    // A level counts as changed by its tiles or its comment lines; its note lines play no part
    // here.
    if (base.kind == Part::Kind::Level)
        return side.tiles != base.tiles || RecordText::commentLines(side.text) != RecordText::commentLines(base.text);
    return withoutCount(side) != withoutCount(base) || (!countsFromLevels && side.count.trimmed() != base.count.trimmed());
}

Part inLineEnds(Part part, const QByteArray &from, const QByteArray &lineEnd)
{
    // Same line ends: the part is returned as it came.
    if (from == lineEnd)
        return part;
    // Every occurrence of `from` becomes `lineEnd`.
    const auto convert = [&](const QByteArray &text) { return QByteArray(text).replace(from, lineEnd); };
    part.notes = convert(part.notes);
    if (part.kind == Part::Kind::Level) {
        part.text = convert(part.text);
    } else {
        // The count's place moves with the line ends before it.
        const qsizetype endsBefore = part.text.left(part.countOffset).count(from);
        part.text = convert(part.text);
        // From "\n" to "\r\n" with 3 line ends before the count moves its offset by 3.
        part.countOffset += endsBefore * (lineEnd.size() - from.size());
    }
    return part;
}

} // namespace PartMerge
