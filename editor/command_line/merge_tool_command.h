#pragma once

#include "command_line/tessary_command.h"

// --mergetool BASE LOCAL REMOTE MERGED: git mergetool's command. When MERGED
// holds git's conflict markers (a merge by lines, made where Tessary was
// not the driver yet), the three versions are merged again by level and
// cell into it; then the window opens on MERGED with its conflicts.
class MergeToolCommand : public TessaryCommand {
public:
    QString base;
    QString local;
    QString remote;
    QString merged;

    QString word() const override { return QStringLiteral("--mergetool"); }
    QStringList usage() const override { return {QStringLiteral("--mergetool BASE LOCAL REMOTE MERGED")}; }
    QString optionHelp() const override;
    Needs needs() const override { return Needs::Events; }
    std::optional<QString> takePositionals(const QStringList &words) override;
    int run(const CommandContext &context, QTextStream &out, QTextStream &err) override;
    int outputFailure() const override { return CommandLine::trouble; }
    std::optional<QString> windowAfter() const override { return merged; }
};
