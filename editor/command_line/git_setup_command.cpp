#include "command_line/git_setup_command.h"

#include "command_line/git_run.h"
#include "levelset/git_attributes.h"
#include "levelset/levelset_parts.h"

#include "printed_name.h"
#include "regular_file.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <fcntl.h>

namespace {

int fail(QTextStream &err, const QString &reason)
{
    return CommandLine::refuse(err, u"tessary", reason);
}

// A word for git's shell: in single quotes, each quote of its own closed and reopened.
QString shellQuoted(const QString &word)
{
    QString quoted = word;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// A small file of the repository's own, or nothing where there is none; why
// it cannot be read, or nothing.
std::optional<QString> readSmall(const QString &path, QByteArray &bytes)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QFile file;
    if (const RegularFile::Opened opened = RegularFile::openInto(file, path, O_RDONLY, QIODevice::ReadOnly); !opened.ok())
        return QStringLiteral("Cannot read %1: %2.").arg(printedName(path), opened.problem);
    bytes = file.read(LevelsetParts::largestFile);
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Cannot read %1: %2.").arg(printedName(path), file.errorString());
    return std::nullopt;
}

// The program as git is told to start it: tessary where the one found on
// the PATH is this one, so that a program moved or installed anew keeps
// working; else its whole path, for git's shell.
QString programWord(const QString &program)
{
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("tessary"));
    if (!onPath.isEmpty() && QFileInfo(onPath).canonicalFilePath() == QFileInfo(program).canonicalFilePath())
        return QStringLiteral("tessary");
    return shellQuoted(program);
}

} // namespace

QString GitSetupCommand::optionHelp() const
{
    return QStringLiteral(
        "  --git-setup          Tell the git repository of the current folder to diff and merge\n"
        "                       *.z80 levelsets with Tessary.\n");
}

std::optional<QString> GitSetupCommand::takePositionals(const QStringList &words)
{
    if (!words.isEmpty())
        return QStringLiteral("--git-setup takes no file; it sets up the git repository of the current folder.");
    return std::nullopt;
}

int GitSetupCommand::run(const CommandContext &context, QTextStream &out, QTextStream &err)
{
    const GitRun::Ran top = GitRun::git({QStringLiteral("rev-parse"), QStringLiteral("--show-toplevel")});
    if (top.exitCode != 0)
        return fail(err, top.error.isEmpty() ? QStringLiteral("This is no git repository.") : top.error);
    const QString root = QString::fromLocal8Bit(top.out).trimmed();

    // The rule, unless one names levelsets already: a rule the team narrowed stays as it is.
    const QString attributesPath = QDir(root).filePath(QStringLiteral(".gitattributes"));
    QByteArray attributes;
    if (const std::optional<QString> problem = readSmall(attributesPath, attributes))
        return fail(err, *problem);
    const std::optional<QByteArray> named = GitAttributes::levelsetLine(attributes);
    const QByteArray rule = named.value_or(GitAttributes::levelsetRule);
    if (!named)
        if (const std::optional<QString> problem = WholeFile::replace(attributesPath, GitAttributes::withLine(attributes, rule)))
            return fail(err, QStringLiteral("Cannot write %1: %2.").arg(printedName(attributesPath), *problem));

    // The backups a rewrite keeps beside a levelset stay out of what git adds.
    const QString ignorePath = QDir(root).filePath(QStringLiteral(".gitignore"));
    QByteArray ignored;
    if (const std::optional<QString> problem = readSmall(ignorePath, ignored))
        return fail(err, *problem);
    QStringList patternsAdded;
    for (const char *pattern : GitAttributes::backupPatterns)
        if (!GitAttributes::hasLine(ignored, pattern)) {
            ignored = GitAttributes::withLine(ignored, pattern);
            patternsAdded << QString::fromLatin1(pattern);
        }
    if (!patternsAdded.isEmpty())
        if (const std::optional<QString> problem = WholeFile::replace(ignorePath, ignored))
            return fail(err, QStringLiteral("Cannot write %1: %2.").arg(printedName(ignorePath), *problem));

    // git reads % in the driver's command as a place of its own: %% is one.
    const QString tessary = programWord(context.programPath);
    const QString driverProgram = QString(tessary).replace(u'%', QStringLiteral("%%"));
    const QList<QStringList> settings = {
        {QStringLiteral("diff.quarnix.textconv"), tessary + QStringLiteral(" --text")},
        {QStringLiteral("merge.quarnix.name"), QStringLiteral("Quarnix levelsets, merged by level and cell")},
        {QStringLiteral("merge.quarnix.driver"), driverProgram + QStringLiteral(" --merge %O %A %B %P")},
        // git mergetool runs this through the shell, its files in variables.
        {QStringLiteral("mergetool.quarnix.cmd"), tessary + QStringLiteral(" --mergetool -- \"$BASE\" \"$LOCAL\" \"$REMOTE\" \"$MERGED\"")},
        // The window ends as the user closes it, whatever was saved: git asks
        // whether the merge is done unless the levelset was saved.
        {QStringLiteral("mergetool.quarnix.trustExitCode"), QStringLiteral("false")},
    };
    for (const QStringList &setting : settings) {
        const GitRun::Ran set = GitRun::git({QStringLiteral("config"), setting[0], setting[1]}, root);
        if (set.exitCode != 0)
            return fail(err, QStringLiteral("git config %1 failed: %2").arg(setting[0], set.error));
    }
    out << (named ? QStringLiteral("%1 already names levelsets: %2\n") : QStringLiteral("Wrote to %1: %2\n"))
               .arg(printedName(attributesPath), printedName(QString::fromUtf8(rule)));
    if (patternsAdded.isEmpty())
        out << printedName(ignorePath) << " already keeps the backups of rewrites out of git.\n";
    else
        out << "Wrote to " << printedName(ignorePath) << ": " << patternsAdded.join(u' ') << ", the backups of rewrites\n";
    for (const QStringList &setting : settings)
        out << "Set git config " << setting[0] << " to " << setting[1] << '\n';
    out << "Commit .gitattributes and .gitignore. git keeps the drivers in each clone's own configuration: "
           "each clone runs tessary --git-setup once. After a merge with conflicts, git mergetool --tool=quarnix "
           "opens each levelset in the window.\n";
    return CommandLine::done;
}
