#include "command_line/stats_command.h"

#include "levelset/levelset_reader.h"
#include "levelset/levelset_stats.h"

#include <QTextStream>

QString StatsCommand::optionHelp() const
{
    return QStringLiteral(
        "  --stats LEVELSET     Print a line of tab-separated counts for each level: its number,\n"
        "                       its levelset and how many cells of each kind it holds.\n");
}

std::optional<QString> StatsCommand::takePositionals(const QStringList &words)
{
    if (words.size() != 1)
        return QStringLiteral("--stats takes one LEVELSET.");
    levelset = words.first();
    return std::nullopt;
}

int StatsCommand::run(const CommandContext &, QTextStream &out, QTextStream &err)
{
    const LevelsetStats::Table table = LevelsetStats::of(levelset);
    if (!table.error.isEmpty())
        return CommandLine::refuse(err, u"tessary", LevelsetReader::errorIn(levelset, table.error, table.errorLine));
    // Written in blocks past the stream; a write that fails is told once,
    // as the output is closed: the device keeps its error.
    out.flush();
    return table.writeTo(*out.device()) ? CommandLine::done : CommandLine::refused;
}
