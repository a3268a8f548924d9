#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringView>
#include <QTextStream>

#include <algorithm>

#include "regular_file.h"

// What the programs' command lines share: how a refusal is told, and
// whether a window could be shown at all.
namespace CommandLine {

// The exit codes of both programs, one table for every command:
//   0  done; for a comparison, the same, or a merge without conflicts
//   1  refused or failed, with the reason on one line; for a comparison,
//      they differ, or the merge has conflicts
//   2  a usage error; for a comparison, trouble (a file unread, a result
//      unwritten), as diff answers
// The comparisons are those git reads: tessary's --diff, --merge and --text.
inline constexpr int done = 0;
inline constexpr int refused = 1;
inline constexpr int differ = 1;
inline constexpr int trouble = 2;

// Tells the reason on one line of `err`, after the program's name, and
// gives back the exit code of a refusal.
inline int refuse(QTextStream &err, QStringView program, const QString &reason)
{
    QString line = reason;
    line.replace(u'\n', u' ');
    err << program << ": " << line << '\n';
    return refused;
}

// The exit code of a command whose output on `out` went out whole: its
// own, or its failing code (`failed`: `refused`, or `trouble` for a
// comparison) with the reason when the standard output could not take all
// of it (a full disk, /dev/full), so that a table or a list cut short is
// never called done. A write made to the device itself, past the stream,
// that failed is seen here too: the device keeps its error.
inline int outputWritten(int exitCode, QTextStream &out, QTextStream &err, QStringView program, int failed = refused)
{
    out.flush();
    auto *file = qobject_cast<QFileDevice *>(out.device());
    if (out.status() == QTextStream::Ok && (!file || (file->flush() && file->error() == QFileDevice::NoError)))
        return exitCode;
    const QIODevice *device = out.device();
    refuse(err, program,
           QStringLiteral("Cannot write to the standard output: %1; what was written there is cut short.")
               .arg(device ? RegularFile::writeFailure(*device, 0) : QStringLiteral("it is closed")));
    return exitCode == done ? failed : std::max(exitCode, failed);
}

// The exit code of a command line that cannot be read.
inline constexpr int misused = 2;

// Tells why a command line cannot be read and where to read more, the GNU
// way, and gives back the exit code of a misuse.
inline int refuseUsage(QTextStream &err, QStringView program, const QString &reason)
{
    refuse(err, program, reason);
    err << "Try '" << program << " --help'.\n";
    return misused;
}

// A display to show a window on, or a platform that needs none (such as offscreen).
inline bool displayAvailable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace CommandLine
