/*
 * Builds the header that Export writes and reads the count line of an existing header: where its
 * number stands, what number it declares, whether that fits one byte, and whether a file that was
 * read can take more levels.
 */
#include "levelset/header_text.h"

#include "levelset/levelset_reader.h"

namespace HeaderText {

namespace {

bool isBlank(char character)
{
    return character == ' ' || character == '\t';
}

bool isDirective(std::string_view text)
{
    return text.size() >= 3 && text[0] == '.' && (text[1] == 'd' || text[1] == 'D') && (text[2] == 'b' || text[2] == 'B');
}

} // namespace

QByteArray lines(const QString &countText, HeaderKind kind, const QByteArray &lineEnd)
{
    QByteArray lines;
    lines += ";Created in Quarnix Level Editor v1.0" + lineEnd;
    lines += ";by the Tessary and Glyphon developers." + lineEnd;
    lines += ";bugs/comments to the Tessary issue tracker" + lineEnd;
    // Three empty lines follow the three comment lines, so the identifier line is the seventh, as
    // identifierLineNumber says.
    lines += lineEnd + lineEnd + lineEnd;
    lines += QByteArray(identifierLine.data(), identifierLine.size()) + lineEnd;
    lines += ".db " + countText.toLocal8Bit() + lineEnd;
    if (kind == HeaderKind::FileNew)
        lines += lineEnd + QByteArray(startOfLevelData.data(), startOfLevelData.size()) + lineEnd + lineEnd;
    return lines;
}

qint64 lineCount(HeaderKind kind)
{
    // Counts what lines() writes: 3 comments, 3 empty lines, the identifier and the count make 8,
    // and File > New adds an empty line, its comment and another empty line.
    return kind == HeaderKind::StartUp ? 8 : 11;
}

CountValue countValue(std::string_view line)
{
    std::size_t at = 0;
    while (at < line.size() && isBlank(line[at]))
        ++at;
    const std::string_view text = line.substr(at);
    // A bare directive, after any blanks, holds no count yet, so the offset is the line's end.
    if (isDirective(text) && text.size() == 3)
        return {line.size(), 0, true};
    if (isDirective(text) && isBlank(text[3])) {
        at += 3;
        while (at < line.size() && isBlank(line[at]))
            ++at;
    }
    // Without the directive, the whole line after its leading blanks counts. For "\t.DB\t5 ; five
    // levels", `at` passes the tab, the directive and the second tab to reach 5, and `end` stops
    // at ';' (7) and trims back to 6, which gives offset 5 and size 1.
    std::size_t end = line.find(';', at);
    if (end == std::string_view::npos)
        end = line.size();
    while (end > at && isBlank(line[end - 1]))
        --end;
    return {at, end - at, false};
}

std::optional<qint64> declared(const QString &countText)
{
    bool isNumber = false;
    const qint64 number = countText.trimmed().toLongLong(&isNumber);
    if (!isNumber || number < 0)
        return std::nullopt;
    return number;
}

std::optional<QString> tooManyLevels(qint64 levels)
{
    if (levels <= mostLevels)
        return std::nullopt;
    // For example, 300 levels give a sentence saying the game would read 44, because 300 modulo
    // 256 is 44.
    return QStringLiteral("A count of %1 does not fit the count line's one byte: the game would read %2 levels. A "
                          "levelset holds at most %3; split the levels into levelsets, each with a header of its own.")
        .arg(levels)
        .arg(levels % 256)
        .arg(mostLevels);
}

} // namespace HeaderText

namespace HeaderText {

std::optional<QString> cannotContinue(const LevelsetReader::Summary &summary)
{
    // Checked in this order, so a read error hides the other two reasons.
    if (!summary.result.error.isEmpty())
        return summary.result.error;
    if (summary.headers() == 0)
        return QStringLiteral("It has no header.");
    if (summary.levelsBeforeAnyHeader())
        return QStringLiteral("Line %1: a level stands before the first header.").arg(summary.levelsets.front().firstLevelLine);
    return std::nullopt;
}

} // namespace HeaderText
