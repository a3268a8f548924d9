/*
 * Serves git mergetool. A MERGED that already reads as a levelset, or that holds no git conflict
 * marker, is left as it is. Otherwise the three versions are merged again through MergeCommand
 * into MERGED. The window then opens on MERGED through windowAfter.
 */
#include "command_line/merge_tool_command.h"

#include "command_line/merge_command.h"
#include "levelset/levelset_parts.h"
#include "levelset/levelset_reader.h"

#include "printed_name.h"
#include "regular_file.h"

#include <QFile>
#include <QTextStream>

#include <fcntl.h>

namespace {

bool holdsConflictMarkers(const QByteArray &bytes)
{
    // The quick prefix test runs before the reader's full check of a marker line.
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

int MergeToolCommand::run(const CommandContext &context, QTextStream &out, QTextStream &err)
{
    // A levelset already, or something the window will refuse and say why: it stays as it is.
    if (LevelsetParts::readFile(merged).error.isEmpty())
        return CommandLine::done;
    QFile file;
    // A file that cannot be opened here is left for the window to refuse, like one that is no
    // levelset.
    if (!RegularFile::openInto(file, merged, O_RDONLY, QIODevice::ReadOnly).ok() || !holdsConflictMarkers(file.readAll()))
        return CommandLine::done;
    // The driver's merge, into MERGED, as git would have run it with the driver set up.
    MergeCommand byLevel;
    byLevel.base = base;
    byLevel.ours = local;
    byLevel.theirs = remote;
    byLevel.path = merged;
    byLevel.target = merged;
    // MergeCommand writes MERGED and tells its own conflicts; its answer passes through as this
    // command's exit code.
    const int answer = byLevel.run(context, out, err);
    // Merged by lines again, it said so itself.
    if (answer == CommandLine::trouble || byLevel.mergedByLines)
        return answer;
    err << "tessary: " << printedName(merged) << " held git's conflict markers; it was merged again by level and cell";
    err << (byLevel.conflicts == 0 ? QStringLiteral(", cleanly.\n")
                                   : QStringLiteral(", with %1 conflict(s).\n").arg(byLevel.conflicts));
    return answer;
}
