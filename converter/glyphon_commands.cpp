#include "glyphon_commands.h"

#include "assembly/build_run.h"
#include "command_line.h"
#include "printed_name.h"
#include "process_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace GlyphonCommands {

namespace {

constexpr int made = 0;

int fail(QTextStream &err, const QString &reason)
{
    return CommandLine::refuse(err, u"glyphon", reason);
}

// What a build that ended says on the standard channels, and its exit code.
int reported(const BuildRun::Report &report, QTextStream &out, QTextStream &err)
{
    switch (report.kind) {
    case BuildRun::Report::Kind::Cancelled:
        return fail(err, QStringLiteral("The conversion was cancelled."));
    case BuildRun::Report::Kind::ConversionFailed:
        return fail(err, report.fitsWithoutLineSplit ? report.message + QStringLiteral(" --no-line-split builds it so.")
                                                     : report.message);
    case BuildRun::Report::Kind::ScriptProblem:
        return fail(err, report.message);
    case BuildRun::Report::Kind::ScriptStarted:
        return made;
    case BuildRun::Report::Kind::ScriptEnded:
        break;
    }
    const BuildOutcome &outcome = report.outcome;
    // A refusal is the first line; the warnings of the build follow it.
    const int exitCode = outcome.made ? made : fail(err, outcome.reason);
    if (report.lfWithoutCr)
        err << "glyphon: warning: the input ends its lines with LF alone, so it is one line on the calculator; "
               "--lf-line-ends makes each of them a line\n";
    if (!outcome.made)
        return exitCode;
    for (const QString &file : outcome.files)
        out << printedName(file) << '\n';
    // The files made are read before the warnings that follow them.
    out.flush();
    for (const QString &warning : outcome.warnings)
        err << "glyphon: warning: " << warning << '\n';
    return made;
}

} // namespace

int build(const GlyphonCommandLine::Request &request, QTextStream &out, QTextStream &err)
{
    // Unlike the window, which converts a missing input as an empty one, a
    // typing slip here must not make an empty program.
    if (!request.input.isEmpty() && !QFileInfo::exists(request.input))
        return fail(err, QStringLiteral("The input file %1 does not exist.").arg(request.input));
    // Whole paths, so that nothing depends on a current folder.
    const QString input = request.input.isEmpty() ? request.input
                                                   : QDir::toNativeSeparators(QFileInfo(request.input).absoluteFilePath());
    const QString folder = QDir::toNativeSeparators(QDir(request.outputDir).absolutePath());

    ProcessRunner runner;
    BuildRun run(runner);
    int exitCode = made;
    QObject::connect(&run, &BuildRun::ended, &run, [&](const BuildRun::Report &report) {
        exitCode = reported(report, out, err);
        QCoreApplication::exit(exitCode);
    });
    if (!run.start({input, request.typedName, folder, QDir::toNativeSeparators(QCoreApplication::applicationDirPath()),
                    request.lineSplit, request.lfLineEnds}))
        return fail(err, run.errorString());
    QCoreApplication::exec();
    return exitCode;
}

} // namespace GlyphonCommands
