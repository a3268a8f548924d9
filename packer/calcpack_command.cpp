/*
 * Turns the calcpack command line into an exit code by either packing a binary into calculator
 * program files or measuring an assembly listing. run consumes leading options from a copy of the
 * arguments, then hands NAME and the paths to a Command, which writes any refusal as one line on
 * the error stream. Packing checks the name, each output's ending and the binary's size for each
 * model before it reads the binary, and it builds every file in memory before writing any.
 * Checking validates the name and tests the listing's counted size against both models.
 */
#include "calcpack_command.h"

#include "calc_file.h"
#include "file_path.h"
#include "listing_size.h"
#include "printed_name.h"
#include "regular_file.h"
#include "whole_file.h"

#include <QFile>
#include <QTextStream>

#include <fcntl.h>
#include <unistd.h>

namespace CalcpackCommand {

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

// Exit code for a command line that cannot be read, kept apart from the 1 that fail returns for a
// refused or failed job.
constexpr int usageError = 2;

// Check mode has no output path to choose a model by, so the listing's size must suit every model
// listed here.
const QList<CalcFile::Model> allModels = {CalcFile::Model::Ti83, CalcFile::Model::Ti83Plus};

class Command {
public:
    Command(QTextStream &out, QTextStream &err)
        : m_out(out)
        , m_err(err)
    {
    }

    // Why the command line cannot be read, and where to read more.
    int usage(QString reason)
    {
        // An option read from the command line may hold a line end: the reason stays one line.
        reason.replace(u'\n', u' ');
        m_err << "calcpack: " << reason << "\nTry 'calcpack --help'.\n";
        return usageError;
    }

    // Writes the message after the program's name and gives back exit code 1; unlike usage, it
    // leaves any line ends in the message as they are.
    int fail(const QString &message)
    {
        m_err << "calcpack: " << message << '\n';
        return 1;
    }

    // Opens an input to read: a regular file, never a pipe or a device.
    bool openInput(QFile &file, const QString &path, QString &problem)
    {
        const RegularFile::Opened opened = RegularFile::openInto(file, path, O_RDONLY, QIODevice::ReadOnly);
        if (!opened.ok())
            problem = QStringLiteral("cannot read %1: %2").arg(printedName(path), opened.problem);
        return opened.ok();
    }

    int check(const QString &name, const QString &path)
    {
        // The name is tested first, so a bad name fails before the listing is opened.
        if (const std::optional<QString> problem = CalcFile::variableNameProblem(name))
            return fail(*problem);
        QFile listing;
        QString problem;
        if (!openInput(listing, path, problem))
            return fail(problem);
        const ListingSize::Measured measured = ListingSize::measure(listing);
        if (!measured.error.isEmpty())
            return fail(QStringLiteral("cannot read %1: %2").arg(printedName(path), measured.error));
        // The first model that refuses the size gives the message; the size is printed only when
        // every model accepts it.
        for (const CalcFile::Model model : allModels)
            if (const std::optional<QString> sizeProblem = CalcFile::programSizeProblem(model, measured.bytes))
                return fail(*sizeProblem);
        m_out << measured.bytes << '\n';
        return 0;
    }

