#pragma once

#include <QString>
#include <QStringList>

// Glyphon's arguments:
//   glyphon [FILE]                 the window, with FILE as the input
//   glyphon --build INPUT NAME [--no-line-split] [--lf-line-ends] [--output-dir DIR]
//   glyphon --help | --version
namespace GlyphonCommandLine {

struct Request {
    enum class Action { Window, Build, Help, Version, UsageError };
    Action action = Action::Window;
    QString input;                     // the window's input, or the file to build; as given
    QString typedName;                 // the output name as typed
    QString outputDir = QStringLiteral(".");
    bool lineSplit = true;
    bool lfLineEnds = false;
    QString problem;                   // what is wrong, for a usage error
};

// Reads the arguments that follow the program's name. Touches no file.
Request parse(const QStringList &arguments);

QString helpText();
QString versionText();

} // namespace GlyphonCommandLine
