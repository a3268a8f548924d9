#pragma once

#include <QByteArray>
#include <QProcess>

// What a program started by a test did.
struct Run {
    int exitCode = -1; // -1 when it crashed or ran too long
    QByteArray out;
    QByteArray err;
};

// Waits for a started program; one that runs past `milliseconds` is killed,
// so that a hung program fails its test instead of stopping the suite.
inline Run finished(QProcess &process, int milliseconds = 60000)
{
    if (!process.waitForFinished(milliseconds)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}
