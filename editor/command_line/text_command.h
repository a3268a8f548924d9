#pragma once

#include "command_line/tessary_command.h"

// --text LEVELSET: the levelset as text a person reads, each level a heading
// and 7 lines of 12 letters, for git's diff; a file that is no levelset
// as it stands, so that git shows its lines.
class TextCommand : public TessaryCommand {
public:
    QString levelset;

    QString word() const override { return QStringLiteral("--text"); }
    QStringList usage() const override { return {QStringLiteral("--text LEVELSET")}; }
    QString optionHelp() const override;
    std::optional<QString> takePositionals(const QStringList &words) override;
    int run(const CommandContext &context, QTextStream &out, QTextStream &err) override;
    int outputFailure() const override { return CommandLine::trouble; }
};
