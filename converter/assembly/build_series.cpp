#include "assembly/build_series.h"

#include "assembly/build_target.h"
#include "made_files.h"

#include <QMetaObject>

bool BuildSeries::Program::made() const
{
    return report.made();
}

BuildSeries::BuildSeries(BuildRun &run, const QString &splitRecord, QObject *parent)
    : QObject(parent)
    , m_run(run)
    , m_splitRecord(splitRecord)
{
}

BuildSeries::~BuildSeries() = default;

bool BuildSeries::start(QList<Group> groups)
{
    m_error.clear();
    if (m_running || m_run.isRunning()) {
        m_error = QStringLiteral("A build is still running. Wait for it to finish.");
        return false;
    }
    if (groups.isEmpty()) {
        m_error = QStringLiteral("There is nothing to build.");
        return false;
    }
    int count = 0;
    for (const Group &group : groups)
        count += static_cast<int>(group.requests.size());
    m_groups = std::move(groups);
    m_programs.clear();
    m_earlier.clear();
    m_count = count;
    m_number = 0;
    m_group = 0;
    m_inGroup = 0;
    m_stopping = false;
    m_stopped = false;
    m_running = true;
    // Connected now, so that the end of a build being told as this series
    // starts (a refusal that offered to split) is not taken for a program's.
    m_listening = connect(&m_run, &BuildRun::ended, this, &BuildSeries::programBuilt);
    // Begun from the event loop, so that a series whose every input was
    // refused ends as any other does: after its caller has begun to wait.
    QMetaObject::invokeMethod(this, [this] { startNext(); }, Qt::QueuedConnection);
    return true;
}

// The next program, in its group or the next group that has one.
void BuildSeries::startNext()
{
    while (m_group < m_groups.size() && m_inGroup >= m_groups[m_group].requests.size()) {
        ++m_group;
        m_inGroup = 0;
    }
    if (m_group >= m_groups.size()) {
        m_running = false;
        disconnect(m_listening);
        emit ended();
        return;
    }
    const BuildRun::Request &request = m_groups[m_group].requests[m_inGroup];
    ++m_number;
    if (m_run.start(request)) {
        emit programStarted(m_number, m_count, BuildTarget::outputName(request.typedName));
        return;
    }
    // Refused before its conversion: a program that failed, told as one.
    BuildRun::Report refused;
    refused.kind = BuildRun::Report::Kind::ConversionFailed;
    refused.message = m_run.errorString();
    refused.outputFolder = request.outputFolder;
    programBuilt(refused);
}

void BuildSeries::programBuilt(const BuildRun::Report &report)
{
    const Group &group = m_groups[m_group];
    const Program program{m_group, BuildTarget::outputName(group.requests[m_inGroup].typedName), report};
    m_programs << program;
    if (group.parts && program.made()) {
        MadeFiles record(m_splitRecord);
        for (const QString &file : SplitText::filesOf(report.outputFolder, program.name))
            record.add(file);
        // A record that cannot be written only keeps parts that could have gone.
        record.save();
    }
    emit programEnded(program);
    ++m_inGroup;
    // Stopped only where a program was still to be built.
    if (m_stopping)
        m_stopped = anyLeft();
    if (!program.made() || m_inGroup == group.requests.size() || m_stopping)
        endGroup();
    if (m_stopping)
        m_group = static_cast<int>(m_groups.size());
    // The next build starts once this one has wholly ended.
    QMetaObject::invokeMethod(this, [this] { startNext(); }, Qt::QueuedConnection);
}

// Whether a program is still to be built, from where the series stands.
bool BuildSeries::anyLeft() const
{
    for (int group = m_group; group < m_groups.size(); ++group)
        if ((group == m_group ? m_inGroup : 0) < m_groups[group].requests.size())
            return true;
    return false;
}

// A group ends: the rest of it is not built, and a split text's earlier parts are cleared.
void BuildSeries::endGroup()
{
    const Group &group = m_groups[m_group];
    if (group.parts) {
        QStringList built;
        for (const Program &program : std::as_const(m_programs))
            if (program.group == m_group)
                built << program.name;
        MadeFiles record(m_splitRecord);
        m_earlier.insert(m_group, SplitText::clearEarlier(group.name, group.requests.value(0).outputFolder, built, record));
    }
    ++m_group;
    m_inGroup = 0;
}
