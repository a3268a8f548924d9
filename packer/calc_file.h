#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Wraps program bytes into a TI-83 (.83p) or TI-83 Plus (.8xp) variable file.
namespace CalcFile {

enum class Model { Ti83, Ti83Plus };
enum class ProgramType : unsigned char { Program = 0x05, ProtectedProgram = 0x06 };

// The most program bytes a file of that model can hold: every length field is 16 bits.
qsizetype maximumProgramSize(Model model);

// About how many bytes of user memory a cleared calculator of that model has
// free for programs; a larger program makes a valid file that will not fit.
qsizetype typicalFreeMemory(Model model);

// A model's name as users know it: "TI-83" or "TI-83 Plus".
QString modelName(Model model);

// Why a program of `size` bytes cannot be packed for `model`, or nothing.
std::optional<QString> programSizeProblem(Model model, qsizetype size);

// Why `name` cannot name a program variable, or nothing when it can. Names
// are compared after upper-casing: letters and digits, a letter first, at most 8.
std::optional<QString> variableNameProblem(const QString &name);

struct Packed {
    QByteArray file;
    QString error; // empty on success
};

// The bytes of the comment that a file's header holds.
inline constexpr qsizetype commentSize = 42;

// The whole file. The comment is cut to the commentSize bytes the header holds.
Packed pack(Model model, const QString &name, ProgramType type, const QByteArray &program,
            const QByteArray &comment);

// The model whose file ends in `path`'s extension (.83p or .8xp, any case), or nothing.
std::optional<Model> modelForPath(const QString &path);

} // namespace CalcFile
