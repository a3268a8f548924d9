#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>

namespace LevelsetReader {
struct Summary;
}

// The two headers a new levelset can receive.
enum class HeaderKind { StartUp, FileNew };

// A levelset's header as Export writes it, and its count line as
// hand-written assembly spells it ("\t.DB\t5 ; five levels").
namespace HeaderText {

// The identifier line, which begins a levelset: .db "QRXLVL",0.
inline constexpr std::string_view identifierLine = R"(.db "QRXLVL",0)";
// The comment that File > New writes after the count line.
inline constexpr std::string_view startOfLevelData = ";Start of Level Data...";
// Where the identifier line stands in a header written into an empty file.
inline constexpr qint64 identifierLineNumber = 7;

// The header's lines, each ended by `lineEnd`, with the count as typed.
QByteArray lines(const QString &countText, HeaderKind kind, const QByteArray &lineEnd = QByteArrayLiteral("\r\n"));
// How many lines that is: 8 or 11.
qint64 lineCount(HeaderKind kind);

// Where the count stands in its line: after the .db directive and the
// blanks behind it, up to a comment or the line's end, blanks trimmed.
struct CountValue {
    std::size_t offset = 0;
    std::size_t size = 0;
    // The line is the bare directive: a count put there needs a blank before it.
    bool needsBlank = false;
};
CountValue countValue(std::string_view line);

// The number a count text declares, or nothing when it is no number.
std::optional<qint64> declared(const QString &countText);

// The count line is one byte: the most levels a levelset can declare. The
// assembler writes a larger count modulo 256 without a word, and the game
// reads that many levels.
inline constexpr qint64 mostLevels = 255;
// Why `levels` cannot be declared in one levelset, as a sentence, or nothing.
std::optional<QString> tooManyLevels(qint64 levels);

// Why a file Tessary read is no levelset that Export can go on with, or
// nothing: it must be whole, hold a header, and no level before it.
std::optional<QString> cannotContinue(const LevelsetReader::Summary &summary);

} // namespace HeaderText
