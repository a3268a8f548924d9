#pragma once

#include <QString>
#include <QStringList>

// Glyphon's arguments:
//   glyphon [FILE]                 the window, with FILE as the input
//   glyphon --build INPUT NAME [--split] [--no-line-split] [--lf-line-ends] [--output-dir DIR]
//   glyphon --build-each INPUT... --output-dir DIR [--split] [--no-line-split] [--lf-line-ends]
//   glyphon --help | --version
namespace GlyphonCommandLine {

struct Request {
    // BuildEach: every input, each named after its file. The words alone
    // say which: no file is looked at to read them.
    enum class Action { Window, Build, BuildEach, Help, Version, UsageError };
    Action action = Action::Window;
    QString input;                     // the window's input, or the file to build; as given
    QString typedName;                 // the output name as typed
    QStringList inputs;                // every file to build, as given
    QString outputDir = QStringLiteral(".");
    bool outputDirGiven = false;
    bool split = false;                // into programs that each fit a calculator's free memory
    bool lineSplit = true;
    bool lfLineEnds = false;
    QString problem;                   // what is wrong, for a usage error
};

// Reads the arguments that follow the program's name. Touches no file.
Request parse(const QStringList &arguments);

QString helpText();
QString versionText();

} // namespace GlyphonCommandLine
