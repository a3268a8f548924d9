#pragma once

#include "command_line/tessary_command.h"

#include <memory>
#include <vector>

// Tessary's commands without its window, in the order the help tells them.
// A new command is a class of its own and a row here.
namespace CommandTable {

// Every command, made anew: none has taken a word yet.
std::vector<std::unique_ptr<TessaryCommand>> made();

} // namespace CommandTable
