/*
 * Cuts a text too large for one program into part files in a temporary folder and gives one build
 * request per part, each named by BuildTarget::partName. split(request) makes the folder;
 * split(request, folder, limit) reads, cuts, checks the names and writes the parts. The folder
 * passes to the returned Split only on success, so it lasts as long as the requests that name its
 * files. clearEarlier removes the files of earlier parts found in a MadeFiles record, and
 * Earlier::told words what it removed and left.
 */
#include "assembly/split_text.h"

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

namespace SplitText {

namespace {

// Folders are named prefix, PID, dash, random suffix, which is how clearLeftOverFolders reads the
// PID back.
const QString folderPrefix = QStringLiteral("glyphon-split-");

// A split that was killed leaves its temporary folder behind: the next one
// removes the folders of processes that are gone, its user's alone.
void clearLeftOverFolders()
{
    const QDir temporary(QDir::tempPath());
    for (const QFileInfo &folder : temporary.entryInfoList({folderPrefix + QStringLiteral("*-*")}, QDir::Dirs | QDir::Hidden)) {
        bool isNumber = false;
        // For "glyphon-split-4321-a1B2c3", mid leaves "4321-a1B2c3" and section 0 gives "4321".
        const qint64 pid = folder.fileName().mid(folderPrefix.size()).section(u'-', 0, 0).toLongLong(&isNumber);
        // Signal 0 only probes; just ESRCH counts as gone, so EPERM from another user's live
        // process keeps its folder. The upper bound keeps the cast to pid_t from wrapping.
        const bool gone = isNumber && pid > 0 && pid <= std::numeric_limits<pid_t>::max()
            && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        // Links are not followed into, and folders owned by other users stay.
        if (gone && !folder.isSymLink() && folder.ownerId() == ::getuid())
            QDir(folder.filePath()).removeRecursively();
    }
}

} // namespace

Split split(const BuildRun::Request &request, const QString &folder, qint64 limit)
{
    Split made;
    // Two bytes of text make at least one program byte: a larger input needs too many parts.
    const qint64 mostBytes = 2 * limit * mostParts;
    QFile input;
    if (const RegularFile::Opened opened = RegularFile::openInto(input, request.inputPath, O_RDONLY, QIODevice::ReadOnly);
        !opened.ok()) {
        made.error = QStringLiteral("Cannot read %1: %2").arg(printedName(request.inputPath), opened.problem);
        return made;
    }
    // One byte past mostBytes tells a too-large input apart from one exactly at the bound without
    // reading it whole.
    const QByteArray text = input.read(mostBytes + 1);
    if (input.error() != QFileDevice::NoError) {
        made.error = QStringLiteral("Cannot read %1: %2").arg(printedName(request.inputPath), input.errorString());
        return made;
    }
    ListingEncoding encoding;
    encoding.lineSplit = request.lineSplit;
    encoding.lfLineEnds = request.lfLineEnds;
    // An input past mostBytes is given mostParts + 1 ends without being cut, so the check below
    // refuses it with the same message.
    const QList<qsizetype> ends =
        text.size() > mostBytes ? QList<qsizetype>(mostParts + 1) : TextSplit::ends(text, encoding, limit);
    if (ends.size() > mostParts) {
        made.error = QStringLiteral("%1 is too large to split: it would make more than %2 programs.")
                         .arg(printedName(QFileInfo(request.inputPath).fileName()))
                         .arg(mostParts);
        return made;
    }
    // Each part writes files of its own name: none of them may be the input.
    const int count = static_cast<int>(ends.size());
    // Every name is checked before any part is written, so a refused name leaves no part files.
    for (int number = 1; number <= count; ++number)
        if (const std::optional<QString> problem = BuildTarget::inputProblem(
                request.inputPath, request.outputFolder, BuildTarget::partName(request.typedName, number, count))) {
            made.error = *problem;
            return made;
        }
    qsizetype begin = 0;
    // Each end is the offset just past its part: ends {400, 900} write bytes 0–399 as part1.txt
    // and 400–899 as part2.txt.
    for (const qsizetype end : ends) {
        const int number = static_cast<int>(made.requests.size()) + 1;
        const QString path = QDir(folder).filePath(QStringLiteral("part%1.txt").arg(number));
        QFile part(path);
        const qint64 size = end - begin;
        if (!part.open(QIODevice::WriteOnly) || part.write(text.constData() + begin, size) != size || !part.flush()) {
            made.error = QStringLiteral("Cannot write a part of the text to %1: %2").arg(printedName(path), part.errorString());
            // No partial list of requests goes back with an error.
            made.requests.clear();
            return made;
        }
        BuildRun::Request partRequest = request;
        partRequest.inputPath = path;
        partRequest.typedName = BuildTarget::partName(request.typedName, number, count);
        made.requests << partRequest;
        begin = end;
    }
    return made;
}

Split split(const BuildRun::Request &request)
{
    clearLeftOverFolders();
    // Shared so that copies of the Split share one folder; QTemporaryDir removes it with its files
    // when the last copy goes, and at once here on failure.
    auto folder = std::make_shared<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("%1%2-XXXXXX").arg(folderPrefix).arg(QCoreApplication::applicationPid())));
    if (!folder->isValid())
        return {{}, {}, QStringLiteral("Cannot make a temporary folder for the parts: %1").arg(folder->errorString())};
    Split made = split(request, folder->path(), BuildTarget::smallestFreeMemory());
    if (made.error.isEmpty())
        made.folder = std::move(folder);
    return made;
}

