#include "assembly/parts_build.h"

#include "assembly/build_target.h"
#include "listing/text_split.h"
#include "made_files.h"
#include "printed_name.h"
#include "regular_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace {

// The temporary folder of a build in parts is named after its process:
// glyphon-parts-PID-XXXXXX.
const QString partFolderPrefix = QStringLiteral("glyphon-parts-");

// A build in parts that was killed leaves its temporary folder behind: the
// next one removes the folders of processes that are gone, its user's alone.
void clearLeftOverPartFolders()
{
    const QDir temporary(QDir::tempPath());
    for (const QFileInfo &folder : temporary.entryInfoList({partFolderPrefix + QStringLiteral("*-*")}, QDir::Dirs | QDir::Hidden)) {
        bool isNumber = false;
        const qint64 pid = folder.fileName().mid(partFolderPrefix.size()).section(u'-', 0, 0).toLongLong(&isNumber);
        const bool gone = isNumber && pid > 0 && pid <= std::numeric_limits<pid_t>::max()
            && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        if (gone && !folder.isSymLink() && folder.ownerId() == ::getuid())
            QDir(folder.filePath()).removeRecursively();
    }
}

} // namespace

bool PartsBuild::Part::made() const
{
    return report.kind == BuildRun::Report::Kind::ScriptStarted
        || (report.kind == BuildRun::Report::Kind::ScriptEnded && report.outcome.made);
}

PartsBuild::PartsBuild(BuildRun &run, const QString &partsRecord, QObject *parent)
    : QObject(parent)
    , m_run(run)
    , m_partsRecord(partsRecord)
{
}

QString PartsBuild::recordIn(const QString &dataFolder)
{
    return dataFolder.isEmpty() ? QString() : dataFolder + QStringLiteral("/glyphon-parts");
}

QStringList PartsBuild::filesOf(const QString &folder, const QString &name)
{
    QStringList files;
    for (const char *extension : {".asm", ".log", ".83p", ".8xp"})
        files << folder + QDir::separator() + name + QLatin1String(extension);
    return files;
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
    m_earlierRemoved.clear();
    m_earlierLeft.clear();
    if (!makePartFiles(request))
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
bool PartsBuild::makePartFiles(const BuildRun::Request &request)
{
    clearLeftOverPartFolders();
    m_folder = std::make_unique<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("%1%2-XXXXXX").arg(partFolderPrefix).arg(QCoreApplication::applicationPid())));
    if (!m_folder->isValid()) {
        m_error = QStringLiteral("Cannot make a temporary folder for the parts: %1").arg(m_folder->errorString());
        return false;
    }
    WrittenParts written = writeParts(request, m_folder->path(), BuildTarget::smallestFreeMemory());
    m_partPaths = std::move(written.paths);
    m_error = written.error;
    return m_error.isEmpty();
}

