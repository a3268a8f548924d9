#include "assembly/parts_build.h"

#include "assembly/build_target.h"
#include "listing/text_parts.h"
#include "regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>

bool PartsBuild::Part::made() const
{
    return report.kind == BuildRun::Report::Kind::ScriptStarted
        || (report.kind == BuildRun::Report::Kind::ScriptEnded && report.outcome.made);
}

PartsBuild::PartsBuild(BuildRun &run, QObject *parent)
    : QObject(parent)
    , m_run(run)
{
}

PartsBuild::~PartsBuild() = default;

bool PartsBuild::start(const BuildRun::Request &request)
{
    m_error.clear();
    if (m_running || m_run.isRunning()) {
        m_error = QStringLiteral("A build is still running. Wait for it to finish.");
        return false;
    }
    if (const std::optional<QString> problem = BuildTarget::entriesProblem(request.inputPath, request.typedName)) {
        m_error = *problem;
        return false;
    }
    m_request = request;
    m_stopping = false;
    m_stopped = false;
    if (!writeParts(request))
        return false;
    m_running = true;
    // Connected now, so that the end of a build that was being told when
    // this one started (its refusal offering to build in parts) is not taken
    // for a part's; a connection made while a signal is told hears only later ones.
    m_listening = connect(&m_run, &BuildRun::ended, this, &PartsBuild::partBuilt);
    if (startPart(0))
        return true;
    disconnect(m_listening);
    return false;
}

// The parts go to a folder of their own, never beside the input or the output.
bool PartsBuild::writeParts(const BuildRun::Request &request)
{
    const qint64 limit = BuildTarget::smallestFreeMemory();
    // Two bytes of text make at least one program byte: a larger input needs too many parts.
    const qint64 mostBytes = 2 * limit * mostParts;
    QFile input;
    if (const RegularFile::Opened opened = RegularFile::openInto(input, request.inputPath, O_RDONLY, QIODevice::ReadOnly);
        !opened.ok()) {
        m_error = QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(request.inputPath), opened.problem);
        return false;
    }
    const QByteArray text = input.read(mostBytes + 1);
    if (input.error() != QFileDevice::NoError) {
        m_error = QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(request.inputPath), input.errorString());
        return false;
    }
    ListingEncoding encoding;
    encoding.lineSplit = request.lineSplit;
    encoding.lfLineEnds = request.lfLineEnds;
    const QList<qsizetype> ends =
        text.size() > mostBytes ? QList<qsizetype>(mostParts + 1) : TextParts::ends(text, encoding, limit);
    if (ends.size() > mostParts) {
        m_error = QStringLiteral("%1 is too large to build in parts: it would make more than %2 programs.")
                      .arg(QFileInfo(request.inputPath).fileName())
                      .arg(mostParts);
        return false;
    }
    // Each part writes files of its own name: none of them may be the input.
    const int count = static_cast<int>(ends.size());
    for (int number = 1; number <= count; ++number)
        if (const std::optional<QString> problem = BuildTarget::inputProblem(
                request.inputPath, request.outputFolder, BuildTarget::partName(request.typedName, number, count))) {
            m_error = *problem;
            return false;
        }
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid()) {
        m_error = QStringLiteral("Cannot make a temporary folder for the parts: %1").arg(m_folder->errorString());
        return false;
    }
    m_partPaths.clear();
    qsizetype begin = 0;
    for (const qsizetype end : ends) {
        const QString path = m_folder->filePath(QStringLiteral("part%1.txt").arg(m_partPaths.size() + 1));
        QFile part(path);
        const qint64 size = end - begin;
        if (!part.open(QIODevice::WriteOnly) || part.write(text.constData() + begin, size) != size || !part.flush()) {
            m_error = QStringLiteral("Cannot write a part of the text to %1: %2").arg(path, part.errorString());
            return false;
        }
        m_partPaths << path;
        begin = end;
    }
    return true;
}

bool PartsBuild::startPart(int index)
{
    m_current = index;
    const QString name = BuildTarget::partName(m_request.typedName, index + 1, count());
    BuildRun::Request request = m_request;
    request.inputPath = m_partPaths[index];
    request.typedName = name;
    if (m_run.start(request)) {
        emit partStarted(index + 1, name);
        return true;
    }
    if (index == 0) {
        m_running = false;
        m_error = m_run.errorString();
        return false;
    }
    BuildRun::Report refused;
    refused.kind = BuildRun::Report::Kind::ConversionFailed;
    refused.message = m_run.errorString();
    partBuilt(refused);
    return false;
}

void PartsBuild::partBuilt(const BuildRun::Report &report)
{
    const Part part{BuildTarget::partName(m_request.typedName, m_current + 1, count()), report};
    emit partEnded(part);
    const bool last = m_current + 1 == count();
    if (!part.made() || last || m_stopping) {
        m_running = false;
        m_stopped = m_stopping && part.made() && !last;
        m_stopping = false;
        disconnect(m_listening);
        emit ended(part.made() && last);
        return;
    }
    // The next build starts once this one has wholly ended.
    QMetaObject::invokeMethod(this, [this] { startPart(m_current + 1); }, Qt::QueuedConnection);
}
