#include "assembly/output_folder.h"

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
        if (QFileInfo(chosen).isDir())
            return {chosen, {}};
        note = QStringLiteral("The folder %1 chosen before no longer exists. ").arg(QDir::toNativeSeparators(chosen));
    }
    const QString documents = QDir(documentsFolder).filePath(QStringLiteral("Glyphon"));
    const bool installed = installedHere(programFolder);
    if (!installed && canWriteIn(programFolder))
        return {programFolder, note};
    QDir().mkpath(documents);
    if (installed)
        return {QDir::toNativeSeparators(documents), note.trimmed()};
    return {QDir::toNativeSeparators(documents),
            note + QStringLiteral("The program's folder %1 cannot be written, so the files go to your documents.")
                       .arg(QDir::toNativeSeparators(programFolder))};
}

// The defaults the install lays down: the output folder is the documents' one.
bool OutputFolder::installedHere(const QString &programFolder)
{
    const QString path = QDir(programFolder).filePath(QLatin1String(installedDefaults));
    if (!QFileInfo::exists(path) || RegularFile::problemAt(path))
        return false;
    return QSettings(path, QSettings::IniFormat).value(QStringLiteral("outputFolder")).toString()
        == QLatin1String("documents");
}

bool OutputFolder::canWriteIn(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".glyphon-XXXXXX")));
    return probe.open();
}
