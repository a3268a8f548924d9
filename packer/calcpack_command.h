#pragma once

#include <QStringList>

class QTextStream;

// What calcpack does with its arguments (those after the program's name):
// wraps an assembled program into calculator files, or checks a listing.
// Gives back the exit code: 0 done, 1 refused or failed (the reason on one
// line of `err`), 2 a usage error. Only regular files are read: a device or
// a named pipe is refused at once instead of read or waited on for ever.
namespace CalcpackCommand {

int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace CalcpackCommand
