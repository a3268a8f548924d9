#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringView>
#include <QTextStream>

#include "regular_file.h"

// What the programs' command lines share: how a refusal is told, and
// whether a window could be shown at all.
namespace CommandLine {

// The exit code of a command that was refused.
inline constexpr int refused = 1;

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
// own, or a refusal with the reason when the standard output could not take
// all of it (a full disk, /dev/full), so that a table or a list cut short
// is never called done.
inline int outputWritten(int exitCode, QTextStream &out, QTextStream &err, QStringView program)
{
    out.flush();
    // What was written to the device itself, past the stream, is flushed too.
    auto *file = qobject_cast<QFileDevice *>(out.device());
    if (out.status() == QTextStream::Ok && (!file || file->flush()))
        return exitCode;
    const QIODevice *device = out.device();
    refuse(err, program,
           QStringLiteral("Cannot write to the standard output: %1; what was written there is cut short.")
               .arg(device ? RegularFile::writeFailure(*device, 0) : QStringLiteral("it is closed")));
    return exitCode == 0 ? refused : exitCode;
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
