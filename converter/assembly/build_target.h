#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Where a build writes its listing and how it starts the assembler script.
namespace BuildTarget {

// The output name: the first 8 characters of what was typed, as typed; a
// character made of two UTF-16 units counts as one.
QString outputName(const QString &typed);
// The name of part `number` of `count`: as many characters of the output
// name as leave room for the number within 8, then the number ("STORY1").
QString partName(const QString &typed, int number, int count);

// The name a file is built under when many are built at once: the first 8
// ASCII letters and digits of its name without its last extension, in
// capitals ("my-story_2.txt" is MYSTORY2); or why none can be made of it.
struct NameFromFile {
    QString name;
    QString problem;
};
NameFromFile nameFromFile(const QString &path);

// Why `name` cannot name a listing in the program folder, or nothing when
// it can: a name that would leave the folder or that the file system refuses.
std::optional<QString> outputNameProblem(const QString &name);

// The build command's checks of what was chosen and typed, in their order,
// each with its message: the first that fails, or nothing when the build
// may go ahead.
std::optional<QString> entriesProblem(const QString &inputPath, const QString &typed);

// Why the input cannot be built as `name` in `folder`, or nothing: it is
// one of the files the build writes there (the listing, the log, a
// calculator file), by its own path or through a link.
std::optional<QString> inputProblem(const QString &inputPath, const QString &folder, const QString &name);

// The program folder joined to the name and ".asm" by the platform's separator.
QString listingPath(const QString &programFolder, const QString &name);

// The most program bytes a listing may define: what the smaller of the two
// calculator files holds.
qint64 largestProgram();
// The program bytes that the smaller calculator's usual free memory holds:
// the most a program of a split text defines.
qint64 smallestFreeMemory();

struct ScriptLaunch {
    QString script;       // the assembler script in the program folder
    QString program;      // what is started: the script's interpreter
    QStringList arguments;
    // Whether its end is awaited and its outcome read: everywhere but on
    // Windows, where the batch file shows its own console.
    bool awaited = true;
};

// The script gets the output name as one argument; no shell reads it. With
// an output folder it works there instead of in the program folder; with the
// identity of the listing the build wrote as well, it assembles that listing
// or, when another build has replaced it meanwhile, nothing.
ScriptLaunch scriptLaunch(const QString &programFolder, const QString &name, const QString &outputFolder = {},
                          const QString &listingIdentity = {});

// What is said when the listing was written but the script is missing, or
// nothing when it is there.
std::optional<QString> missingScriptProblem(const ScriptLaunch &launch);
// What is said when the listing was written but the script cannot start.
QString scriptStartMessage(const ScriptLaunch &launch, const QString &cause);

} // namespace BuildTarget
