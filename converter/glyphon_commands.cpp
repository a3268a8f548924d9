#include "glyphon_commands.h"

#include "assembly/build_run.h"
#include "assembly/build_target.h"
#include "assembly/parts_build.h"
#include "command_line.h"
#include "file_path.h"
#include "printed_name.h"
#include "process_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMap>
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
        if (report.fitsWithoutLineSplit)
            return fail(err, report.message + QStringLiteral(" --no-line-split builds it so."));
        return fail(err, report.tooLarge ? report.message + QStringLiteral(" --split does so.") : report.message);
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

// Whole paths, so that nothing depends on a current folder.
QString wholePath(const QString &path)
{
    return path.isEmpty() ? path : QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

BuildRun::Request buildRequest(const GlyphonCommandLine::Request &request, const QString &input, const QString &name)
{
    return {wholePath(input), name, QDir::toNativeSeparators(QDir(request.outputDir).absolutePath()),
            QDir::toNativeSeparators(QCoreApplication::applicationDirPath()), request.lineSplit, request.lfLineEnds};
}

// Unlike the window, which converts a missing input as an empty one, a
// typing slip here must not make an empty program.
std::optional<QString> missingInput(const QString &input)
{
    if (!input.isEmpty() && !QFileInfo::exists(input))
        return QStringLiteral("The input file %1 does not exist.").arg(input);
    return std::nullopt;
}

int buildInParts(const GlyphonCommandLine::Request &request, const QString &dataFolder, QTextStream &out, QTextStream &err)
{
    ProcessRunner runner;
    BuildRun run(runner);
    PartsBuild parts(run, PartsBuild::recordIn(dataFolder));
    int exitCode = made;
    QObject::connect(&parts, &PartsBuild::partEnded, &parts, [&](const PartsBuild::Part &part) {
        if (reported(part.report, out, err) != made)
            err << "glyphon: " << part.name << " was not made; the parts after it were not built.\n";
    });
    QObject::connect(&parts, &PartsBuild::ended, &parts, [&](bool allMade) {
        exitCode = allMade ? made : 1;
        // What became of the parts of an earlier build beyond those built now.
        for (const QString &sentence : parts.earlierPartsTold())
            err << "glyphon: " << sentence << '\n';
        QCoreApplication::exit(exitCode);
    });
    if (!parts.start(buildRequest(request, request.input, request.typedName)))
        return fail(err, parts.errorString());
    QCoreApplication::exec();
    return exitCode;
}

// One build of many, awaited: its outcome as the table tells it.
QString builtOne(BuildRun &run, const BuildRun::Request &request, QTextStream &err)
{
    if (!run.start(request))
        return run.errorString();
    BuildRun::Report ended;
    QEventLoop loop;
    const QMetaObject::Connection told = QObject::connect(&run, &BuildRun::ended, &loop, [&](const BuildRun::Report &report) {
        ended = report;
        loop.quit();
    });
    loop.exec();
    QObject::disconnect(told);
    QString discarded;
    QTextStream silent(&discarded);
    if (reported(ended, silent, err) == made)
        return QStringLiteral("made");
    // The refusal is the first line reported() gave the error channel; here it goes into the table.
    switch (ended.kind) {
    case BuildRun::Report::Kind::ScriptEnded: return ended.outcome.reason;
    case BuildRun::Report::Kind::Cancelled: return QStringLiteral("cancelled");
    default: return ended.message;
    }
}

} // namespace

int build(const GlyphonCommandLine::Request &request, const QString &dataFolder, QTextStream &out, QTextStream &err)
{
    if (!request.split && request.outputDirGiven && QFileInfo(fileSystemPath(request.typedName)).isFile())
        return buildMany(request, out, err);
    if (const std::optional<QString> missing = missingInput(request.input))
        return fail(err, *missing);
    if (request.split)
        return buildInParts(request, dataFolder, out, err);

    ProcessRunner runner;
    BuildRun run(runner);
    int exitCode = made;
    QObject::connect(&run, &BuildRun::ended, &run, [&](const BuildRun::Report &report) {
        exitCode = reported(report, out, err);
        QCoreApplication::exit(exitCode);
    });
    if (!run.start(buildRequest(request, request.input, request.typedName)))
        return fail(err, run.errorString());
    QCoreApplication::exec();
    return exitCode;
}

int buildMany(const GlyphonCommandLine::Request &request, QTextStream &out, QTextStream &err)
{
    QList<BuildTarget::NameFromFile> names;
    QMap<QString, QStringList> inputsOfName;
    for (const QString &input : request.inputs) {
        names << BuildTarget::nameFromFile(input);
        if (!names.last().name.isEmpty())
            inputsOfName[names.last().name] << input;
    }
    for (auto named = inputsOfName.cbegin(); named != inputsOfName.cend(); ++named)
        if (named.value().size() > 1)
            return fail(err, QStringLiteral("%1 would %2 be built as %3; nothing was built. Build them one by one "
                                            "with --build INPUT NAME.")
                                 .arg(named.value().mid(0, named.value().size() - 1).join(QStringLiteral(", "))
                                          + QStringLiteral(" and ") + named.value().last(),
                                      named.value().size() == 2 ? QStringLiteral("both") : QStringLiteral("all"),
                                      named.key()));

    ProcessRunner runner;
    BuildRun run(runner);
    QStringList outcomes;
    for (qsizetype at = 0; at < request.inputs.size(); ++at) {
        const QString &input = request.inputs[at];
        if (!names[at].problem.isEmpty())
            outcomes << QStringLiteral("not built: ") + names[at].problem;
        else if (const std::optional<QString> missing = missingInput(input))
            outcomes << QStringLiteral("not built: ") + *missing;
        else
            outcomes << builtOne(run, buildRequest(request, input, names[at].name), err);
    }
    out << "input\tname\toutcome\n";
    bool allMade = true;
    for (qsizetype at = 0; at < request.inputs.size(); ++at) {
        allMade = allMade && outcomes[at] == QLatin1String("made");
        out << printedName(request.inputs[at]) << '\t' << (names[at].name.isEmpty() ? QStringLiteral("-") : names[at].name)
            << '\t' << outcomes[at] << '\n';
    }
    return allMade ? made : 1;
}

} // namespace GlyphonCommands
