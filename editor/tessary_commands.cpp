/*
 * Runs --rewrite, --check and --stats without the window. Each returns an exit code and writes any
 * refusal through fail(). A rewrite opens the levelset and applies each step in the order given.
 * The first failing step ends it before anything is written. Then exactly one of three things
 * happens: an in-place save with a backup, the text on the standard output, or a new file.
 */
#include "tessary_commands.h"

#include "levelset/levelset_check.h"
#include "levelset/levelset_reader.h"
#include "levelset/levelset_stats.h"
#include "levelset/levelset_rewrite.h"

#include "command_line.h"
#include "made_files.h"
#include "printed_name.h"

#include <QTextStream>

#include <unistd.h>

namespace TessaryCommands {

namespace {

int fail(QTextStream &err, const QString &reason)
{
    // The value CommandLine::refuse() returns is passed on as the exit code.
    return CommandLine::refuse(err, u"tessary", reason);
}


// Returns false with `problem` left empty when the rewrite itself refused the step. The caller
// then takes the rewrite's errorString(). `problem` is filled only when the other levelset of
// --replace cannot be read.
bool apply(LevelsetRewrite &rewrite, const TessaryCommandLine::RewriteStep &step, QString &problem)
{
    using Kind = TessaryCommandLine::RewriteStep::Kind;
    switch (step.kind) {
    case Kind::Replace: {
        // The other level is read before the rewrite is touched, so a bad OTHER leaves the rewrite
        // as it was.
        const LevelsetReader::Level other = LevelsetReader::readLevel(step.otherLevelset, step.otherLevel);
        if (!other.error.isEmpty()) {
            problem = QStringLiteral("--replace %1: %2")
                          .arg(printedName(QStringLiteral("%1=%2:%3").arg(step.level).arg(step.otherLevelset).arg(step.otherLevel)),
                               other.error);
            return false;
        }
        return rewrite.replace(step.level, other.tiles);
    }
    case Kind::Delete:
        return rewrite.remove(step.level);
    case Kind::Move:
        return rewrite.move(step.level, step.to);
    case Kind::Duplicate:
        return rewrite.duplicate(step.level);
    case Kind::SetCount:
        return rewrite.setCounts();
    case Kind::Join:
        return rewrite.join();
    }
    // Reached only for a Kind outside the enum's values.
    return false;
}

// The rewritten levelset on the standard output, for a build to take in;
// the levelset itself is only read. Nothing else is written there.
int writeToStandardOutput(LevelsetRewrite &rewrite, QTextStream &err)
{
    QFile standardOutput;
    // The QFile wraps the process's standard output descriptor. Unbuffered sends each write
    // straight to the descriptor, so a failure shows up in write() and not later.
    if (!standardOutput.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(err, QStringLiteral("Cannot write to the standard output: %1").arg(standardOutput.errorString()));
    if (!rewrite.write(standardOutput))
        return fail(err, QStringLiteral("Cannot write the levelset to the standard output: %1").arg(rewrite.errorString()));
    return 0;
}

} // namespace

int rewrite(const TessaryCommandLine::Request &request, const QString &backupRecord, QTextStream &out, QTextStream &err)
{
    // `opened.rewrite` is empty on failure, and `opened.error` then says why.
    LevelsetRewrite::Opened opened = LevelsetRewrite::open(request.levelset);
    if (!opened.rewrite)
        return fail(err, opened.error);
    LevelsetRewrite &rewrite = *opened.rewrite;
    for (const TessaryCommandLine::RewriteStep &step : request.steps) {
        QString problem;
        // Steps run against the same rewrite one after another, so each sees the levels as the
        // earlier steps left them. For example, after "--delete 2", level 3 is numbered 2.
        if (!apply(rewrite, step, problem))
            return fail(err, (problem.isEmpty() ? rewrite.errorString() : problem)
                                 + QStringLiteral(" Nothing was written."));
    }
    if (request.inPlace) {
        // backupRecord is handed to MadeFiles so that saveInPlace() removes only backups recorded
        // there.
        MadeFiles backupsMade(backupRecord);
        if (!rewrite.saveInPlace(backupsMade))
            return fail(err, rewrite.errorString());
        out << "Wrote " << LevelsetRewrite::writtenName(request.levelset, rewrite.writtenPath()) << ", the old one kept as "
            << printedName(rewrite.backupPath()) << '\n';
        // Printed only when saveInPlace removed older backups.
        if (const QString removed = rewrite.removedBackupsText(); !removed.isEmpty())
            out << removed << '\n';
        return 0;
    }
    if (request.output == QLatin1String("-"))
        return writeToStandardOutput(rewrite, err);
    // Without --output the result goes to LevelsetRewrite::fixedName(), the "-fixed" name beside
    // the levelset.
    const QString output = request.output.isEmpty() ? LevelsetRewrite::fixedName(request.levelset) : request.output;
    if (!rewrite.saveAs(output))
        return fail(err, rewrite.errorString());
    out << "Wrote " << printedName(output) << '\n';
    return 0;
}

int check(const QString &levelset, bool allowFewer, QTextStream &out, QTextStream &err)
{
    // The levelset is summarized and then judged, and printedName() names it in the verdict's
    // lines.
    const LevelsetCheck::Verdict verdict = LevelsetCheck::of(LevelsetReader::summarize(levelset), printedName(levelset), allowFewer);
    // The verdict's lines are printed even when there is a problem, so the report shows where a
    // record or count went wrong.
    for (const QString &line : verdict.lines)
        out << line << '\n';
    if (verdict.problem)
        return fail(err, *verdict.problem);
    // Warnings, such as too few levels with --allow-fewer, go to `err` only when there is no
    // problem.
    for (const QString &warning : verdict.warnings)
        err << "tessary: warning: " << warning << '\n';
    return 0;
}

int stats(const QString &levelset, QTextStream &out, QTextStream &err)
{
    const LevelsetStats::Table table = LevelsetStats::of(levelset);
    if (!table.error.isEmpty())
        return fail(err, LevelsetReader::errorIn(levelset, table.error, table.errorLine));
    // Written in blocks past the stream: a write that fails is told as the output is closed.
    out.flush();
    // The table is written straight to the device, so anything still held in the stream's buffer
    // has to be flushed first to keep its place before the table.
    table.writeTo(*out.device());
    return 0;
}

} // namespace TessaryCommands
