// calcpack: wraps an assembled program into calculator variable files.
#include "calc_file.h"
#include "listing_size.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

const char usageText[] =
    "usage: calcpack [--plain] [--comment TEXT] [--] NAME BINARY OUTPUT...\n"
    "       calcpack --check NAME LISTING\n"
    "\n"
    "Wraps the program bytes in BINARY into a calculator program variable called\n"
    "NAME (upper-cased; letters and digits, a letter first, at most 8) and writes\n"
    "it to each OUTPUT: a file ending in .83p is for the TI-83, one ending in .8xp\n"
    "for the TI-83 Plus.\n"
    "\n"
    "With --check it makes no file: it fails when NAME cannot name a program\n"
    "variable or when the program that the db, dw and ds lines of LISTING define\n"
    "fits no .83p or no .8xp file, and otherwise prints that program's size in bytes.\n"
    "\n"
    "  --plain          an editable program instead of a protected one\n"
    "  --comment TEXT   the file's comment (at most 42 characters)\n"
    "  --help           this text\n";

int fail(const QString &message)
{
    QTextStream(stderr) << "calcpack: " << message << '\n';
    return 1;
}

const QList<CalcFile::Model> allModels = {CalcFile::Model::Ti83, CalcFile::Model::Ti83Plus};

int check(const QString &name, const QString &path)
{
    if (const std::optional<QString> problem = CalcFile::variableNameProblem(name))
        return fail(*problem);
    QFile listing(path);
    if (!listing.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(path, listing.errorString()));
    const ListingSize::Measured measured = ListingSize::measure(listing);
    if (!measured.error.isEmpty())
        return fail(QStringLiteral("cannot read %1: %2").arg(path, measured.error));
    for (const CalcFile::Model model : allModels)
        if (const std::optional<QString> problem = CalcFile::programSizeProblem(model, measured.bytes))
            return fail(*problem);
    QTextStream(stdout) << measured.bytes << '\n';
    return 0;
}

// A program that makes a valid file can still be too large for the memory a
// calculator has free; the files are made, and the user is told.
void warnAboutMemory(CalcFile::Model model, qsizetype size)
{
    if (size > CalcFile::typicalFreeMemory(model))
        QTextStream(stderr) << "calcpack: warning: the program is " << size << " bytes long; a "
                            << CalcFile::modelName(model) << " has about " << CalcFile::typicalFreeMemory(model)
                            << " bytes of memory free for programs, so it may not fit.\n";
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
        if (option == QLatin1String("--check")) {
            if (arguments.size() != 2) {
                QTextStream(stderr) << usageText;
                return 2;
            }
            return check(arguments[0], arguments[1]);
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
    if (const std::optional<QString> problem = CalcFile::variableNameProblem(name))
        return fail(*problem);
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
    // A binary too large for the files is refused before it is read into memory.
    for (const CalcFile::Model model : models)
        if (const std::optional<QString> problem = CalcFile::programSizeProblem(model, binary.size()))
            return fail(*problem);
    const QByteArray program = binary.readAll();

    // Pack every file before writing any, so a refusal leaves nothing behind.
    QList<QByteArray> files;
    for (const CalcFile::Model model : models) {
        const CalcFile::Packed packed = CalcFile::pack(model, name, type, program, comment);
        if (!packed.error.isEmpty())
            return fail(packed.error);
        files << packed.file;
    }
    for (const CalcFile::Model model : models)
        warnAboutMemory(model, program.size());
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        QSaveFile output(arguments[at]);
        if (!output.open(QIODevice::WriteOnly) || output.write(files[at]) != files[at].size() || !output.commit())
            return fail(QStringLiteral("cannot write %1: %2").arg(arguments[at], output.errorString()));
    }
    return 0;
}
