/*
 * Holds the naming and path rules of a build. It cuts output names to characters (not UTF-16
 * units), makes part names and names from file names, and checks the entries, the output name and
 * the input. It also builds the paths and the size limits of the two calculator models, and the
 * per-platform launch of the assembler script. Callers such as BuildRun::start run entriesProblem
 * before inputProblem.
 */
#include "assembly/build_target.h"
#include "printed_name.h"

#include "calc_file.h"
#include "same_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace BuildTarget {

namespace {

QString joined(const QString &folder, const QString &name)
{
    // QDir::separator() is the platform's own separator.
    return folder + QDir::separator() + name;
}

// A character no file name may hold here. On Windows the name also passes
// through the command interpreter, so its special characters are refused too.
bool isRefused(QChar character)
{
#ifdef Q_OS_WIN
    // Refuses control characters, path characters and characters special to cmd.exe.
    return character.unicode() < 32 || QStringLiteral("/\\:*?\"<>|&^%!()").contains(character);
#else
    // Elsewhere only NUL and '/' are refused.
    return character.isNull() || character == u'/';
#endif
}

// Characters, not UTF-16 units: a character of two units is never split.
QString firstCharacters(const QString &typed, int characters)
{
    // With "ab😀cdefgh" and 8 characters, the emoji takes two units, so end reaches 9 and the
    // result is "ab😀cdefg".
    qsizetype end = 0;
    for (int taken = 0; taken < characters && end < typed.size(); ++taken)
        end += typed[end].isHighSurrogate() && end + 1 < typed.size() && typed[end + 1].isLowSurrogate() ? 2 : 1;
    return typed.left(end);
}

} // namespace

QString outputName(const QString &typed)
{
    return firstCharacters(typed, 8);
}

QString partName(const QString &typed, int number, int count)
{
    // Room is left for the part number: with "SPACESHIP", part 3 of 12 takes 8 − 2 = 6 characters,
    // giving "SPACES3".
    return firstCharacters(typed, 8 - static_cast<int>(QString::number(count).size())) + QString::number(number);
}

NameFromFile nameFromFile(const QString &path)
{
    QString name;
    // Only ASCII letters and digits are kept, uppercased, up to 8; "my-file.v2.txt" has the base
    // name "my-file.v2", which gives "MYFILEV2".
    for (const QChar character : QFileInfo(path).completeBaseName())
        if (name.size() < 8 && character.unicode() < 128 && character.isLetterOrNumber())
            name += character.toUpper();
    if (name.isEmpty())
        return {{}, QStringLiteral("its name holds no letter or digit to make a program name of")};
    // "2048.txt" gives "2048" and is refused, because its name begins with a digit.
    if (!name.front().isLetter())
        return {{}, QStringLiteral("%1 begins with a digit, and a program name begins with a letter").arg(name)};
    return {name, {}};
}

std::optional<QString> outputNameProblem(const QString &name)
{
    // "." and ".." name folders, not files, so they are refused too.
    const bool refused = name == QLatin1String(".") || name == QLatin1String("..")
        || std::any_of(name.begin(), name.end(), isRefused);
    if (refused)
        return QStringLiteral("\"%1\" cannot be the name of a listing in the program folder. "
                              "Type a plain file name as the output file.").arg(name);
    return std::nullopt;
}

std::optional<QString> entriesProblem(const QString &inputPath, const QString &typed)
{
    if (inputPath.isEmpty())
        return QStringLiteral("File Not Found!");
    if (typed.isEmpty())
        return QStringLiteral("No Output file!");
    // The check runs on the name cut to 8 characters, the one that is actually used.
    return outputNameProblem(outputName(typed));
}

std::optional<QString> inputProblem(const QString &inputPath, const QString &folder, const QString &name)
{
    // Each file this build writes is compared with the input, so the input cannot be overwritten
    // by its own build.
    for (const char *extension : {".asm", ".log", ".83p", ".8xp"}) {
        const QString output = joined(folder, name + QLatin1String(extension));
        if (isSameFile(inputPath, output))
            return QStringLiteral("The input %1 is %2, a file that this build writes. "
                                  "Choose another input or another output name.")
                .arg(printedName(inputPath), printedName(output));
    }
    return std::nullopt;
}

QString listingPath(const QString &programFolder, const QString &name)
{
    return joined(programFolder, name + QStringLiteral(".asm"));
}

qint64 smallestFreeMemory()
{
    // The smaller of the two models, so one limit fits both.
    return std::min(CalcFile::typicalFreeMemory(CalcFile::Model::Ti83),
                    CalcFile::typicalFreeMemory(CalcFile::Model::Ti83Plus));
}

qint64 largestProgram()
{
    return std::min(CalcFile::maximumProgramSize(CalcFile::Model::Ti83),
                    CalcFile::maximumProgramSize(CalcFile::Model::Ti83Plus));
}

ScriptLaunch scriptLaunch(const QString &programFolder, const QString &name, const QString &outputFolder,
                          const QString &listingIdentity)
{
#ifdef Q_OS_WIN
    const QString script = joined(programFolder, QStringLiteral("asm.bat"));
    // On Windows, the script runs through cmd.exe and is not awaited.
    ScriptLaunch launch{script, QStringLiteral("cmd.exe"), {QStringLiteral("/c"), script, name}, false};
#else
    const QString script = joined(programFolder, QStringLiteral("asm.sh"));
    // Elsewhere, it runs through /bin/sh and is awaited.
    ScriptLaunch launch{script, QStringLiteral("/bin/sh"), {script, name}, true};
#endif
    if (!outputFolder.isEmpty())
        launch.arguments << outputFolder;
    // The identity is passed only after a folder, so each argument keeps its position.
    if (!outputFolder.isEmpty() && !listingIdentity.isEmpty())
        launch.arguments << listingIdentity;
    return launch;
}

std::optional<QString> missingScriptProblem(const ScriptLaunch &launch)
{
    // A folder at the script's path counts as missing.
    if (QFileInfo(launch.script).isFile())
        return std::nullopt;
    return QStringLiteral("The listing was written, but the assembler script %1 is missing.").arg(printedName(launch.script));
}

QString scriptStartMessage(const ScriptLaunch &launch, const QString &cause)
{
    return QStringLiteral("The listing was written, but %1 cannot be started: %2").arg(printedName(launch.script), cause);
}

} // namespace BuildTarget
