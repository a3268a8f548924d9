#include "command_line/git_run.h"

#include <QProcess>

namespace GitRun {

Ran git(const QStringList &arguments, const QString &folder)
{
    Ran run;
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("git"), arguments);
    if (!process.waitForStarted(30000)) {
        run.error = QStringLiteral("git cannot be started: %1.").arg(process.errorString());
        return run;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.error = QStringLiteral("git did not answer within a minute.");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    if (run.exitCode != 0)
        run.error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return run;
}

} // namespace GitRun
