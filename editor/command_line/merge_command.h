#pragma once

#include "command_line/tessary_command.h"

// --merge BASE OURS THEIRS [PATH]: three versions of a levelset merged by
// level and cell into OURS, as git's merge driver (%O %A %B %P); PATH names
// the file in what is told. Versions that are no levelset merge by lines,
// as git merges text. It answers 0 clean, 1 with conflicts, 2 on trouble.
class MergeCommand : public TessaryCommand {
public:
    QString base;
    QString ours;
    QString theirs;
    QString path; // the file's name as the user knows it; OURS when not given
    QString target; // the file the result replaces: OURS when not given
    std::size_t conflicts = 0; // told by the last run
    bool mergedByLines = false; // the last run found a version that is no levelset

    QString word() const override { return QStringLiteral("--merge"); }
    QStringList usage() const override { return {QStringLiteral("--merge BASE OURS THEIRS [PATH]")}; }
    QString optionHelp() const override;
    // git merge-file is started for versions that are no levelset.
    Needs needs() const override { return Needs::Events; }
    std::optional<QString> takePositionals(const QStringList &words) override;
    int run(const CommandContext &context, QTextStream &out, QTextStream &err) override;
    int outputFailure() const override { return CommandLine::trouble; }

private:
    int mergeByLines(const QString &why, QTextStream &err);
};