    int pack(const QString &name, const QString &binaryPath, const QStringList &outputs, CalcFile::ProgramType type,
             const QByteArray &comment)
    {
        if (const std::optional<QString> problem = CalcFile::variableNameProblem(name))
            return fail(*problem);
        QList<CalcFile::Model> models;
        // models grows in step with outputs, so models[i] is the calculator for outputs[i]; the
        // first path with an unknown ending stops the run before any file is opened.
        for (const QString &output : outputs) {
            const std::optional<CalcFile::Model> model = CalcFile::modelForPath(output);
            if (!model)
                return fail(QStringLiteral("%1 ends in neither .83p nor .8xp.").arg(printedName(output)));
            models << *model;
        }

        QFile binary;
        QString problem;
        if (!openInput(binary, binaryPath, problem))
            return fail(problem);
        // A binary too large for the files is refused before it is read into memory.
        for (const CalcFile::Model model : models)
            if (const std::optional<QString> sizeProblem = CalcFile::programSizeProblem(model, binary.size()))
                return fail(*sizeProblem);
        // The size check above uses the opened file's size without reading a byte; readAll reports
        // a failure only through the device's error state, which is why that state is checked
        // next.
        const QByteArray program = binary.readAll();
        if (binary.error() != QFileDevice::NoError)
            return fail(QStringLiteral("cannot read %1: %2").arg(printedName(binaryPath), binary.errorString()));

        // Pack every file before writing any, so a refusal leaves nothing behind.
        QList<QByteArray> files;
        // files[i] is packed for models[i], which keeps it paired with outputs[i] in the write
        // loop below.
        for (const CalcFile::Model model : models) {
            const CalcFile::Packed packed = CalcFile::pack(model, name, type, program, comment);
            if (!packed.error.isEmpty())
                return fail(packed.error);
            files << packed.file;
        }
        warnAboutMemory(models, program.size());
        // Outputs are written in the order given; a write that fails stops the loop there and
        // returns 1.
        for (qsizetype at = 0; at < outputs.size(); ++at) {
            if (const std::optional<QString> problem = WholeFile::replace(outputs[at], files[at]))
                return fail(QStringLiteral("cannot write %1: %2").arg(printedName(outputs[at]), *problem));
        }
        return 0;
    }

private:
    // A program that makes a valid file can still be too large for the memory a
    // calculator has free; the files are made, and the user is told once,
    // naming each calculator it may not fit.
    void warnAboutMemory(const QList<CalcFile::Model> &models, qsizetype size)
    {
        QList<CalcFile::Model> over;
        for (const CalcFile::Model model : models)
            if (size > CalcFile::typicalFreeMemory(model))
                over << model;
        if (over.isEmpty())
            return;
        // Phrase for one model; with two models over the limit, limits holds the first phrase, "
        // and ", then the second, and the sentence ends with "on either".
        const auto memory = [](CalcFile::Model model) {
            return QStringLiteral("a %1 has about %2").arg(CalcFile::modelName(model)).arg(CalcFile::typicalFreeMemory(model));
        };
        QString limits = memory(over.first());
        for (qsizetype at = 1; at < over.size(); ++at)
            limits += QStringLiteral(" and ") + memory(over[at]);
        m_err << "calcpack: warning: the program is " << size << " bytes long; " << limits
              << " bytes of memory free for programs, so it may not fit" << (over.size() > 1 ? " on either.\n" : ".\n");
    }

    QTextStream &m_out;
    QTextStream &m_err;
};

} // namespace

int run(const QStringList &givenArguments, QTextStream &out, QTextStream &err)
{
    Command command(out, err);
    // A copy, because options are consumed from its front with takeFirst.
    QStringList arguments = givenArguments;
    CalcFile::ProgramType type = CalcFile::ProgramType::ProtectedProgram;
    QByteArray comment = "Packed by calcpack";
    // Options seen so far, used to refuse --plain or --comment given twice.
    QStringList given;
    // Options end at the first argument not starting with '-' or at "--", which is dropped; a NAME
    // starting with '-' must therefore follow "--".
    while (!arguments.isEmpty() && arguments.first().startsWith(u'-')) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--"))
            break;
        // An option given twice would leave one of the two unsaid: which was meant is not guessed.
        if ((option == QLatin1String("--plain") || option == QLatin1String("--comment")) && given.contains(option))
            return command.usage(QStringLiteral("%1 is given twice.").arg(option));
        given << option;
        if (option == QLatin1String("--help")) {
            out << usageText;
            return 0;
        }
        // --check ends option reading at once: the next two arguments are NAME and LISTING
        // whatever they start with, and an earlier --plain or --comment has no effect.
        if (option == QLatin1String("--check"))
            return arguments.size() == 2 ? command.check(arguments[0], fileSystemPath(arguments[1]))
                                         : command.usage(QStringLiteral("--check takes NAME LISTING."));
        // A --comment with nothing after it skips the branch that takes its text and is refused
        // below as a usage error.
        if (option == QLatin1String("--plain"))
            type = CalcFile::ProgramType::Program;
        else if (option == QLatin1String("--comment") && !arguments.isEmpty()) {
            const QString text = arguments.takeFirst();
            // toLatin1 gives one byte per UTF-16 unit, so the byte count tested below equals
            // text.size(); a text one longer than commentSize is refused with exit code 2.
            comment = text.toLatin1();
            // A comment the file cannot hold whole is refused, not cut without a word.
            if (comment.size() > CalcFile::commentSize)
                return command.usage(QStringLiteral("--comment takes at most %1 characters; %2 has %3.")
                                         .arg(CalcFile::commentSize)
                                         .arg(printedName(text))
                                         .arg(text.size()));
        }
        else if (option == QLatin1String("--comment"))
            return command.usage(QStringLiteral("--comment needs its TEXT."));
        else
            return command.usage(QStringLiteral("unknown option %1.").arg(option));
    }
    // Needs NAME, BINARY and at least one OUTPUT: "calcpack A prog.bin" leaves only two and is a
    // usage error.
    if (arguments.size() < 3)
        return command.usage(QStringLiteral("it takes NAME BINARY OUTPUT..., three or more."));
    const QString name = arguments.takeFirst();
    const QString binaryPath = fileSystemPath(arguments.takeFirst());
    QStringList outputs;
    for (const QString &output : std::as_const(arguments))
        outputs << fileSystemPath(output);
    return command.pack(name, binaryPath, outputs, type, comment);
}

} // namespace CalcpackCommand
