/*
 * Runs one build in two stages. start() checks the entries, prepares the folder and starts a
 * ListingJob. The job's finished signal reaches conversionFinished(), which either reports the
 * failure or calls startScript(). startScript() launches the script through CommandRunner. An
 * awaited launch reports through the finished callback; one that is not awaited reports at once.
 * m_job and m_assembling are the busy state that start() refuses to run over.
 */
#include "assembly/build_run.h"

#include "assembly/build_target.h"
#include "assembly/output_folder.h"
#include "command_runner.h"
#include "listing/listing_job.h"

#include <QDir>
#include <QPointer>

bool BuildRun::Report::made() const
{
    // A script that was started but not awaited counts as made, although its files were never
    // checked.
    return kind == Kind::ScriptStarted || (kind == Kind::ScriptEnded && outcome.made);
}

QString BuildRun::Report::failure() const
{
    switch (kind) {
    case Kind::Cancelled: return QStringLiteral("The build was cancelled.");
    case Kind::ScriptEnded: return outcome.made ? QString() : outcome.reason;
    case Kind::ScriptStarted: return QString();
    // Both failure kinds carry their own sentence in `message`.
    case Kind::ConversionFailed:
    case Kind::ScriptProblem: break;
    }
    return message;
}

bool BuildRun::Report::fitsFreeMemoryWithoutLineSplit() const
{
    // Compared against the smaller typical free memory of the two models, so the program must fit
    // on either calculator.
    return fitsWithoutLineSplit && bytesWithoutLineSplit <= BuildTarget::smallestFreeMemory();
}

BuildRun::BuildRun(CommandRunner &runner, QObject *parent)
    : QObject(parent)
    , m_runner(runner)
{
}

// The conversion is a child of this object: its end is waited for here.
BuildRun::~BuildRun() = default;

bool BuildRun::start(const Request &request)
{
    // Cleared first, so an error from an earlier call is not reported for this one.
    m_error.clear();
    if (isConverting()) {
        m_error = QStringLiteral("A listing is being written. Wait for it to finish, or cancel it.");
        return false;
    }
    // A second build would replace the listing and the files that the running script works on.
    if (isAssembling()) {
        m_error = QStringLiteral("The assembler script of the last build is still running. Wait for it to finish.");
        return false;
    }
    const QString name = BuildTarget::outputName(request.typedName);
    // The input is checked against the files this build writes only once the entries are sound,
    // because that check needs the output name.
    std::optional<QString> problem = BuildTarget::entriesProblem(request.inputPath, request.typedName);
    if (!problem)
        problem = BuildTarget::inputProblem(request.inputPath, request.outputFolder, name);
    if (problem) {
        m_error = *problem;
        return false;
    }
    // The folder is made only after every other check passes, so a refused build creates nothing.
    if (const std::optional<QString> folderProblem = OutputFolder::prepare(request.outputFolder)) {
        m_error = *folderProblem;
        return false;
    }

    m_request = request;
    // The job is a child of this object; the gate is set before the job starts, so even its first
    // progress report goes through the gate.
    m_job = new ListingJob(this);
    m_job->setProgressGate(m_gate);
    connect(m_job, &ListingJob::progressed, this, &BuildRun::progressed);
    connect(m_job, &ListingJob::finished, this,
            [this, name](const ListingResult &result) { conversionFinished(result, name); });
    // The smaller program limit of the two models is passed as the largest program the job may
    // produce.
    m_job->start({request.inputPath, BuildTarget::listingPath(request.outputFolder, name), request.lineSplit,
                  request.lfLineEnds, BuildTarget::largestProgram()});
    return true;
}

void BuildRun::cancel()
{
    // The conversion takes priority; when neither stage runs, this does nothing.
    if (m_job)
        m_job->cancel();
    else if (m_assembling)
        m_runner.stop();
}

void BuildRun::conversionFinished(const ListingResult &result, const QString &name)
{
    // deleteLater, because this runs inside the job's own signal. Clearing m_job before any
    // `ended` lets a slot start the next build at once.
    m_job->deleteLater();
    m_job = nullptr;
    m_lfWithoutCr = result.lfWithoutCr;
    m_lfOnlyLines = result.lfOnlyLines;
    m_listingIdentity = result.listingIdentity;
    emit conversionEnded();
    if (result.failedStep == ListingStep::Cancelled) {
        emit ended({.kind = Report::Kind::Cancelled, .message = {}, .outcome = {}, .outputFolder = m_request.outputFolder});
    } else if (!result.ok()) {
        // A failed conversion reports fitsWithoutLineSplit only when the job reported a positive
        // size without Line Split.
        emit ended({.kind = Report::Kind::ConversionFailed,
                    .message = result.message(),
                    .outcome = {},
                    .outputFolder = m_request.outputFolder,
                    .lfWithoutCr = false,
                    .lfOnlyLines = {},
                    .fitsWithoutLineSplit = result.bytesWithoutLineSplit > 0,
                    .bytesWithoutLineSplit = result.bytesWithoutLineSplit,
                    .tooLarge = result.failedStep == ListingStep::TooLarge});
    } else {
        startScript(name);
    }
}

// The report of a build whose listing was written: with what its text's line ends told.
BuildRun::Report BuildRun::written(Report::Kind kind, const QString &message, const BuildOutcome &outcome) const
{
    return {.kind = kind,
            .message = message,
            .outcome = outcome,
            .outputFolder = m_request.outputFolder,
            .lfWithoutCr = m_lfWithoutCr,
            .lfOnlyLines = m_lfOnlyLines};
}

void BuildRun::startScript(const QString &name)
{
    // Copied, so the callback below holds its own folder even if m_request changes.
    const QString folder = m_request.outputFolder;
    // Told the listing it must assemble, the script makes this build's
    // program or says that another build of the name overtook this one.
    const BuildTarget::ScriptLaunch launch =
        BuildTarget::scriptLaunch(m_request.scriptFolder, name, folder, m_listingIdentity);
    if (const std::optional<QString> problem = BuildTarget::missingScriptProblem(launch)) {
        emit ended(written(Report::Kind::ScriptProblem, *problem));
        return;
    }

    CommandRunner::Finished finished;
    CommandRunner::Said said;
    if (launch.awaited) {
        // Callbacks are set only for an awaited launch; otherwise the runner gets empty functions.
        said = [run = QPointer(this)](const QByteArray &line) {
            if (run)
                emit run->scriptSaid(QString::fromLocal8Bit(line));
        };
        // The script may end after this object is gone, as the program closes.
        finished = [run = QPointer(this), folder, name](int exitCode, const QByteArray &report) {
            if (!run)
                return;
            // Cleared before `ended` is emitted, so slots see the run as idle and may start
            // another build.
            run->m_assembling = false;
            emit run->ended(run->written(Report::Kind::ScriptEnded, {}, readBuildOutcome(folder, name, exitCode, report)));
        };
    }
    m_assembling = launch.awaited;
    if (!m_runner.start(launch.program, launch.arguments, folder, finished, said)) {
        // If the start fails, the flag set just above is undone, so isAssembling() never stays
        // true for a script that never ran.
        m_assembling = false;
        emit ended(written(Report::Kind::ScriptProblem, BuildTarget::scriptStartMessage(launch, m_runner.errorString())));
        return;
    }
    // A script that is not awaited is reported at once as ScriptStarted.
    if (!launch.awaited)
        emit ended(written(Report::Kind::ScriptStarted));
}
