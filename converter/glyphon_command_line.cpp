#include "glyphon_command_line.h"

#include "assembly/build_run.h"
#include "assembly/build_target.h"
#include "printed_name.h"
#include "process_runner.h"
#include "program_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace GlyphonCommandLine {

namespace {

constexpr int made = 0;
constexpr int notMade = 1;

int fail(const QString &reason)
{
    QString line = reason;
    line.replace(u'\n', u' ');
    QTextStream(stderr) << "glyphon: " << line << '\n';
    return notMade;
}

// What a build that ended says on the standard channels, and its exit code.
int reported(const BuildRun::Report &report)
{
    switch (report.kind) {
    case BuildRun::Report::Kind::Cancelled:
        return fail(QStringLiteral("The conversion was cancelled."));
    case BuildRun::Report::Kind::ConversionFailed:
    case BuildRun::Report::Kind::ScriptProblem:
        return fail(report.message);
    case BuildRun::Report::Kind::ScriptStarted:
        return made;
    case BuildRun::Report::Kind::ScriptEnded:
        break;
    }
    if (report.lfWithoutCr)
        QTextStream(stderr) << "glyphon: warning: the input ends its lines with LF alone, so it is one line on "
                               "the calculator; --lf-line-ends makes each of them a line\n";
    const BuildOutcome &outcome = report.outcome;
    if (!outcome.made)
        return fail(outcome.reason);
    QTextStream out(stdout);
    for (const QString &file : outcome.files)
        out << printedName(file) << '\n';
    for (const QString &warning : outcome.warnings)
        QTextStream(stderr) << "glyphon: warning: " << warning << '\n';
    return made;
}

} // namespace

Request parse(const QStringList &arguments)
{
    Request request;
    bool build = false;
    bool optionsEnded = false;
    QStringList buildOptions;
    QStringList positional;
    const auto usageError = [&request](const QString &problem) {
        request.action = Request::Action::UsageError;
        request.problem = problem;
        return request;
    };
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString &argument = arguments[at];
        if (optionsEnded || argument.size() < 2 || !argument.startsWith(u'-')) {
            positional << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            request.action = Request::Action::Help;
            return request;
        } else if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            request.action = Request::Action::Version;
            return request;
        } else if (argument == QLatin1String("--build")) {
            build = true;
        } else if (argument == QLatin1String("--no-line-split")) {
            request.lineSplit = false;
            buildOptions << argument;
        } else if (argument == QLatin1String("--lf-line-ends")) {
            request.lfLineEnds = true;
            buildOptions << argument;
        } else if (argument == QLatin1String("--output-dir") || argument.startsWith(QLatin1String("--output-dir="))) {
            const bool joined = argument.contains(u'=');
            if (!joined && at + 1 == arguments.size())
                return usageError(QStringLiteral("--output-dir takes a folder."));
            request.outputDir = joined ? argument.section(u'=', 1) : arguments[++at];
            if (request.outputDir.isEmpty())
                return usageError(QStringLiteral("--output-dir takes a folder."));
            buildOptions << QStringLiteral("--output-dir");
        } else {
            return usageError(QStringLiteral("unknown option %1.").arg(argument));
        }
    }

    if (build) {
        if (positional.size() != 2)
            return usageError(QStringLiteral("--build takes an INPUT and a NAME."));
        request.action = Request::Action::Build;
        request.input = positional[0];
        request.typedName = positional[1];
        return request;
    }
    if (!buildOptions.isEmpty())
        return usageError(QStringLiteral("%1 goes with --build INPUT NAME.").arg(buildOptions.first()));
    if (positional.size() == 2)
        return usageError(QStringLiteral("to build %1 as %2 without the window, say glyphon --build %1 %2.")
                              .arg(positional[0], positional[1]));
    if (positional.size() > 2)
        return usageError(QStringLiteral("give at most one FILE to open in the window, or --build INPUT NAME."));
    request.input = positional.value(0);
    return request;
}

QString helpText()
{
    return QStringLiteral(
        "Usage: glyphon [FILE]\n"
        "       glyphon --build INPUT NAME [--no-line-split] [--lf-line-ends] [--output-dir DIR]\n"
        "       glyphon --help | --version\n"
        "\n"
        "Turns a file, byte by byte, into the assembly listing NAME.asm and assembles it into\n"
        "the calculator files NAME.83p and NAME.8xp. NAME is cut to its first 8 characters.\n"
        "Without arguments, or with a FILE alone as the input, Glyphon opens its window.\n"
        "With --build it needs no display.\n"
        "\n"
        "Options:\n"
        "  --build            Build INPUT into NAME.asm, NAME.83p and NAME.8xp.\n"
        "  --no-line-split    Do not pad text lines to multiples of 24 characters.\n"
        "  --lf-line-ends     A LF alone ends a text line, as a CR does.\n"
        "  --output-dir DIR   Write the files into DIR (default: the current folder).\n"
        "  -h, --help         Displays this help.\n"
        "  -v, --version      Displays version information.\n");
}

QString versionText()
{
    return QStringLiteral("glyphon %1\n").arg(QLatin1String(quarnixVersion));
}

int runBuild(const Request &request, int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // Unlike the window, which converts a missing input as an empty one, a
    // typing slip here must not make an empty program.
    if (!request.input.isEmpty() && !QFileInfo::exists(request.input))
        return fail(QStringLiteral("The input file %1 does not exist.").arg(request.input));
    // Whole paths, so that nothing depends on a current folder.
    const QString input = request.input.isEmpty() ? request.input
                                                   : QDir::toNativeSeparators(QFileInfo(request.input).absoluteFilePath());
    const QString folder = QDir::toNativeSeparators(QDir(request.outputDir).absolutePath());

    ProcessRunner runner;
    BuildRun run(runner);
    QObject::connect(&run, &BuildRun::ended, &application,
                     [](const BuildRun::Report &report) { QCoreApplication::exit(reported(report)); });
    if (!run.start({input, request.typedName, folder, QDir::toNativeSeparators(QCoreApplication::applicationDirPath()),
                    request.lineSplit, request.lfLineEnds}))
        return fail(run.errorString());
    return application.exec();
}

} // namespace GlyphonCommandLine
