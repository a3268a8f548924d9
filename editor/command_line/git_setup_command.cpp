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
    const QString attributesPath = QDir(root).filePath(QStringLiteral(".gitattributes"));
    const QByteArray rule = GitAttributes::levelsetRule;

    QFile attributes;
    QByteArray had;
    if (QFileInfo::exists(attributesPath)) {
        if (const RegularFile::Opened opened = RegularFile::openInto(attributes, attributesPath, O_RDONLY, QIODevice::ReadOnly);
            !opened.ok())
            return fail(err, QStringLiteral("Cannot read %1: %2.").arg(printedName(attributesPath), opened.problem));
        had = attributes.read(LevelsetParts::largestFile);
        attributes.close();
    }
    const std::optional<QByteArray> added = GitAttributes::withRule(had, rule);
    if (added)
        if (const std::optional<QString> problem = WholeFile::replace(attributesPath, *added))
            return fail(err, QStringLiteral("Cannot write %1: %2.").arg(printedName(attributesPath), *problem));
    // git reads % in the driver's command as a place of its own: %% is one.
    const QString tessary = shellQuoted(context.programPath);
    const QString driverProgram = QString(tessary).replace(u'%', QStringLiteral("%%"));
    const QList<QStringList> settings = {
        {QStringLiteral("diff.quarnix.textconv"), tessary + QStringLiteral(" --text")},
        {QStringLiteral("merge.quarnix.name"), QStringLiteral("Quarnix levelsets, merged by level and cell")},
        {QStringLiteral("merge.quarnix.driver"), driverProgram + QStringLiteral(" --merge %O %A %B %P")},
    };
    for (const QStringList &setting : settings) {
        const GitRun::Ran set = GitRun::git({QStringLiteral("config"), setting[0], setting[1]}, root);
        if (set.exitCode != 0)
            return fail(err, QStringLiteral("git config %1 failed: %2").arg(setting[0], set.error));
    }
    out << (added ? QStringLiteral("Wrote to %1: %2\n") : QStringLiteral("%1 already names levelsets: %2\n"))
               .arg(printedName(attributesPath), QString::fromLatin1(rule));
    for (const QStringList &setting : settings)
        out << "Set git config " << setting[0] << " to " << setting[1] << '\n';
    return CommandLine::done;
}
