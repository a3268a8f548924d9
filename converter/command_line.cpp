/*
 * Reads the arguments of a windowless run and, for a build, drives a BuildRun inside a Qt event
 * loop. parseCommandLine turns the arguments into a CommandLine without touching files.
 * runCommandLine acts on it: it checks that the input exists, starts the build, and waits in
 * exec() until the ended signal hands a report to reported, whose return value becomes the exit
 * code through QCoreApplication::exit.
 */
#include "command_line.h"

#include "build_run.h"
#include "build_target.h"
#include "process_runner.h"
#include "program_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Exit codes are 0 for made, 1 for not made and 2 for a usage error; inside parseCommandLine a
// lambda of the same name hides the last one.
constexpr int made = 0;
constexpr int notMade = 1;
constexpr int usageError = 2;

int fail(const QString &reason)
{
    QString line = reason;
    // A reason may span lines, and flattening it keeps each refusal on one line of standard error,
    // so a script can read it line by line.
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
    // The LF warning is printed before the outcome is judged, so it appears whether or not files
    // were made.
    if (report.lfWithoutCr)
        QTextStream(stderr) << "glyphon: warning: the input ends its lines with LF alone, so it is one line on "
                               "the calculator; --lf-line-ends makes each of them a line\n";
    const BuildOutcome &outcome = report.outcome;
    if (!outcome.made)
        return fail(outcome.reason);
    QTextStream out(stdout);
    // Only the files made go to standard output, one per line, so a script can collect them;
    // warnings stay on standard error.
    for (const QString &file : outcome.files)
        out << QDir::toNativeSeparators(file) << '\n';
    for (const QString &warning : outcome.warnings)
        QTextStream(stderr) << "glyphon: warning: " << warning << '\n';
    return made;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Turns INPUT, byte by byte, into the assembly listing NAME.asm and assembles it into\n"
        "the calculator files NAME.83p and NAME.8xp. NAME is cut to its first 8 characters.\n"
        "Given a FILE alone (glyphon FILE), Glyphon opens its window with FILE as the input."));
    const QCommandLineOption build(QStringLiteral("build"), QStringLiteral("Build INPUT into NAME.asm, NAME.83p and NAME.8xp."));
    const QCommandLineOption noLineSplit(QStringLiteral("no-line-split"),
                                         QStringLiteral("Do not pad text lines to multiples of 24 characters."));
    const QCommandLineOption lfLineEnds(QStringLiteral("lf-line-ends"),
                                        QStringLiteral("A LF alone ends a text line, as a CR does."));
    const QCommandLineOption outputDir(QStringLiteral("output-dir"),
                                       QStringLiteral("Write the files into DIR (default: the current folder)."),
                                       QStringLiteral("DIR"), QStringLiteral("."));
    parser.addOptions({build, noLineSplit, lfLineEnds, outputDir});
    parser.addPositionalArgument(QStringLiteral("INPUT"), QStringLiteral("The file to convert."));
    parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("The output name."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();

    CommandLine line;
    // Taken before parsing, so every usage error can print the full usage beneath its problem.
    line.helpText = parser.helpText();
    const auto usageError = [&line](const QString &problem) {
        line.action = CommandLine::Action::UsageError;
        line.problem = problem;
        return line;
    };
    // Fails on an unknown option or on an option missing its value, and errorText then names it.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    if (!parser.isSet(build))
        return usageError(QStringLiteral("say --build, --help or --version."));
    // Exactly two words are needed: "--build a.txt" has one and is refused, as is a build with a
    // third word.
    if (parser.positionalArguments().size() != 2)
        return usageError(QStringLiteral("--build takes an INPUT and a NAME."));
    if (parser.value(outputDir).isEmpty())
        return usageError(QStringLiteral("--output-dir takes a folder."));
    line.action = CommandLine::Action::Build;
    line.input = parser.positionalArguments()[0];
    line.typedName = parser.positionalArguments()[1];
    line.outputDir = parser.value(outputDir);
    line.lineSplit = !parser.isSet(noLineSplit);
    line.lfLineEnds = parser.isSet(lfLineEnds);
    return line;
}

int runCommandLine(int argc, char *argv[])
{
    // A QCoreApplication rather than a QApplication, so the event loop runs without a display.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("glyphon"));
    QCoreApplication::setApplicationVersion(QLatin1String(quarnixVersion));

    const CommandLine line = parseCommandLine(application.arguments());
    switch (line.action) {
    case CommandLine::Action::UsageError:
        QTextStream(stderr) << "glyphon: " << line.problem << "\n\n" << line.helpText;
        return usageError;
    case CommandLine::Action::Help:
        QTextStream(stdout) << line.helpText;
        return 0;
    case CommandLine::Action::Version:
        QTextStream(stdout) << "glyphon " << quarnixVersion << "\n";
        return 0;
    case CommandLine::Action::Build:
        break;
    }

    // Unlike the window, which converts a missing input as an empty one, a
    // typing slip here must not make an empty program.
    if (!line.input.isEmpty() && !QFileInfo::exists(line.input))
        return fail(QStringLiteral("The input file %1 does not exist.").arg(line.input));
    // An absolute path, so the request does not depend on the current folder; with the default "."
    // it is the current folder itself.
    const QString folder = QDir(line.outputDir).absolutePath();

    ProcessRunner runner;
    BuildRun run(runner);
    // Each ended report is turned into an exit code by reported and passed to exit, which makes
    // exec below return that code.
    QObject::connect(&run, &BuildRun::ended, &application,
                     [](const BuildRun::Report &report) { QCoreApplication::exit(reported(report)); });
    const BuildRun::Request request{line.input, line.typedName, QDir::toNativeSeparators(folder),
                                    QDir::toNativeSeparators(QCoreApplication::applicationDirPath()), line.lineSplit,
                                    line.lfLineEnds};
    // A refused start returns at once with code 1 and the reason, without entering the event loop.
    if (!run.start(request))
        return fail(run.errorString());
    return application.exec();
}
