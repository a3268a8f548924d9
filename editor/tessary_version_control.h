#pragma once

#include "tessary_command_line.h"

class QTextStream;

// Tessary's commands for levelsets kept under version control: what
// changed between two versions, a levelset as text for a diff, a merge of
// three versions for git, and the set-up that tells git to use them.
namespace TessaryVersionControl {

// Exit 0 when the levels are the same, 1 when they differ, 2 on trouble.
int diff(const TessaryCommandLine::Request &request, QTextStream &out, QTextStream &err);
int text(const QString &levelset, QTextStream &out, QTextStream &err);
// Writes the merge to OURS. Exit 0 when clean, 1 with conflicts, 2 when a
// file is no levelset (OURS left as it was).
int merge(const TessaryCommandLine::Request &request, QTextStream &err);
// `program` is the tessary that git is told to start.
int gitSetup(const QString &program, QTextStream &out, QTextStream &err);

} // namespace TessaryVersionControl
