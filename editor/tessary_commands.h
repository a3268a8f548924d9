#pragma once

#include "tessary_command_line.h"

#include <QString>

#include <optional>

class QImage;
class QTextStream;

// What Tessary does without its window, for scripts and a game's
// Makefile. Each gives back the exit code: 0 done, 1 refused or failed
// (the reason on one line of `err`).
namespace TessaryCommands {

// An in-place rewrite records its backup at `backupRecord`, and removes
// only older backups recorded there.
int rewrite(const TessaryCommandLine::Request &request, const QString &backupRecord, QTextStream &out, QTextStream &err);
// With `allowFewer`, a header that declares more levels than follow only warns.
int check(const QString &levelset, bool allowFewer, QTextStream &out, QTextStream &err);
// A header line, then one tab-separated line per level: its number, its
// levelset and its counts of each kind.
int stats(const QString &levelset, QTextStream &out, QTextStream &err);
// A level or a sheet of all levels as a picture, or printable pages as a
// PDF file. Needs a QGuiApplication for its fonts, which needs no display offscreen.
int picture(const TessaryCommandLine::Request &request, QTextStream &out, QTextStream &err);
// Why a picture cannot be written to `output`: its name asks for no format
// Tessary writes, or something that is no picture stands there; nothing when it can.
std::optional<QString> pictureProblem(const QString &output);
// `drawn` written to `output` in the format its name asks for, or on A4
// pages of a PDF file titled `title`.
int writePicture(const QImage &drawn, const QString &output, const QString &title, QTextStream &out, QTextStream &err);

} // namespace TessaryCommands
