#pragma once

#include <QString>

#include <functional>
#include <optional>

// Where a build's listing, log and calculator files go.
struct OutputFolder {
    QString path;
    // Why it is not the folder chosen, or the program's own: empty when it is.
    QString note;

    // The file an install lays down beside the program; with it, Glyphon
    // is installed, and its files go to the documents folder by default.
    static constexpr const char *installedDefaults = "glyphon-defaults.ini";

    // The folder chosen with Options > Output Folder when it still exists
    // (with a note when it cannot be written);
    // else, for a Glyphon that was installed, the user's documents folder
    // plus "Glyphon", made when missing; else the program's folder when it
    // can be written there (a build folder, an unpacked archive); else the
    // documents folder too.
    static OutputFolder choose(const QString &chosen, const QString &programFolder, const QString &documentsFolder,
                               const std::function<bool(const QString &folder)> &canWriteIn);

    // Whether a file can be made in the folder: made and removed again.
    static bool canWriteIn(const QString &folder);
    // Makes the folder when it is missing; why the files cannot go there,
    // or nothing when they can.
    static std::optional<QString> prepare(const QString &folder);
    // Whether the install's defaults lie in the program's folder.
    static bool installedHere(const QString &programFolder);
};
