// Any report of the assembler script, with and without the calculator files
// it names: the outcome is read without fault, and a build is called made
// only when the script ended well, said that it wrote its files and named no
// error, and both files are there.
#include "assembly/build_outcome.h"
#include "fuzz_check.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> madeFolder;

bool hasLineStarting(const QByteArray &report, const QByteArray &start)
{
    for (const QByteArray &line : report.split('\n'))
        if (line.startsWith(start))
            return true;
    return false;
}

} // namespace

// A folder that holds FUZZ.83p and FUZZ.8xp, as a build that made them leaves it.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    madeFolder = std::make_unique<QTemporaryDir>();
    for (const char *file : {"FUZZ.83p", "FUZZ.8xp"}) {
        QFile made(madeFolder->filePath(QLatin1String(file)));
        FUZZ_CHECK(made.open(QIODevice::WriteOnly));
    }
    return 0;
}

// The first byte is the exit code (255 for a script that was stopped); its
// lowest bit, when set, reads the report in the folder that holds the files.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool filesThere = data[0] & 1;
    const int exitCode = data[0] == 255 ? -1 : data[0] >> 1;
    const QByteArray report(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    const QString folder = filesThere ? madeFolder->path() : QStringLiteral("/nonexistent/folder");
    const BuildOutcome outcome = readBuildOutcome(folder, QStringLiteral("FUZZ"), exitCode, report);
    if (outcome.made) {
        FUZZ_CHECK(filesThere && exitCode == 0);
        FUZZ_CHECK(hasLineStarting(report, "Wrote ") && !hasLineStarting(report, "error: "));
        FUZZ_CHECK(outcome.files.size() == 2);
        FUZZ_CHECK(outcome.summary().startsWith(QLatin1String("Made FUZZ.83p and FUZZ.8xp in ")));
    } else {
        FUZZ_CHECK(outcome.files.isEmpty());
        FUZZ_CHECK(outcome.reason.endsWith(u'.'));
        FUZZ_CHECK(outcome.summary().startsWith(QLatin1String("No calculator files were made.")));
    }
    return 0;
}
