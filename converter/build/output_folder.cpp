/*
 * Picks the folder a build writes into. It falls back from a remembered choice to the program's
 * folder, then to a documents subfolder, and gathers a note for each fallback taken.
 */
#include "build/output_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

OutputFolder OutputFolder::choose(const QString &chosen, const QString &programFolder, const QString &documentsFolder,
                                  const std::function<bool(const QString &)> &canWriteIn)
{
    QString note;
    // An empty choice means none was made, so it falls through without a note.
    if (!chosen.isEmpty()) {
        if (QFileInfo(chosen).isDir())
            return {chosen, {}};
        note = QStringLiteral("The folder %1 chosen before no longer exists. ").arg(QDir::toNativeSeparators(chosen));
    }
    if (canWriteIn(programFolder))
        return {programFolder, note};
    const QString documents = QDir(documentsFolder).filePath(QStringLiteral("Glyphon"));
    QDir().mkpath(documents);
    return {QDir::toNativeSeparators(documents),
            note + QStringLiteral("The program's folder %1 cannot be written, so the files go to your documents.")
                       .arg(QDir::toNativeSeparators(programFolder))};
}

bool OutputFolder::canWriteIn(const QString &folder)
{
    // QTemporaryFile fills in the XXXXXX so the probe's name cannot clash, and removes the file
    // when the probe goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".glyphon-XXXXXX")));
    return probe.open();
}
