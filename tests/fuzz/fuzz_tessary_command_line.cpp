// Any arguments for tessary: read into one answer; a usage error, and only
// one, says why; the files a command names are among the arguments, as
// files (never a built-in resource); every rewrite command names a level
// from 1; and the words a command took answer its questions.
#include "command_line/check_command.h"
#include "command_line/diff_command.h"
#include "command_line/merge_command.h"
#include "command_line/picture_command.h"
#include "command_line/rewrite_command.h"
#include "command_line/tessary_command_line.h"
#include "fuzz_arguments.h"
#include "file_path.h"
#include "fuzz_check.h"

#include <cstdint>

namespace {

void checkFile(const QString &file, const QStringList &files)
{
    FUZZ_CHECK(!file.isEmpty() && !file.startsWith(u':') && files.contains(file));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList arguments = fuzzArguments(data, size);
    using Answer = TessaryCommandLine::Parsed::Answer;
    const TessaryCommandLine::Parsed parsed = TessaryCommandLine::parse(arguments);
    FUZZ_CHECK(parsed.problem.isEmpty() == (parsed.answer != Answer::UsageError));
    FUZZ_CHECK((parsed.answer == Answer::Command) == static_cast<bool>(parsed.command));
    QStringList files;
    for (const QString &argument : arguments)
        files << fileSystemPath(argument);
    if (parsed.answer == Answer::Window && !parsed.levelset.isEmpty())
        checkFile(parsed.levelset, files);
    if (const auto *rewrite = dynamic_cast<const RewriteCommand *>(parsed.command.get())) {
        checkFile(rewrite->levelset, files);
        FUZZ_CHECK(!rewrite->steps.empty());
        FUZZ_CHECK(!(rewrite->inPlace && !rewrite->output.isEmpty()));
        using Kind = RewriteCommand::Step::Kind;
        for (const RewriteCommand::Step &step : rewrite->steps) {
            if (step.kind != Kind::SetCount && step.kind != Kind::Join)
                FUZZ_CHECK(step.level >= 1);
            if (step.kind == Kind::Move)
                FUZZ_CHECK(step.to >= 1);
            if (step.kind == Kind::Replace)
                FUZZ_CHECK(step.otherLevel >= 1 && !step.otherLevelset.isEmpty());
        }
    }
    if (const auto *check = dynamic_cast<const CheckCommand *>(parsed.command.get()))
        checkFile(check->levelset, files);
    if (const auto *picture = dynamic_cast<const PictureCommand *>(parsed.command.get())) {
        checkFile(picture->levelset, files);
        checkFile(picture->output, files);
        FUZZ_CHECK(picture->level >= 0);
    }
    // The versions compared or merged: each a file among the arguments, never a built-in resource.
    if (const auto *diff = dynamic_cast<const DiffCommand *>(parsed.command.get())) {
        checkFile(diff->older, files);
        checkFile(diff->newer, files);
        if (!diff->picture.isEmpty())
            checkFile(diff->picture, files);
    }
    if (const auto *merge = dynamic_cast<const MergeCommand *>(parsed.command.get()))
        for (const QString &version : {merge->base, merge->ours, merge->theirs, merge->path})
            checkFile(version, files);
    return 0;
}
