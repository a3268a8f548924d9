// calcpack: wraps an assembled program into calculator variable files.
#include "calc_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

const char usageText[] =
    "usage: calcpack [--plain] [--comment TEXT] [--] NAME BINARY OUTPUT...\n"
    "\n"
    "Wraps the program bytes in BINARY into a calculator program variable called\n"
    "NAME (upper-cased; letters and digits, a letter first, at most 8) and writes\n"
    "it to each OUTPUT: a file ending in .83p is for the TI-83, one ending in .8xp\n"
    "for the TI-83 Plus.\n"
    "\n"
    "  --plain          an editable program instead of a protected one\n"
    "  --comment TEXT   the file's comment (at most 42 characters)\n"
    "  --help           this text\n";

int fail(const QString &message)
{
    QTextStream(stderr) << "calcpack: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);

    CalcFile::ProgramType type = CalcFile::ProgramType::ProtectedProgram;
    QByteArray comment = "Packed by calcpack";
    while (!arguments.isEmpty() && arguments.first().startsWith(u'-')) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--"))
            break;
        if (option == QLatin1String("--help")) {
            QTextStream(stdout) << usageText;
            return 0;
        }
        if (option == QLatin1String("--plain")) {
            type = CalcFile::ProgramType::Program;
        } else if (option == QLatin1String("--comment") && !arguments.isEmpty()) {
            comment = arguments.takeFirst().toLatin1();
        } else {
            QTextStream(stderr) << usageText;
            return 2;
        }
    }
    if (arguments.size() < 3) {
        QTextStream(stderr) << usageText;
        return 2;
    }

    const QString name = arguments.takeFirst();
    const QString binaryPath = arguments.takeFirst();
    if (const QString problem = CalcFile::variableNameProblem(name); !problem.isEmpty())
        return fail(problem);
    QList<CalcFile::Model> models;
    for (const QString &output : arguments) {
        CalcFile::Model model;
        if (!CalcFile::modelForPath(output, model))
            return fail(QStringLiteral("%1 ends in neither .83p nor .8xp.").arg(output));
        models << model;
    }

    QFile binary(binaryPath);
    if (!binary.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(binaryPath, binary.errorString()));
    const QByteArray program = binary.readAll();

    // Pack every file before writing any, so a refusal leaves nothing behind.
    QList<QByteArray> files;
    for (const CalcFile::Model model : models) {
        const CalcFile::Packed packed = CalcFile::pack(model, name, type, program, comment);
        if (!packed.error.isEmpty())
            return fail(packed.error);
        files << packed.file;
    }
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        QSaveFile output(arguments[at]);
        if (!output.open(QIODevice::WriteOnly) || output.write(files[at]) != files[at].size() || !output.commit())
            return fail(QStringLiteral("cannot write %1: %2").arg(arguments[at], output.errorString()));
    }
    return 0;
}
