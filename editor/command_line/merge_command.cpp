/*
 * Merges three versions of a levelset as git's merge driver. All three are read first. If any is
 * no levelset, git merge-file merges them by lines; otherwise LevelsetMerge merges them by level
 * and cell. The result replaces target whole, and only after every read succeeded, so trouble
 * leaves OURS unchanged. The conflict count and whether lines were used stay in the fields for a
 * caller to read after run.
 */
#include "command_line/merge_command.h"

#include "command_line/git_run.h"
#include "levelset/levelset_merge.h"
#include "levelset/levelset_parts.h"

#include "printed_name.h"
#include "whole_file.h"

#include <QTextStream>

namespace {

// Trouble, exit 2, whatever refuse returns.
int fail(QTextStream &err, const QString &reason)
{
    CommandLine::refuse(err, u"tessary", reason);
    return CommandLine::trouble;
}

// The file at `path` replaced whole with `bytes`, or left as it was and why.
std::optional<QString> replaceWhole(const QString &path, const QByteArray &bytes)
{
    if (const std::optional<QString> problem = WholeFile::replace(path, bytes))
        return QStringLiteral("Cannot write %1: %2. Nothing was merged.").arg(printedName(path), *problem);
    return std::nullopt;
}

} // namespace

QString MergeCommand::optionHelp() const
{
    return QStringLiteral(
        "  --merge BASE OURS THEIRS [PATH]\n"
        "                       Merge by level and cell, as git's merge driver (%O %A %B %P), into\n"
        "                       OURS; PATH names the file in what is told. Exit 0 when clean, 1\n"
        "                       with conflicts (each told, and noted before its part), 2 on trouble\n"
        "                       (OURS unchanged). Versions that are no levelset merge by lines.\n");
}

std::optional<QString> MergeCommand::takePositionals(const QStringList &words)
{
    if (words.size() != 3 && words.size() != 4)
        return QStringLiteral("--merge takes three levelsets, BASE, OURS and THEIRS, and the name of the file merged, PATH.");
    base = words[0];
    ours = words[1];
    theirs = words[2];
    // git names the user's file as PATH; without it, OURS is the name.
    path = words.value(3, ours);
    // target is OURS here. A caller may point it elsewhere afterwards, as the merge tool does.
    target = ours;
    return std::nullopt;
}

int MergeCommand::run(const CommandContext &, QTextStream &, QTextStream &err)
{
    const QString paths[3] = {base, ours, theirs};
    // The names carry PATH, so that errors and conflicts speak of the file as the user knows it: a
    // PATH of levels.z80 gives "levels.z80 (base)".
    const QString names[3] = {path + QStringLiteral(" (base)"), path, path + QStringLiteral(" (theirs)")};
    LevelsetParts versions[3];
    QString noLevelset;
    for (int at = 0; at < 3; ++at) {
        versions[at] = LevelsetParts::readFile(paths[at], names[at]);
        // Only the first version that is no levelset gives the reason told. Any other read error
        // stops the merge at once, even after a version that is no levelset was found.
        if (versions[at].noLevelset && noLevelset.isEmpty())
            noLevelset = versions[at].error;
        else if (!versions[at].error.isEmpty() && !versions[at].noLevelset)
            return fail(err, versions[at].error + QStringLiteral(" Nothing was merged."));
    }
    if (!noLevelset.isEmpty())
        return mergeByLines(noLevelset, err);
    const LevelsetMerge::Merged merged = LevelsetMerge::merge(
        versions[0], versions[1], versions[2], GitRun::rebasing() ? MergeConflict::Sides::Rebase : MergeConflict::Sides::Merge);
    if (const std::optional<QString> problem = replaceWhole(target, merged.result.bytes()))
        return fail(err, *problem);
    conflicts = merged.conflicts.size();
    for (const MergeConflict &conflict : merged.conflicts)
        err << "tessary: " << printedName(path) << ": conflict: " << conflict.told() << '\n';
    return merged.conflicts.empty() ? CommandLine::done : CommandLine::differ;
}

// Versions that are no levelset, merged line by line as git merges text,
// with git's own markers where the lines clash.
int MergeCommand::mergeByLines(const QString &why, QTextStream &err)
{
    mergedByLines = true;
    const GitRun::Ran merged = GitRun::git({QStringLiteral("merge-file"), QStringLiteral("-p"), QStringLiteral("-L"),
                                            QStringLiteral("ours"), QStringLiteral("-L"), QStringLiteral("base"),
                                            QStringLiteral("-L"), QStringLiteral("theirs"), QStringLiteral("--"), ours, base,
                                            theirs});
    // git merge-file exits with the number of clashes, or a negative number on trouble.
    if (merged.exitCode < 0 || merged.exitCode > 127)
        return fail(err, QStringLiteral("%1 Nothing was merged: git merge-file failed: %2")
                             .arg(why, merged.error.isEmpty() ? QStringLiteral("it did not end well.") : merged.error));
    // With -p git prints the merge instead of writing it, so OURS is replaced here in the same
    // whole way as a levelset merge.
    if (const std::optional<QString> problem = replaceWhole(target, merged.out))
        return fail(err, *problem);
    err << "tessary: " << why << " Merged by lines, as git merges text";
    if (merged.exitCode > 0)
        err << "; " << printedName(path) << " holds git's conflict markers where the lines clash";
    err << ".\n";
    return merged.exitCode > 0 ? CommandLine::differ : CommandLine::done;
}
