// Any arguments for tessary: read into one request; the files it names are
// among the arguments, as files (never a built-in resource), and every
// rewrite command names a level from 1.
#include "fuzz_arguments.h"
#include "file_path.h"
#include "fuzz_check.h"
#include "tessary_command_line.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList arguments = fuzzArguments(data, size);
    using Action = TessaryCommandLine::Request::Action;
    using Kind = TessaryCommandLine::RewriteStep::Kind;
    const TessaryCommandLine::Request request = TessaryCommandLine::parse(arguments);
    FUZZ_CHECK(request.problem.isEmpty() == (request.action != Action::UsageError));
    QStringList files;
    for (const QString &argument : arguments)
        files << fileSystemPath(argument);
    FUZZ_CHECK(!request.levelset.startsWith(u':') && !request.output.startsWith(u':'));
    if (request.action == Action::Edit)
        FUZZ_CHECK(request.levelset.isEmpty() || files.contains(request.levelset));
    if (request.action == Action::Rewrite || request.action == Action::Check || request.action == Action::Picture)
        FUZZ_CHECK(!request.levelset.isEmpty() && files.contains(request.levelset));
    if (request.action == Action::Rewrite) {
        FUZZ_CHECK(!request.steps.empty());
        FUZZ_CHECK(!(request.inPlace && !request.output.isEmpty()));
        for (const TessaryCommandLine::RewriteStep &step : request.steps) {
            if (step.kind != Kind::SetCount && step.kind != Kind::Join)
                FUZZ_CHECK(step.level >= 1);
            if (step.kind == Kind::Move)
                FUZZ_CHECK(step.to >= 1);
            if (step.kind == Kind::Replace)
                FUZZ_CHECK(step.otherLevel >= 1 && !step.otherLevelset.isEmpty());
        }
    }
    if (request.action == Action::Picture)
        FUZZ_CHECK(request.level >= 0 && files.contains(request.output));
    // The versions compared or merged: each a file among the arguments, never a built-in resource.
    if (request.action == Action::Diff)
        FUZZ_CHECK(request.versions.size() == 2 || request.versions.size() == 3);
    if (request.action == Action::Merge)
        FUZZ_CHECK(request.versions.size() == 3);
    for (const QString &version : request.versions)
        FUZZ_CHECK(files.contains(version) && !version.startsWith(u':') && !version.isEmpty());
    if (request.action != Action::Diff)
        FUZZ_CHECK(!request.notes);
    return 0;
}
