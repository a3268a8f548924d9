// Any arguments for tessary: read into one request, and a levelset to edit
// is always one of them.
#include "tessary_command_line.h"
#include "fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

// The bytes are the arguments, separated by NUL bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QStringList arguments;
    for (const QByteArray &argument : QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)).split('\0'))
        arguments << QString::fromLocal8Bit(argument);
    using Action = TessaryCommandLine::Request::Action;
    const TessaryCommandLine::Request request = TessaryCommandLine::parse(arguments);
    FUZZ_CHECK(request.problem.isEmpty() == (request.action != Action::UsageError));
    if (request.action == Action::Edit)
        FUZZ_CHECK(request.levelset.isEmpty() || arguments.contains(request.levelset));
    return 0;
}
