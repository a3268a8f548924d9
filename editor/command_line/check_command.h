#pragma once

#include "command_line/tessary_command.h"

// --check [--allow-fewer] LEVELSET: each levelset's header line, count and
// levels, and whether the game reads it whole.
class CheckCommand : public TessaryCommand {
public:
    QString levelset;
    bool allowFewer = false; // a header that declares more levels than follow only warns

    QString word() const override { return QStringLiteral("--check"); }
    QStringList usage() const override { return {QStringLiteral("--check [--allow-fewer] LEVELSET")}; }
    QString optionHelp() const override;
    Took takeOption(const QString &option, WordReader &words) override;
    std::optional<QString> takePositionals(const QStringList &words) override;
    int run(const CommandContext &context, QTextStream &out, QTextStream &err) override;
};
