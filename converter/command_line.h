#pragma once

#include <QString>
#include <QStringList>

// Glyphon without a window, for scripts and makefiles:
//   glyphon --build INPUT NAME [--no-line-split] [--lf-line-ends] [--output-dir DIR]
//   glyphon --help | --version

// What the arguments ask for.
struct CommandLine {
    enum class Action { Build, Help, Version, UsageError };
    Action action = Action::UsageError;
    QString problem;  // what is wrong with the arguments, for a usage error
    QString helpText; // the usage and every option
    QString input;
    QString typedName;
    QString outputDir;
    bool lineSplit = true;
    bool lfLineEnds = false;
};

// Reads the arguments, the program's own name first. Touches no file.
CommandLine parseCommandLine(const QStringList &arguments);

// Runs what the arguments ask for. Needs no display. Gives back the exit
// code: 0 when the calculator files were made, 1 when they were not (the
// reason on one line of standard error), 2 for a usage error.
int runCommandLine(int argc, char *argv[]);
