#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// What a program started by a test did.
struct Run {
    int exitCode = -1; // -1 when it crashed or ran too long
    QByteArray out;
    QByteArray err;
};

// Sets `process` up to run a program as a shell without a display runs it:
// in `folder`, none of the display's variables, and the programs' own data
// in `dataFolder`, apart from the user's.
inline void withoutDisplay(QProcess &process, const QString &folder, const QString &dataFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("XDG_DATA_HOME", dataFolder);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
}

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

// Runs `program` in `folder` with a git of its own: the user's settings
// left out (HOME is `home`), a fixed author and committer.
inline Run runWithOwnGit(const QString &program, const QStringList &arguments, const QString &folder, const QString &home)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("GIT_CONFIG_NOSYSTEM", "1");
    for (const char *name : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"})
        environment.insert(name, "Level Designer");
    for (const char *name : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"})
        environment.insert(name, "designer@example.org");
    environment.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    process.closeWriteChannel();
    return finished(process);
}
