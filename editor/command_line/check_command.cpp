#include "command_line/check_command.h"

#include "levelset/levelset_check.h"
#include "levelset/levelset_reader.h"

#include "printed_name.h"

#include <QTextStream>

QString CheckCommand::optionHelp() const
{
    return QStringLiteral(
        "  --check LEVELSET     Tell each levelset's header line, its count and its levels; exit 1\n"
        "                       when a record is not well-formed or a count does not match.\n"
        "  --allow-fewer        With --check: fewer levels than the header declares only warn,\n"
        "                       for a levelset still growing.\n");
}

TessaryCommand::Took CheckCommand::takeOption(const QString &option, WordReader &words)
{
    return flag(option, u"--allow-fewer", allowFewer, words);
}

std::optional<QString> CheckCommand::takePositionals(const QStringList &words)
{
    if (words.size() != 1)
        return QStringLiteral("--check takes one LEVELSET.");
    levelset = words.first();
    return std::nullopt;
}

int CheckCommand::run(const CommandContext &, QTextStream &out, QTextStream &err)
{
    const LevelsetCheck::Verdict verdict = LevelsetCheck::of(LevelsetReader::summarize(levelset), printedName(levelset), allowFewer);
    for (const QString &line : verdict.lines)
        out << line << '\n';
    if (verdict.problem)
        return CommandLine::refuse(err, u"tessary", *verdict.problem);
    for (const QString &warning : verdict.warnings)
        err << "tessary: warning: " << warning << '\n';
    return CommandLine::done;
}
