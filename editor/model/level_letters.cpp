/*
 * Writes a level as seven lines of kind letters and reads such text back. A failed read names the
 * first line or column that is no level. Both ways take their letters from tileKinds, so read()
 * accepts what of() writes. read() checks the line count first, then each row's letters, then its
 * length.
 */
#include "model/level_letters.h"

#include <QStringList>

namespace LevelLetters {

namespace {

// Matching is case-sensitive, so w is no Wall.
std::optional<TileKind> kindOf(QChar letter)
{
    for (const TileKindFacts &facts : tileKinds)
        if (letter == QLatin1Char(facts.letter))
            return facts.kind;
    return std::nullopt;
}

// A character as a sentence can show it: a space or a control character by name.
QString shown(QChar character)
{
    if (character.isSpace())
        return QStringLiteral("a space");
    if (!character.isPrint())
        return QStringLiteral("U+%1").arg(character.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return QString(character);
}

QString letters()
{
    QStringList each;
    for (const TileKindFacts &facts : tileKinds)
        each << QStringLiteral("%1 %2").arg(QLatin1Char(facts.letter)).arg(QLatin1String(facts.name));
    return each.join(QStringLiteral(", "));
}

} // namespace

QString of(const TileGrid::Tiles &tiles)
{
    QString text;
    for (const auto &row : tiles) {
        for (const TileKind kind : row)
            text += QLatin1Char(factsOf(kind).letter);
        // Every row ends in a newline, the last one too. read() drops the empty piece this leaves
        // after splitting.
        text += u'\n';
    }
    return text;
}

std::variant<TileGrid::Tiles, Problem> read(const QString &text)
{
    // CR LF is replaced first, so that it becomes one break and not two.
    QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').split(u'\n');
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.pop_back();
    if (lines.size() != TileGrid::rows)
        return Problem{QStringLiteral("%1 line%2; a level has %3 lines of %4 letters.")
                           .arg(lines.size())
                           .arg(lines.size() == 1 ? "" : "s")
                           .arg(TileGrid::rows)
                           .arg(TileGrid::columns)};
    TileGrid::Tiles tiles{};
    for (int row = 0; row < TileGrid::rows; ++row) {
        const QString line = lines[row].trimmed();
        // Letters are checked before the length. A 13-letter line with a bad letter in column 4 is
        // refused for that letter, and one with 13 good letters is refused below. Letters past
        // column 12 are never looked at.
        for (int column = 0; column < std::min<int>(line.size(), TileGrid::columns); ++column) {
            const std::optional<TileKind> kind = kindOf(line[column]);
            if (!kind)
                return Problem{QStringLiteral("line %1, column %2: %3 is no kind; the kinds are %4.")
                                   .arg(row + 1)
                                   .arg(column + 1)
                                   .arg(shown(line[column]))
                                   .arg(letters())};
            tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = *kind;
        }
        if (line.size() != TileGrid::columns)
            return Problem{QStringLiteral("line %1 has %2 letters; a row has %3.").arg(row + 1).arg(line.size()).arg(TileGrid::columns)};
    }
    return tiles;
}

} // namespace LevelLetters
