// Any report of the assembler script: the outcome is read without fault, and
// a build whose calculator files are missing is never called made.
#include "build_outcome.h"
#include "fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

// The first byte is the exit code (255 for a script that was stopped).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int exitCode = data[0] == 255 ? -1 : data[0];
    const QByteArray report(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    const BuildOutcome outcome = readBuildOutcome(QStringLiteral("/nonexistent/folder"), QStringLiteral("FUZZ"), exitCode, report);
    FUZZ_CHECK(!outcome.made);
    FUZZ_CHECK(outcome.files.isEmpty());
    FUZZ_CHECK(outcome.reason.endsWith(u'.'));
    FUZZ_CHECK(outcome.summary().startsWith(QLatin1String("No calculator files were made.")));
    return 0;
}
