/*
 * Builds the list of commands the command line chooses from, one new object of each kind, in the
 * order the help shows them. Each call returns objects of its own, owned by the caller, so options
 * taken by one run's commands never carry into another.
 */
#include "command_line/command_table.h"

#include "command_line/check_command.h"
#include "command_line/diff_command.h"
#include "command_line/git_setup_command.h"
#include "command_line/merge_command.h"
#include "command_line/merge_tool_command.h"
#include "command_line/picture_command.h"
#include "command_line/rewrite_command.h"
#include "command_line/stats_command.h"
#include "command_line/text_command.h"

namespace CommandTable {

std::vector<std::unique_ptr<TessaryCommand>> made()
{
    std::vector<std::unique_ptr<TessaryCommand>> commands;
    // The order of these rows is the order of the help; a command with no row here is never
    // offered.
    commands.push_back(std::make_unique<RewriteCommand>());
    commands.push_back(std::make_unique<CheckCommand>());
    commands.push_back(std::make_unique<PictureCommand>());
    commands.push_back(std::make_unique<StatsCommand>());
    commands.push_back(std::make_unique<DiffCommand>());
    commands.push_back(std::make_unique<TextCommand>());
    commands.push_back(std::make_unique<MergeCommand>());
    commands.push_back(std::make_unique<MergeToolCommand>());
    commands.push_back(std::make_unique<GitSetupCommand>());
    return commands;
}

} // namespace CommandTable
