#pragma once

#include <QString>
#include <QStringList>

// Glyphon's arguments:
//   glyphon [FILE]                 the window, with FILE as the input
//   glyphon --build INPUT NAME [--split] [--no-line-split] [--lf-line-ends] [--output-dir DIR]
//   glyphon --build INPUT... --output-dir DIR [--no-line-split] [--lf-line-ends]
//   glyphon --help | --version
namespace GlyphonCommandLine {

struct Request {
    // BuildMany: one input, or three or more, each named after its file.
    // Two are an INPUT and a NAME here; the build takes them as two inputs
    // when --output-dir was given and the second names an existing file.
    enum class Action { Window, Build, BuildMany, Help, Version, UsageError };
    Action action = Action::Window;
    QString input;                     // the window's input, or the file to build; as given
    QString typedName;                 // the output name as typed
    QStringList inputs;                // every file to build, as given
    QString outputDir = QStringLiteral(".");
    bool outputDirGiven = false;
    bool split = false;                // in parts that each fit a calculator's free memory
    bool lineSplit = true;
    bool lfLineEnds = false;
    QString problem;                   // what is wrong, for a usage error
};

// Reads the arguments that follow the program's name. Touches no file.
Request parse(const QStringList &arguments);

QString helpText();
QString versionText();

} // namespace GlyphonCommandLine
