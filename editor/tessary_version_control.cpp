/*
 * Runs the levelset commands that git calls, and the set-up that points git at them. diff reads
 * two levelsets, prints their changes and can draw them on a picture. text prints a levelset as
 * text, or passes other files through as raw bytes. merge merges three versions into OURS, level
 * by level, or line by line with git merge-file as soon as any version is no levelset. gitSetup
 * adds the attributes rule and the diff and merge config. git runs through git() with bounded
 * waits, and refusals go through fail(), which returns the exit code to hand back.
 */
#include "tessary_version_control.h"

#include "levelset/git_attributes.h"
#include "levelset/levelset_diff.h"
#include "levelset/levelset_merge.h"
#include "levelset/levelset_parts.h"
#include "levelset/levelset_text.h"
#include "picture/diff_sheet.h"
#include "tessary_commands.h"
#include "command_line.h"
#include "printed_name.h"
#include "regular_file.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <optional>

#include <fcntl.h>

namespace TessaryVersionControl {

namespace {

using CommandLine::trouble;

// Reports `reason` under the tessary name and returns `exitCode`, so a caller refuses and returns
// in one statement.
int fail(QTextStream &err, const QString &reason, int exitCode)
{
    CommandLine::refuse(err, u"tessary", reason);
    return exitCode;
}

// A word for git's shell: in single quotes, each quote of its own closed and reopened.
QString shellQuoted(const QString &word)
{
    // For it's, the quote becomes '\'' and the whole is wrapped, giving 'it'\''s'.
    QString quoted = word;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// exitCode stays -1 when git could not start, did not finish in time or crashed; error then holds
// a message of our own, otherwise git's trimmed standard error on a nonzero exit.
struct Git {
    int exitCode = -1;
    QByteArray out;
    QString error;
};

// git with `arguments` in `folder`: no shell reads them.
Git git(const QStringList &arguments, const QString &folder = {})
{
    Git run;
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("git"), arguments);
    if (!process.waitForStarted(30000)) {
        run.error = QStringLiteral("git cannot be started: %1.").arg(process.errorString());
        return run;
    }
    // Git gets no input, so closing the channel lets any read of it end at once instead of
    // waiting.
    process.closeWriteChannel();
    // After a minute git is killed and reaped before returning, so no process is left running.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.error = QStringLiteral("git did not answer within a minute.");
        return run;
    }
    // A crash counts as -1 whatever exit code QProcess reports.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    if (run.exitCode != 0)
        run.error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return run;
}

// A file that is no levelset, for git's diff: its bytes as they stand.
int textAsItStands(const QString &path, const QString &why, QTextStream &out, QTextStream &err)
{
    QFile file;
    if (const RegularFile::Opened opened = RegularFile::openInto(file, path, O_RDONLY, QIODevice::ReadOnly); !opened.ok())
        return fail(err, QStringLiteral("Cannot open %1: %2.").arg(printedName(path), opened.problem), trouble);
    // Text already queued in the stream must reach the device before the raw bytes written
    // straight to it.
    out.flush();
    QByteArray block;
    // A write that fails is told as the output is closed: the device keeps its error.
    while (!(block = file.read(1 << 16)).isEmpty())
        if (out.device()->write(block) != block.size())
            return trouble;
    // read() gives an empty block both at the end and on an error, so the error is checked only
    // after the loop.
    if (file.error() != QFileDevice::NoError)
        return fail(err, QStringLiteral("Cannot read %1: %2.").arg(printedName(path), file.errorString()), trouble);
    err << "tessary: " << why << " It is shown as it stands.\n";
    return 0;
}

// The file at `path` replaced whole with `bytes`, or left as it was and why.
std::optional<QString> replaceWhole(const QString &path, const QByteArray &bytes)
{
    if (const std::optional<QString> problem = WholeFile::replace(path, bytes))
        return QStringLiteral("Cannot write %1: %2. Nothing was merged.").arg(printedName(path), *problem);
    return std::nullopt;
}

// Versions that are no levelset, merged line by line as git merges text,
// with git's own markers where the lines clash.
int mergeByLines(const QStringList &versions, const QString &target, const QString &name, const QString &why,
                 QTextStream &err)
{
    // Order matters: OURS (versions[1]) is the file that gets merged, base (versions[0]) comes
    // second, theirs (versions[2]) third, matching the three -L labels; -p sends the result to
    // standard output, and replaceWhole writes it into the target.
    const Git merged = git({QStringLiteral("merge-file"), QStringLiteral("-p"), QStringLiteral("-L"), QStringLiteral("ours"),
                            QStringLiteral("-L"), QStringLiteral("base"), QStringLiteral("-L"), QStringLiteral("theirs"),
                            QStringLiteral("--"), versions[1], versions[0], versions[2]});
    // git merge-file exits with the number of clashes, or a negative number on trouble.
    if (merged.exitCode < 0 || merged.exitCode > 127)
        return fail(err, QStringLiteral("%1 Nothing was merged: git merge-file failed: %2")
                             .arg(why, merged.error.isEmpty() ? QStringLiteral("it did not end well.") : merged.error),
                    trouble);
    if (const std::optional<QString> problem = replaceWhole(target, merged.out))
        return fail(err, *problem, trouble);
    err << "tessary: " << why << " Merged by lines, as git merges text";
    if (merged.exitCode > 0)
        err << "; " << printedName(name) << " holds git's conflict markers where the lines clash";
    err << ".\n";
    // For example, an exit code of 2 means two clashes: markers are reported and the merge returns
    // 1.
    return merged.exitCode > 0 ? 1 : 0;
}

} // namespace

