#pragma once

#include <QByteArray>

#include <optional>

// A repository's .gitattributes and .gitignore as --git-setup reads them:
// what names levelsets, and lines added once, after what was there.
namespace GitAttributes {

// The rule --git-setup writes where no rule names levelsets yet.
inline constexpr char levelsetRule[] = "*.z80 diff=quarnix merge=quarnix";
// What keeps the backups of a rewrite out of what git adds.
inline constexpr char backupPatterns[][16] = {"*.z80.bak", "*.z80.*.bak"};

// The line of `had` that names levelsets, the rule or one a team narrowed
// ("game/levels*.z80 diff=quarnix merge=quarnix"), or nothing.
std::optional<QByteArray> levelsetLine(const QByteArray &had);
// Whether a line of `had` (ended by LF, CR LF or CR) is `line`.
bool hasLine(const QByteArray &had, const QByteArray &line);
// `had` with `line` after it, a line of its own.
QByteArray withLine(const QByteArray &had, const QByteArray &line);

} // namespace GitAttributes
