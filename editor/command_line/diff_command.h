#pragma once

#include "command_line/tessary_command.h"

// --diff [--notes] OLD NEW [OUT.png | OUT.pdf]: each change from one version
// of a levelset to another, a line each, and drawn if asked. It answers as
// diff does: 0 the same, 1 different, 2 trouble.
class DiffCommand : public TessaryCommand {
public:
    QString older;
    QString newer;
    QString picture; // empty when none is drawn
    bool notes = false; // the note lines that changed are told too

    QString word() const override { return QStringLiteral("--diff"); }
    QStringList usage() const override { return {QStringLiteral("--diff [--notes] OLD NEW [OUT.png | OUT.pdf]")}; }
    QString optionHelp() const override;
    Needs needs() const override { return Needs::Fonts; }
    Took takeOption(const QString &option, WordReader &words) override;
    std::optional<QString> takePositionals(const QStringList &words) override;
    int run(const CommandContext &context, QTextStream &out, QTextStream &err) override;
    int outputFailure() const override { return CommandLine::trouble; }
};
