// Any arguments for glyphon: they are read into one request, which opens the
// window only when no option was given, and whose input and name are always
// among the arguments, the files' names as files (never a built-in resource).
#include "glyphon_command_line.h"
#include "fuzz_arguments.h"
#include "file_path.h"
#include "fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList arguments = fuzzArguments(data, size);
    using Action = GlyphonCommandLine::Request::Action;
    const GlyphonCommandLine::Request request = GlyphonCommandLine::parse(arguments);
    FUZZ_CHECK(request.problem.isEmpty() == (request.action != Action::UsageError));
    QStringList files;
    for (const QString &argument : arguments)
        files << fileSystemPath(argument);
    for (const QString &file : QStringList{request.input, request.outputDir} + request.inputs)
        FUZZ_CHECK(!file.startsWith(u':'));
    if (request.action == Action::Window) {
        FUZZ_CHECK(arguments.size() <= 2);
        FUZZ_CHECK(request.input.isEmpty() || files.contains(request.input));
        for (const QString &argument : arguments)
            FUZZ_CHECK(argument == QLatin1String("--") || fileSystemPath(argument) == request.input || argument.isEmpty());
    }
    // Two words after --build are an INPUT and a NAME, whatever lies on the disk.
    if (request.action == Action::Build)
        FUZZ_CHECK(files.contains(request.input) && arguments.contains(request.typedName) && !request.typedName.isEmpty()
                   && !request.input.isEmpty() && !request.outputDir.isEmpty() && request.inputs == QStringList{request.input});
    // Each input: each an argument, never without a folder.
    if (request.action == Action::BuildEach) {
        FUZZ_CHECK(request.outputDirGiven && !request.inputs.isEmpty() && arguments.contains(QStringLiteral("--build-each")));
        for (const QString &input : request.inputs)
            FUZZ_CHECK(files.contains(input) && !input.isEmpty());
    }
    return 0;
}