int diff(const TessaryCommandLine::Request &request, QTextStream &out, QTextStream &err)
{
    // Both versions are read before anything is printed, so a bad file produces no partial diff.
    const LevelsetParts older = LevelsetParts::readFile(request.versions[0]);
    if (!older.error.isEmpty())
        return fail(err, older.error, trouble);
    const LevelsetParts newer = LevelsetParts::readFile(request.versions[1]);
    if (!newer.error.isEmpty())
        return fail(err, newer.error, trouble);
    const QString picture = request.versions.value(2);
    // A picture that cannot be written is refused before anything is told.
    if (!picture.isEmpty())
        if (const std::optional<QString> problem = TessaryCommands::pictureProblem(picture))
            return fail(err, *problem, trouble);
    const QStringList lines = LevelsetDiff::lines(older, newer, request.notes);
    for (const QString &line : lines)
        out << line << '\n';
    if (!picture.isEmpty()) {
        LevelSheet::Layout layout;
        // For old/a.lvl and new/b.lvl the title is "a.lvl -> b.lvl".
        layout.title = QStringLiteral("%1 -> %2").arg(QFileInfo(request.versions[0]).fileName(),
                                                        QFileInfo(request.versions[1]).fileName());
        const DiffSheet::Sheet sheet = DiffSheet::draw(older, newer, layout);
        // This refusal comes after the text lines are already printed.
        if (sheet.levels > LevelSheet::mostLevels)
            return fail(err, QStringLiteral("%1 changed levels are more than a sheet shows (%2), so %3 was not drawn.")
                                 .arg(sheet.levels).arg(LevelSheet::mostLevels).arg(printedName(picture)),
                        trouble);
        if (TessaryCommands::writePicture(sheet.image, picture, layout.title, out, err) != 0)
            return trouble;
    }
    // The exit code depends on the text lines alone; the picture does not change it.
    return lines.isEmpty() ? CommandLine::done : CommandLine::differ;
}

int text(const QString &levelset, QTextStream &out, QTextStream &err)
{
    const LevelsetParts parts = LevelsetParts::readFile(levelset);
    // A file that is not a levelset still succeeds, so git's textconv gets its bytes instead of an
    // error.
    if (parts.noLevelset)
        return textAsItStands(levelset, parts.error, out, err);
    if (!parts.error.isEmpty())
        return fail(err, parts.error, trouble);
    out.flush();
    const QByteArray written = LevelsetText::of(parts);
    // A write that fails is told as the output is closed: the device keeps its error.
    return out.device()->write(written) == written.size() ? CommandLine::done : trouble;
}

