/*
 * Picks the folder a build writes into and checks that it can be used. choose runs with the
 * remembered choice and a write test passed in, and returns the folder with a note saying why it
 * is not the one chosen or the program's own. prepare makes the folder and tests it again with
 * canWriteIn, which opens a temporary file there.
 */
#include "assembly/output_folder.h"
#include "printed_name.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include "regular_file.h"

OutputFolder OutputFolder::choose(const QString &chosen, const QString &programFolder, const QString &documentsFolder,
                                  const std::function<bool(const QString &)> &canWriteIn)
{
    QString note;
    if (!chosen.isEmpty()) {
        // A remembered folder that still exists is kept even when it cannot be written; only the
        // note tells of it.
        if (QFileInfo(chosen).isDir())
            return {chosen, canWriteIn(chosen) ? QString()
                                               : QStringLiteral("The folder %1 cannot be written, so builds there fail: "
                                                                "Options > Output Folder... chooses another, Options > "
                                                                "Use the Default Folder the usual one.")
                                                     .arg(printedName(chosen))};
        note = QStringLiteral("The folder %1 chosen before no longer exists. ").arg(printedName(chosen));
    }
    const QString documents = QDir(documentsFolder).filePath(QStringLiteral("Glyphon"));
    // An installed copy never writes beside the program, even where that folder can be written.
    const bool installed = installedHere(programFolder);
    if (!installed && canWriteIn(programFolder))
        return {programFolder, note};
    QDir().mkpath(documents);
    // The note ends with a space meant to lead into the next sentence; standing alone here, it is
    // trimmed.
    if (installed)
        return {QDir::toNativeSeparators(documents), note.trimmed()};
    return {QDir::toNativeSeparators(documents),
            note + QStringLiteral("The program's folder %1 cannot be written, so the files go to your documents.")
                       .arg(printedName(programFolder))};
}

// The defaults the install lays down: the output folder is the documents' one.
bool OutputFolder::installedHere(const QString &programFolder)
{
    const QString path = QDir(programFolder).filePath(QLatin1String(installedDefaults));
    // A marker that is not a regular file is not opened by QSettings and counts as no install.
    if (!QFileInfo::exists(path) || RegularFile::problemAt(path))
        return false;
    return QSettings(path, QSettings::IniFormat).value(QStringLiteral("outputFolder")).toString()
        == QLatin1String("documents");
}

std::optional<QString> OutputFolder::prepare(const QString &folder)
{
    const QString name = printedName(folder);
    const QFileInfo place(folder);
    if (place.exists() && !place.isDir())
        return QStringLiteral("The output folder %1 is a file, not a folder, so the files cannot go there.").arg(name);
    if (!QDir().mkpath(folder))
        return QStringLiteral("Cannot make the output folder %1.").arg(name);
    if (!canWriteIn(folder))
        return QStringLiteral("The output folder %1 cannot be written, so nothing was built.").arg(name);
    return std::nullopt;
}

bool OutputFolder::canWriteIn(const QString &folder)
{
    // QTemporaryFile fills the XXXXXX with a unique suffix and removes the file when probe leaves
    // scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".glyphon-XXXXXX")));
    return probe.open();
}
