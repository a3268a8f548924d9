#pragma once

#include <QString>

#include <functional>

// Where a build's listing, log and calculator files go.
struct OutputFolder {
    QString path;
    // Why it is not the folder chosen, or the program's own: empty when it is.
    QString note;

    // The folder chosen with Options > Output Folder when it still exists;
    // else the program's folder when it can be written there; else the
    // user's documents folder plus "Glyphon", made when missing.
    static OutputFolder choose(const QString &chosen, const QString &programFolder, const QString &documentsFolder,
                               const std::function<bool(const QString &folder)> &canWriteIn);

    // Whether a file can be made in the folder: made and removed again.
    static bool canWriteIn(const QString &folder);
};