int merge(const TessaryCommandLine::Request &request, QTextStream &err)
{
    // git names the user's file as PATH; without it, OURS is the name.
    const QString name = request.versions.value(3, request.versions[1]);
    // Names are used only in messages, such as "map.lvl (theirs)"; versions come as base, OURS,
    // theirs, and then PATH, as gitSetup's %O %A %B %P hands them.
    const QString names[3] = {name + QStringLiteral(" (base)"), name, name + QStringLiteral(" (theirs)")};
    LevelsetParts versions[3];
    QString noLevelset;
    // Only the first "no levelset" reason is kept, but every version is still read; any other read
    // error ends the merge with OURS untouched.
    for (int at = 0; at < 3; ++at) {
        versions[at] = LevelsetParts::readFile(request.versions[at], names[at]);
        if (versions[at].noLevelset && noLevelset.isEmpty())
            noLevelset = versions[at].error;
        else if (!versions[at].error.isEmpty() && !versions[at].noLevelset)
            return fail(err, versions[at].error + QStringLiteral(" Nothing was merged."), trouble);
    }
    const QString &target = request.versions[1];
    // One version that is not a levelset is enough to send all three through the line merge.
    if (!noLevelset.isEmpty())
        return mergeByLines(request.versions, target, name, noLevelset, err);
    const LevelsetMerge::Merged merged = LevelsetMerge::merge(versions[0], versions[1], versions[2]);
    if (const std::optional<QString> problem = replaceWhole(target, merged.result.bytes()))
        return fail(err, *problem, trouble);
    for (const MergeConflict &conflict : merged.conflicts)
        err << "tessary: " << printedName(name) << ": conflict: " << conflict.told() << '\n';
    return merged.conflicts.empty() ? 0 : 1;
}

int gitSetup(const QString &program, QTextStream &out, QTextStream &err)
{
    const Git top = git({QStringLiteral("rev-parse"), QStringLiteral("--show-toplevel")});
    if (top.exitCode != 0)
        return fail(err, top.error.isEmpty() ? QStringLiteral("This is no git repository.") : top.error, 1);
    const QString root = QString::fromLocal8Bit(top.out).trimmed();
    const QString attributesPath = QDir(root).filePath(QStringLiteral(".gitattributes"));
    const QByteArray rule = GitAttributes::levelsetRule;

    QFile attributes;
    QByteArray had;
    if (QFileInfo::exists(attributesPath)) {
        if (const RegularFile::Opened opened = RegularFile::openInto(attributes, attributesPath, O_RDONLY, QIODevice::ReadOnly);
            !opened.ok())
            return fail(err, QStringLiteral("Cannot read %1: %2.").arg(printedName(attributesPath), opened.problem), 1);
        had = attributes.read(LevelsetParts::largestFile);
        attributes.close();
    }
    // Empty when the rule is already present, which leaves the file untouched and picks the second
    // message below.
    const std::optional<QByteArray> added = GitAttributes::withRule(had, rule);
    if (added)
        if (const std::optional<QString> problem = WholeFile::replace(attributesPath, *added))
            return fail(err, QStringLiteral("Cannot write %1: %2.").arg(printedName(attributesPath), *problem), 1);
    // git reads % in the driver's command as a place of its own: %% is one.
    const QString tessary = shellQuoted(program);
    // Git expands %O, %A and the like only in the merge driver, so only that command doubles %:
    // a%b becomes 'a%%b'. The textconv command keeps the single %.
    const QString driverProgram = QString(tessary).replace(u'%', QStringLiteral("%%"));
    const QList<QStringList> settings = {
        {QStringLiteral("diff.quarnix.textconv"), tessary + QStringLiteral(" --text")},
        {QStringLiteral("merge.quarnix.name"), QStringLiteral("Quarnix levelsets, merged by level and cell")},
        {QStringLiteral("merge.quarnix.driver"), driverProgram + QStringLiteral(" --merge %O %A %B %P")},
    };
    for (const QStringList &setting : settings) {
        // Each setting goes to the repository's config from its root; the first failure stops, and
        // earlier settings stay set.
        const Git set = git({QStringLiteral("config"), setting[0], setting[1]}, root);
        if (set.exitCode != 0)
            return fail(err, QStringLiteral("git config %1 failed: %2").arg(setting[0], set.error), 1);
    }
    out << (added ? QStringLiteral("Wrote to %1: %2\n") : QStringLiteral("%1 already names levelsets: %2\n"))
               .arg(printedName(attributesPath), QString::fromLatin1(rule));
    for (const QStringList &setting : settings)
        out << "Set git config " << setting[0] << " to " << setting[1] << '\n';
    return 0;
}

} // namespace TessaryVersionControl
