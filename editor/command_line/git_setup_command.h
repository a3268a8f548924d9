#pragma once

#include "command_line/tessary_command.h"

// --git-setup: the git repository of the current folder told to diff and
// merge levelsets with this Tessary: the rule in its .gitattributes, once,
// and the drivers in its configuration.
class GitSetupCommand : public TessaryCommand {
public:
    QString word() const override { return QStringLiteral("--git-setup"); }
    QStringList usage() const override { return {QStringLiteral("--git-setup")}; }
    QString optionHelp() const override;
    // git is started, and the program's own path is what git is told to start.
    Needs needs() const override { return Needs::Events; }
    std::optional<QString> takePositionals(const QStringList &words) override;
    int run(const CommandContext &context, QTextStream &out, QTextStream &err) override;
};
