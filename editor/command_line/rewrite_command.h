#pragma once

#include "command_line/tessary_command.h"

#include <vector>

// --rewrite LEVELSET COMMAND... [--output FILE | --output - | --in-place]:
// the levelset rewritten by commands given in order, into a new file, the
// standard output, or in its place with a backup.
class RewriteCommand : public TessaryCommand {
public:
    // One command of --rewrite, levels numbered across the file.
    struct Step {
        enum class Kind { Replace, Delete, Move, Duplicate, SetCount, Join };
        Kind kind = Kind::Delete;
        qint64 level = 0;
        qint64 to = 0;         // --move N:M
        QString otherLevelset; // --replace N=OTHER:M
        qint64 otherLevel = 0;
    };

    QString levelset;
    std::vector<Step> steps;
    QString output; // --output FILE ("-": the standard output)
    bool inPlace = false;

    QString word() const override { return QStringLiteral("--rewrite"); }
    QStringList usage() const override;
    QString optionHelp() const override;
    Took takeOption(const QString &option, WordReader &words) override;
    std::optional<QString> takePositionals(const QStringList &words) override;
    int run(const CommandContext &context, QTextStream &out, QTextStream &err) override;

private:
    bool takeStep(const QString &option, Step::Kind kind, WordReader &words);
    QStringList m_given; // --output and --in-place as given
};
