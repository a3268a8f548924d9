#pragma once

#include "glyphon_command_line.h"

class QTextStream;

// What glyphon does without its window, once the arguments are read.
namespace GlyphonCommands {

// Builds the request's input, the files made told on `out`, a refusal or a
// warning on one line each of `err`; the exit code: 0 when the calculator
// files were made, 1 when they were not. A split text keeps the record
// of the parts it made in `dataFolder`. Needs an application object, not a display.
int build(const GlyphonCommandLine::Request &request, const QString &dataFolder, QTextStream &out, QTextStream &err);
// Builds each input under the name made of its file name, one after
// another (each split into programs with --split), and ends with a table of
// input, name and outcome on `out`; two inputs that would get one name are
// refused before anything is built. 0 when all were made.
int buildEach(const GlyphonCommandLine::Request &request, const QString &dataFolder, QTextStream &out, QTextStream &err);

} // namespace GlyphonCommands
