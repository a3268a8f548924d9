#pragma once

#include <QByteArray>

#include <optional>

// A repository's .gitattributes as --git-setup reads it: a line that names
// the levelsets' diff and merge is added once, after what was there.
namespace GitAttributes {

// The rule --git-setup writes.
inline constexpr char levelsetRule[] = "*.z80 diff=quarnix merge=quarnix";

// `had` with `rule` as a line of its own after it, or nothing when a line
// of `had` (ended by LF, CR LF or CR) is the rule already.
std::optional<QByteArray> withRule(const QByteArray &had, const QByteArray &rule);

} // namespace GitAttributes
