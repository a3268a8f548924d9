// Any arguments for glyphon: they are read into one action, and a build
// always has its input and name.
#include "command_line.h"
#include "fuzz_check.h"

#include <QCoreApplication>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The parser's help text names the program as the application knows it.
    static QCoreApplication application(*argc, *argv);
    return 0;
}

// The bytes are the arguments, separated by NUL bytes, after the program's name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QStringList arguments{QStringLiteral("glyphon")};
    for (const QByteArray &argument : QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)).split('\0'))
        arguments << QString::fromLocal8Bit(argument);
    const CommandLine line = parseCommandLine(arguments);
    FUZZ_CHECK(!line.helpText.isEmpty());
    if (line.action == CommandLine::Action::UsageError)
        FUZZ_CHECK(!line.problem.isEmpty());
    if (line.action == CommandLine::Action::Build)
        FUZZ_CHECK(arguments.contains(line.input) && arguments.contains(line.typedName) && !line.outputDir.isEmpty());
    return 0;
}