QStringList filesOf(const QString &folder, const QString &name)
{
    QStringList files;
    for (const char *extension : {".asm", ".log", ".83p", ".8xp"})
        files << folder + QDir::separator() + name + QLatin1String(extension);
    return files;
}

// Any count of parts names them one of two ways (STORY1..STORY9, or
// STOR1..STOR99 past nine parts); those of the files an earlier split made,
// and still as it made them, go; a part goes whole or not at all.
Earlier clearEarlier(const QString &typedName, const QString &folder, const QStringList &built, MadeFiles &record)
{
    QStringList names;
    // Names under the nine-part and the 99-part schemes are gathered; short names come out alike
    // under both, hence the duplicate check, and names built now are skipped.
    for (int number = 1; number <= mostParts; ++number)
        for (const int parts : {9, mostParts})
            if (number <= parts) {
                const QString name = BuildTarget::partName(typedName, number, parts);
                if (!built.contains(name) && !names.contains(name))
                    names << name;
            }
    Earlier earlier;
    for (const QString &name : std::as_const(names)) {
        QStringList there;
        for (const QString &file : filesOf(folder, name))
            if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
                there << file;
        if (there.isEmpty())
            continue;
        // One file missing from the record keeps the whole part.
        if (!std::all_of(there.cbegin(), there.cend(), [&record](const QString &file) { return record.isMade(file); })) {
            earlier.left << name;
            continue;
        }
        // A file that cannot be removed stays in the record, so a later split may still remove it.
        for (const QString &file : std::as_const(there))
            if (QFile::remove(file))
                record.forget(file);
        earlier.removed << name;
    }
    // Saved once, after every removal has been forgotten.
    record.save();
    return earlier;
}

QStringList Earlier::told(const QString &folder) const
{
    // Picks the singular word for one name, the plural for more.
    const auto verbs = [](const QStringList &names, const char *one, const char *many) {
        return QLatin1String(names.size() == 1 ? one : many);
    };
    QStringList sentences;
    if (!removed.isEmpty())
        sentences << QStringLiteral("%1, of an earlier split, %2 removed.")
                         .arg(removed.join(QStringLiteral(", ")), verbs(removed, "was", "were"));
    if (!left.isEmpty())
        sentences << QStringLiteral("%1 in %2 %3 not of this build and %4 left as found.")
                         .arg(left.join(QStringLiteral(", ")), printedName(folder), verbs(left, "is", "are"),
                              verbs(left, "was", "were"));
    return sentences;
}

QString recordIn(const QString &dataFolder)
{
    // The same path PartsBuild::recordIn gives, so both kinds of build keep one record; an empty
    // data folder gives no path.
    return dataFolder.isEmpty() ? QString() : dataFolder + QStringLiteral("/glyphon-parts");
}

} // namespace SplitText
