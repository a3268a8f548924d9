#include "glyphon_commands.h"

#include "assembly/build_groups.h"
#include "assembly/build_run.h"
#include "assembly/build_series.h"
#include "assembly/build_target.h"
#include "command_line.h"
#include "printed_name.h"
#include "process_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

namespace GlyphonCommands {

namespace {

constexpr int made = 0;

int fail(QTextStream &err, const QString &reason)
{
    return CommandLine::refuse(err, u"glyphon", reason);
}

// What makes a text too large fit, as the command line says it.
QString wayOn(const BuildRun::Report &report)
{
    if (report.fitsFreeMemoryWithoutLineSplit())
        return QStringLiteral(" --no-line-split builds it so.");
    if (report.fitsWithoutLineSplit)
        return QStringLiteral(" Without Line Split it would still not fit a calculator's free memory; --split keeps "
                              "Line Split and builds it as programs that each fit, one at a time.");
    return report.tooLarge ? QStringLiteral(" --split builds it as programs that each fit a calculator's free memory, one at a "
                                            "time.")
                           : QString();
}

// How a build's warnings name its text: the program's own text ("the part
// SAGA2"), and the whole text ("the input"), which lines ended by LF alone
// concern; a split text says that once, and `tellLfAlone` is false after.
struct Texts {
    QString own;
    QString whole;
    bool tellLfAlone = true;
};

// The warnings of a build that ended, on the error channel.
void warn(const BuildRun::Report &report, const Texts &texts, QTextStream &err)
{
    if (report.lfWithoutCr && texts.tellLfAlone)
        err << "glyphon: warning: " << texts.whole << " ends its lines with LF alone, so it is one line on the calculator; "
               "--lf-line-ends makes each of them a line\n";
    if (report.lfOnlyLines.count > 0)
        err << "glyphon: warning: " << report.lfOnlyLines.told(texts.own) << "; --lf-line-ends makes a LF alone end a line too\n";
    if (report.kind == BuildRun::Report::Kind::ScriptEnded)
        for (const QString &warning : report.outcome.warnings)
            err << "glyphon: warning: " << warning << '\n';
}

// What a build that ended says on the standard channels, and its exit code:
// a refusal first, then the warnings; the files made before the warnings.
int reported(const BuildRun::Report &report, const Texts &texts, QTextStream &out, QTextStream &err)
{
    if (!report.made()) {
        const int exitCode = fail(err, report.failure() + (report.kind == BuildRun::Report::Kind::ConversionFailed ? wayOn(report) : QString()));
        warn(report, texts, err);
        return exitCode;
    }
    for (const QString &file : report.outcome.files)
        out << printedName(file) << '\n';
    out.flush();
    warn(report, texts, err);
    return made;
}

// A split text's program, as its warnings name it.
QString partOf(const BuildSeries::Program &program)
{
    return QStringLiteral("the part %1").arg(program.name);
}

// Whole paths, so that nothing depends on a current folder.
QString wholePath(const QString &path)
{
    return path.isEmpty() ? path : QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The folders and settings every build of the command takes.
BuildRun::Request options(const GlyphonCommandLine::Request &request)
{
    return {.inputPath = {},
            .typedName = {},
            .outputFolder = QDir::toNativeSeparators(QDir(request.outputDir).absolutePath()),
            .scriptFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()),
            .lineSplit = request.lineSplit,
            .lfLineEnds = request.lfLineEnds};
}

// Unlike the window, which converts a missing input as an empty one, a
// typing slip here must not make an empty program.
std::optional<QString> missingInput(const QString &input)
{
    if (!input.isEmpty() && !QFileInfo::exists(input))
        return QStringLiteral("The input file %1 does not exist.").arg(printedName(input));
    return std::nullopt;
}

// Runs the series to its end.
void run(BuildSeries &series, QList<BuildSeries::Group> groups)
{
    QObject::connect(&series, &BuildSeries::ended, &series, [] { QCoreApplication::exit(0); });
    if (series.start(std::move(groups)))
        QCoreApplication::exec();
}

int buildSplit(const GlyphonCommandLine::Request &request, const QString &dataFolder, QTextStream &out, QTextStream &err)
{
    BuildSeries::Group group = BuildGroups::one(wholePath(request.input), request.typedName, options(request), true);
    if (!group.refused.isEmpty())
        return fail(err, group.refused);
    ProcessRunner runner;
    BuildRun build(runner);
    BuildSeries series(build, SplitText::recordIn(dataFolder));
    int exitCode = made;
    bool lfAloneTold = false;
    QObject::connect(&series, &BuildSeries::programEnded, &series, [&](const BuildSeries::Program &program) {
        const Texts texts{.own = partOf(program), .whole = QStringLiteral("the input"), .tellLfAlone = !lfAloneTold};
        lfAloneTold = lfAloneTold || program.report.lfWithoutCr;
        if (reported(program.report, texts, out, err) != made) {
            exitCode = 1;
            err << "glyphon: " << program.name << " was not made; the programs after it were not built.\n";
        }
    });
    run(series, {group});
    // What became of the parts of an earlier split beyond those built now.
    for (const QString &sentence : series.earlier(0).told(options(request).outputFolder))
        err << "glyphon: " << sentence << '\n';
    return exitCode;
}

// The first sentence of a reason, for a table's one line.
QString firstSentence(const QString &reason)
{
    const qsizetype end = reason.indexOf(QLatin1String(". "));
    return QString(end < 0 ? reason : reason.left(end + 1)).replace(u'\n', u' ');
}

} // namespace

int build(const GlyphonCommandLine::Request &request, const QString &dataFolder, QTextStream &out, QTextStream &err)
{
    if (const std::optional<QString> missing = missingInput(request.input))
        return fail(err, *missing);
    if (request.split)
        return buildSplit(request, dataFolder, out, err);

    ProcessRunner runner;
    BuildRun run(runner);
    int exitCode = made;
    QObject::connect(&run, &BuildRun::ended, &run, [&](const BuildRun::Report &report) {
        exitCode = reported(report, {.own = QStringLiteral("the input"), .whole = QStringLiteral("the input")}, out, err);
        QCoreApplication::exit(exitCode);
    });
    BuildRun::Request single = options(request);
    single.inputPath = wholePath(request.input);
    single.typedName = request.typedName;
    if (!run.start(single))
        return fail(err, run.errorString());
    QCoreApplication::exec();
    return exitCode;
}

int buildEach(const GlyphonCommandLine::Request &request, const QString &dataFolder, QTextStream &out, QTextStream &err)
{
    QString clash;
    const QList<BuildSeries::Group> groups = BuildGroups::each(request.inputs, options(request), request.split, clash);
    if (!clash.isEmpty())
        return fail(err, clash);
    ProcessRunner runner;
    BuildRun build(runner);
    BuildSeries series(build, SplitText::recordIn(dataFolder));
    // Only the warnings go to the error channel: the table tells each failure, once.
    QSet<int> lfAloneTold;
    QObject::connect(&series, &BuildSeries::programEnded, &series, [&](const BuildSeries::Program &program) {
        const BuildSeries::Group &group = groups[program.group];
        const bool tellLfAlone = !lfAloneTold.contains(program.group);
        if (program.report.lfWithoutCr)
            lfAloneTold.insert(program.group);
        const QString input = printedName(request.inputs[program.group]);
        warn(program.report, {.own = group.parts ? partOf(program) : input, .whole = input, .tellLfAlone = tellLfAlone}, err);
    });
    run(series, groups);

    out << "input\tname\toutcome\n";
    bool allMade = true;
    for (qsizetype at = 0; at < groups.size(); ++at) {
        const BuildSeries::Group &group = groups[at];
        QStringList madeHere;
        QString failure = group.refused;
        for (const BuildSeries::Program &program : series.programs())
            if (program.group == at) {
                if (program.made())
                    madeHere << program.name;
                else
                    failure = (group.parts ? program.name + QStringLiteral(": ") : QString()) + program.report.failure();
            }
        if (failure.isEmpty() && madeHere.size() < group.requests.size())
            failure = QStringLiteral("stopped");
        allMade = allMade && failure.isEmpty();
        const QString outcome = !group.refused.isEmpty() ? QStringLiteral("not built: ") + firstSentence(failure)
                              : !failure.isEmpty()        ? QStringLiteral("not made: ") + firstSentence(failure)
                              : group.parts       ? QStringLiteral("made: ") + madeHere.join(QStringLiteral(", "))
                                                  : QStringLiteral("made");
        out << printedName(request.inputs[at]) << '\t' << (group.name.isEmpty() ? QStringLiteral("-") : group.name) << '\t'
            << outcome << '\n';
        for (const QString &sentence : series.earlier(static_cast<int>(at)).told(options(request).outputFolder))
            err << "glyphon: " << sentence << '\n';
    }
    return allMade ? made : 1;
}

} // namespace GlyphonCommands
