#pragma once

#include "command_line/tessary_command.h"

// --stats LEVELSET: a header line, then a line of tab-separated counts for
// each level: its number, its levelset and its cells of each kind.
class StatsCommand : public TessaryCommand {
public:
    QString levelset;

    QString word() const override { return QStringLiteral("--stats"); }
    QStringList usage() const override { return {QStringLiteral("--stats LEVELSET")}; }
    QString optionHelp() const override;
    std::optional<QString> takePositionals(const QStringList &words) override;
    int run(const CommandContext &context, QTextStream &out, QTextStream &err) override;
};
