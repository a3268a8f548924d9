/*
 * Runs git as a child process with its arguments passed directly, waits for it to end, and answers
 * with its exit code, its output and any error text. rebasing asks git where a rebase keeps its
 * state and looks for those paths on disk.
 */
#include "command_line/git_run.h"

#include <QFileInfo>
#include <QProcess>

namespace GitRun {

Ran git(const QStringList &arguments, const QString &folder)
{
    Ran run;
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("git"), arguments);
    // git has half a minute to start and a minute to finish. A git that hangs is killed and waited
    // for.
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
    // A crash reads as -1, like a failed start, so callers that test exitCode != 0 take it as a
    // failure.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    if (run.exitCode != 0)
        run.error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return run;
}

bool rebasing()
{
    // `git am` uses rebase-apply too; a rebase marks it with "rebasing".
    const Ran paths = git({QStringLiteral("rev-parse"), QStringLiteral("--git-path"), QStringLiteral("rebase-merge"),
                           QStringLiteral("--git-path"), QStringLiteral("rebase-apply/rebasing")});
    if (paths.exitCode != 0)
        return false;
    const QList<QByteArray> found = paths.out.split('\n');
    return (found.size() > 0 && QFileInfo(QString::fromLocal8Bit(found[0])).isDir())
           || (found.size() > 1 && QFileInfo::exists(QString::fromLocal8Bit(found[1])));
}

} // namespace GitRun