PartsBuild::WrittenParts PartsBuild::writeParts(const BuildRun::Request &request, const QString &folder, qint64 limit)
{
    WrittenParts written;
    // Two bytes of text make at least one program byte: a larger input needs too many parts.
    const qint64 mostBytes = 2 * limit * mostParts;
    QFile input;
    if (const RegularFile::Opened opened = RegularFile::openInto(input, request.inputPath, O_RDONLY, QIODevice::ReadOnly);
        !opened.ok()) {
        written.error = QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(request.inputPath), opened.problem);
        return written;
    }
    const QByteArray text = input.read(mostBytes + 1);
    if (input.error() != QFileDevice::NoError) {
        written.error = QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(request.inputPath), input.errorString());
        return written;
    }
    ListingEncoding encoding;
    encoding.lineSplit = request.lineSplit;
    encoding.lfLineEnds = request.lfLineEnds;
    const QList<qsizetype> ends =
        text.size() > mostBytes ? QList<qsizetype>(mostParts + 1) : TextSplit::ends(text, encoding, limit);
    if (ends.size() > mostParts) {
        written.error = QStringLiteral("%1 is too large to build in parts: it would make more than %2 programs.")
                            .arg(QFileInfo(request.inputPath).fileName())
                            .arg(mostParts);
        return written;
    }
    // Each part writes files of its own name: none of them may be the input.
    const int count = static_cast<int>(ends.size());
    for (int number = 1; number <= count; ++number)
        if (const std::optional<QString> problem = BuildTarget::inputProblem(
                request.inputPath, request.outputFolder, BuildTarget::partName(request.typedName, number, count))) {
            written.error = *problem;
            return written;
        }
    qsizetype begin = 0;
    for (const qsizetype end : ends) {
        const QString path = QDir(folder).filePath(QStringLiteral("part%1.txt").arg(written.paths.size() + 1));
        QFile part(path);
        const qint64 size = end - begin;
        if (!part.open(QIODevice::WriteOnly) || part.write(text.constData() + begin, size) != size || !part.flush()) {
            written.error = QStringLiteral("Cannot write a part of the text to %1: %2").arg(path, part.errorString());
            written.paths.clear();
            return written;
        }
        written.paths << path;
        begin = end;
    }
    return written;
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
    if (part.made())
        recordPart(part.name);
    emit partEnded(part);
    const bool last = m_current + 1 == count();
    if (!part.made() || last || m_stopping) {
        clearEarlierParts();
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

void PartsBuild::recordPart(const QString &name)
{
    MadeFiles made(m_partsRecord);
    for (const QString &file : filesOf(m_request.outputFolder, name))
        made.add(file);
    // A record that cannot be written only keeps parts that could have gone.
    made.save();
}

// The parts an earlier build in parts of the name left beyond those built
// now would look current beside them. Any count of parts names them one of
// two ways (STORY1..STORY9, or STOR1..STOR99 past nine parts); those of the
// files made by such a build, and still as it made them, go.
void PartsBuild::clearEarlierParts()
{
    QStringList built;
    for (int number = 1; number <= m_current + 1; ++number)
        built << BuildTarget::partName(m_request.typedName, number, count());
    QStringList names;
    for (int number = 1; number <= mostParts; ++number)
        for (const int parts : {9, mostParts})
            if (number <= parts) {
                const QString name = BuildTarget::partName(m_request.typedName, number, parts);
                if (!built.contains(name) && !names.contains(name))
                    names << name;
            }
    MadeFiles made(m_partsRecord);
    for (const QString &name : std::as_const(names)) {
        QStringList there;
        for (const QString &file : filesOf(m_request.outputFolder, name))
            if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
                there << file;
        if (there.isEmpty())
            continue;
        // A part goes whole or not at all: one file of it changed since keeps it all.
        if (!std::all_of(there.cbegin(), there.cend(), [&made](const QString &file) { return made.isMade(file); })) {
            m_earlierLeft << name;
            continue;
        }
        for (const QString &file : std::as_const(there))
            if (QFile::remove(file))
                made.forget(file);
        m_earlierRemoved << name;
    }
    made.save();
}

QStringList PartsBuild::earlierPartsTold() const
{
    const auto verbs = [](const QStringList &names, const char *one, const char *many) {
        return QLatin1String(names.size() == 1 ? one : many);
    };
    QStringList told;
    if (!m_earlierRemoved.isEmpty())
        told << QStringLiteral("%1, of an earlier build in parts, %2 removed.")
                    .arg(m_earlierRemoved.join(QStringLiteral(", ")), verbs(m_earlierRemoved, "was", "were"));
    if (!m_earlierLeft.isEmpty())
        told << QStringLiteral("%1 in %2 %3 not of this build and %4 left as found.")
                    .arg(m_earlierLeft.join(QStringLiteral(", ")), printedName(m_request.outputFolder),
                         verbs(m_earlierLeft, "is", "are"), verbs(m_earlierLeft, "was", "were"));
    return told;
}
