#include "assembly/build_run.h"

#include "assembly/build_target.h"
#include "assembly/output_folder.h"
#include "command_runner.h"
#include "listing/listing_job.h"

#include <QDir>
#include <QPointer>

BuildRun::BuildRun(CommandRunner &runner, QObject *parent)
    : QObject(parent)
    , m_runner(runner)
{
}

// The conversion is a child of this object: its end is waited for here.
BuildRun::~BuildRun() = default;

bool BuildRun::start(const Request &request)
{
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
    std::optional<QString> problem = BuildTarget::entriesProblem(request.inputPath, request.typedName);
    if (!problem)
        problem = BuildTarget::inputProblem(request.inputPath, request.outputFolder, name);
    if (problem) {
        m_error = *problem;
        return false;
    }
    if (const std::optional<QString> folderProblem = OutputFolder::prepare(request.outputFolder)) {
        m_error = *folderProblem;
        return false;
    }

    m_request = request;
    m_job = new ListingJob(this);
    m_job->setProgressGate(m_gate);
    connect(m_job, &ListingJob::progressed, this, &BuildRun::progressed);
    connect(m_job, &ListingJob::finished, this,
            [this, name](const ListingResult &result) { conversionFinished(result, name); });
    m_job->start({request.inputPath, BuildTarget::listingPath(request.outputFolder, name), request.lineSplit,
                  request.lfLineEnds, BuildTarget::largestProgram()});
    return true;
}

void BuildRun::cancel()
{
    if (m_job)
        m_job->cancel();
    else if (m_assembling)
        m_runner.stop();
}

void BuildRun::conversionFinished(const ListingResult &result, const QString &name)
{
    m_job->deleteLater();
    m_job = nullptr;
    m_lfWithoutCr = result.lfWithoutCr;
    m_listingIdentity = result.listingIdentity;
    emit conversionEnded();
    if (result.failedStep == ListingStep::Cancelled)
        emit ended({Report::Kind::Cancelled, {}, {}, m_request.outputFolder});
    else if (!result.ok())
        emit ended({Report::Kind::ConversionFailed, result.message(), {}, m_request.outputFolder, false,
                    result.bytesWithoutLineSplit > 0, result.failedStep == ListingStep::TooLarge});
    else
        startScript(name);
}

void BuildRun::startScript(const QString &name)
{
    const QString folder = m_request.outputFolder;
    // Told the listing it must assemble, the script makes this build's
    // program or says that another build of the name overtook this one.
    const BuildTarget::ScriptLaunch launch =
        BuildTarget::scriptLaunch(m_request.scriptFolder, name, folder, m_listingIdentity);
    if (const std::optional<QString> problem = BuildTarget::missingScriptProblem(launch)) {
        emit ended({Report::Kind::ScriptProblem, *problem, {}, folder, m_lfWithoutCr});
        return;
    }

    CommandRunner::Finished finished;
    CommandRunner::Said said;
    if (launch.awaited) {
        said = [run = QPointer(this)](const QByteArray &line) {
            if (run)
                emit run->scriptSaid(QString::fromLocal8Bit(line));
        };
        // The script may end after this object is gone, as the program closes.
        finished = [run = QPointer(this), folder, name](int exitCode, const QByteArray &report) {
            if (!run)
                return;
            run->m_assembling = false;
            emit run->ended({Report::Kind::ScriptEnded, {}, readBuildOutcome(folder, name, exitCode, report), folder,
                             run->m_lfWithoutCr});
        };
    }
    m_assembling = launch.awaited;
    if (!m_runner.start(launch.program, launch.arguments, folder, finished, said)) {
        m_assembling = false;
        emit ended({Report::Kind::ScriptProblem, BuildTarget::scriptStartMessage(launch, m_runner.errorString()), {}, folder,
                    m_lfWithoutCr});
        return;
    }
    if (!launch.awaited)
        emit ended({Report::Kind::ScriptStarted, {}, {}, folder, m_lfWithoutCr});
}
