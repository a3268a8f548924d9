#pragma once

#include <QString>
#include <QStringList>

// Tessary's arguments:
//   tessary [LEVELSET]
//   tessary --help | --version
namespace TessaryCommandLine {

struct Request {
    enum class Action { Edit, Help, Version, UsageError };
    Action action = Action::Edit;
    QString levelset; // to continue, or to start when it does not exist; empty to ask
    QString problem;  // what is wrong, for a usage error
};

// Reads the arguments that follow the program's name. Touches no file.
Request parse(const QStringList &arguments);

QString helpText();
QString versionText();

} // namespace TessaryCommandLine
