#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>

// The count line of a levelset's header, as Export writes it (".db 5") and
// as hand-written assembly spells it ("\t.DB\t5 ; five levels").
namespace HeaderText {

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

} // namespace HeaderText
