#include "command_line.h"

#include "asm_listing.h"
#include "build_outcome.h"
#include "build_target.h"
#include "program_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

namespace {

constexpr int made = 0;
constexpr int notMade = 1;
constexpr int usageError = 2;

int fail(const QString &reason)
{
    QString line = reason;
    line.replace(u'\n', u' ');
    QTextStream(stderr) << "glyphon: " << line << '\n';
    return notMade;
}

// Runs the assembler script beside the program on DIR/NAME.asm and waits for it.
int runScript(const QString &folder, const QString &name)
{
    const BuildTarget::ScriptLaunch launch =
        BuildTarget::scriptLaunch(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()), name, folder);
    if (const QString problem = BuildTarget::missingScriptProblem(launch); !problem.isEmpty())
        return fail(problem);
    QProcess script;
    // Its report comes back to be read; its errors go straight to ours.
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.setWorkingDirectory(folder);
    script.start(launch.program, launch.arguments);
    if (!script.waitForStarted())
        return fail(BuildTarget::scriptStartProblem(launch, script.errorString()));
    script.waitForFinished(-1);
    const int exitCode = script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;

    const BuildOutcome outcome = readBuildOutcome(folder, name, exitCode, script.readAllStandardOutput());
    if (!outcome.made)
        return fail(outcome.reason);
    QTextStream out(stdout);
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
        "the calculator files NAME.83p and NAME.8xp. NAME is cut to its first 8 characters."));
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
    line.helpText = parser.helpText();
    const auto usageError = [&line](const QString &problem) {
        line.action = CommandLine::Action::UsageError;
        line.problem = problem;
        return line;
    };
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

    // The window's checks, with its messages.
    if (const QString problem = BuildTarget::entriesProblem(line.input, line.typedName); !problem.isEmpty())
        return fail(problem);
    const QString name = BuildTarget::outputName(line.typedName);
    // Unlike the window, which converts a missing input as an empty one, a
    // typing slip here must not make an empty program.
    if (!QFileInfo::exists(line.input))
        return fail(QStringLiteral("The input file %1 does not exist.").arg(line.input));

    const QString folder = QDir(line.outputDir).absolutePath();
    if (const QString problem = BuildTarget::inputProblem(line.input, folder, name); !problem.isEmpty())
        return fail(problem);
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("Cannot make the folder %1.").arg(QDir::toNativeSeparators(folder)));
    AsmListingWriter writer;
    writer.setLfLineEnds(line.lfLineEnds);
    const ListingResult listing =
        writer.writeListing(line.input, BuildTarget::listingPath(QDir::toNativeSeparators(folder), name), line.lineSplit);
    if (!listing.ok())
        return fail(listing.message());
    return runScript(folder, name);
}
