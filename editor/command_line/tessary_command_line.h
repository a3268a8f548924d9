#pragma once

#include "command_line/tessary_command.h"

#include <QString>
#include <QStringList>

#include <memory>

// Tessary's arguments: the window with a LEVELSET or none, a command of the
// table (command_table.h) with its options and words, help or the version.
namespace TessaryCommandLine {

struct Parsed {
    enum class Answer { Window, Command, Help, Version, UsageError };
    Answer answer = Answer::Window;
    QString levelset; // for the window: continued, or started when missing; empty to ask
    std::unique_ptr<TessaryCommand> command; // for a command, with all it took
    QString problem;  // for a usage error
};

// Reads the arguments that follow the program's name. Touches no file.
Parsed parse(const QStringList &arguments);

QString helpText();
QString versionText();
// What is said when the window has no display, naming what needs none.
QString noDisplayText();

} // namespace TessaryCommandLine
