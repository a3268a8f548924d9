#include "command_line/merge_tool_command.h"

#include "command_line/git_run.h"
#include "levelset/levelset_merge.h"
#include "levelset/levelset_parts.h"
#include "levelset/levelset_reader.h"

#include "printed_name.h"
#include "regular_file.h"
#include "whole_file.h"

#include <QFile>
#include <QTextStream>

#include <fcntl.h>

namespace {

bool holdsConflictMarkers(const QByteArray &bytes)
{
    for (const QByteArray &line : LevelsetParts::withLf(bytes).split('\n'))
        if (line.startsWith("<<<<<<<") && LevelsetReader::isConflictMarker(std::string_view(line.constData(), std::size_t(line.size()))))
            return true;
    return false;
}

} // namespace

QString MergeToolCommand::optionHelp() const
{
    return QStringLiteral(
        "  --mergetool BASE LOCAL REMOTE MERGED\n"
        "                       For git mergetool: a MERGED with git's conflict markers is merged\n"
        "                       again by level and cell from the three versions; then the window\n"
        "                       opens on MERGED, Edit > Next Conflict (F8) going to each conflict.\n");
}

std::optional<QString> MergeToolCommand::takePositionals(const QStringList &words)
{
    if (words.size() != 4)
        return QStringLiteral("--mergetool takes four files, BASE, LOCAL, REMOTE and MERGED, as git mergetool gives them.");
    base = words[0];
    local = words[1];
    remote = words[2];
    merged = words[3];
    return std::nullopt;
}

int MergeToolCommand::run(const CommandContext &, QTextStream &, QTextStream &err)
{
    // A levelset already, or something the window will refuse and say why: it stays as it is.
    if (LevelsetParts::readFile(merged).error.isEmpty())
        return CommandLine::done;
    QFile file;
    if (!RegularFile::openInto(file, merged, O_RDONLY, QIODevice::ReadOnly).ok() || !holdsConflictMarkers(file.readAll()))
        return CommandLine::done;
    const QString paths[3] = {base, local, remote};
    LevelsetParts versions[3];
    for (int at = 0; at < 3; ++at) {
        versions[at] = LevelsetParts::readFile(paths[at], printedName(merged));
        if (!versions[at].error.isEmpty()) {
            CommandLine::refuse(err, u"tessary", versions[at].error + QStringLiteral(" It was not merged again by level."));
            return CommandLine::trouble;
        }
    }
    const LevelsetMerge::Merged result = LevelsetMerge::merge(
        versions[0], versions[1], versions[2], GitRun::rebasing() ? MergeConflict::Sides::Rebase : MergeConflict::Sides::Merge);
    if (const std::optional<QString> problem = WholeFile::replace(merged, result.result.bytes())) {
        CommandLine::refuse(err, u"tessary", QStringLiteral("Cannot write %1: %2.").arg(printedName(merged), *problem));
        return CommandLine::trouble;
    }
    err << "tessary: " << printedName(merged) << " held git's conflict markers; it was merged again by level and cell";
    err << (result.conflicts.empty() ? QStringLiteral(", cleanly.\n")
                                     : QStringLiteral(", with %1 conflict(s).\n").arg(result.conflicts.size()));
    return result.conflicts.empty() ? CommandLine::done : CommandLine::differ;
}
