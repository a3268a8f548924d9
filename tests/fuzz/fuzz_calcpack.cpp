// calcpack's arguments and the file they name: it answers with one of its
// three exit codes, a refusal says why on one line, and a success in the
// packing mode has made every output it was given.
#include "calcpack_command.h"
#include "file_path.h"
#include "fuzz_check.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> workFolder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    workFolder = std::make_unique<QTemporaryDir>();
    return 0;
}

// The arguments, one per line, up to the first NUL; the rest is the file
// "input", which the arguments may name. Arguments that leave the folder
// are not tried, so that no run writes elsewhere.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype end = bytes.indexOf('\0');
    const QStringList arguments = QString::fromLatin1(bytes.left(end < 0 ? bytes.size() : end)).split(u'\n');
    for (const QString &argument : arguments)
        if (argument.contains(u'/') || argument.startsWith(u'.'))
            return 0;
    // Each run works in a folder of its own, where the relative paths lead;
    // the fuzzer's own paths are relative to the folder it was started in.
    const QString startFolder = QDir::currentPath();
    FUZZ_CHECK(QDir::setCurrent(workFolder->path()));
    const auto back = qScopeGuard([&startFolder] { QDir::setCurrent(startFolder); });
    for (const QString &entry : QDir::current().entryList(QDir::Files | QDir::Hidden))
        QFile::remove(entry);
    QFile input(QStringLiteral("input"));
    FUZZ_CHECK(input.open(QIODevice::WriteOnly));
    if (end >= 0)
        input.write(bytes.mid(end + 1));
    input.close();

    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int exitCode = CalcpackCommand::run(arguments, outStream, errStream);
    FUZZ_CHECK(exitCode >= 0 && exitCode <= 2);
    if (exitCode == 1) {
        FUZZ_CHECK(err.startsWith(QLatin1String("calcpack: ")) && err.endsWith(u'\n'));
        FUZZ_CHECK(out.isEmpty());
    }
    // A misuse is told on one line, with where to read more.
    if (exitCode == 2)
        FUZZ_CHECK(err.startsWith(QLatin1String("calcpack: ")) && err.endsWith(QLatin1String("\nTry 'calcpack --help'.\n"))
                   && err.count(u'\n') == 2);
    const bool packing = !arguments.isEmpty() && !arguments.first().startsWith(u'-');
    if (exitCode == 0 && packing)
        for (const QString &output : arguments.mid(2))
            FUZZ_CHECK(QFile(fileSystemPath(output)).size() > 0);
    return 0;
}
