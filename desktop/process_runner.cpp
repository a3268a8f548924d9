/*
 * Starts commands in one of two ways. With no finished callback, a command is started detached and
 * forgotten. Otherwise it becomes a QProcess child of m_running, so stop and the destructor can
 * find every watched command still alive. A watched command's standard output grows in a shared
 * buffer, and each newly completed line goes to said. At the end, the whole output goes to
 * finished with the exit code, or -1 after a crash.
 */
#include "process_runner.h"

#include <QProcess>

#include <memory>

ProcessRunner::~ProcessRunner()
{
    // Each command gets up to a minute to end by itself before it is killed.
    for (QProcess *command : m_running.findChildren<QProcess *>())
        if (!command->waitForFinished(60000))
            command->kill();
}

bool ProcessRunner::start(const QString &program, const QStringList &arguments, const QString &folder,
                          Finished finished, Said said)
{
    m_error.clear();
    auto *command = new QProcess(&m_running);
    command->setProgram(program);
    command->setArguments(arguments);
    command->setWorkingDirectory(folder);
    if (!finished) {
        const bool started = command->startDetached();
        if (!started)
            m_error = command->errorString();
        delete command;
        return started;
    }
    command->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The output is kept whole for the end; each line is told as it comes.
    auto output = std::make_shared<QByteArray>();
    const auto take = [command, output, said](bool ended) {
        // told is where the unreported text begins: just past the last line end already in the
        // buffer.
        const qsizetype told = output->lastIndexOf('\n') + 1;
        *output += command->readAllStandardOutput();
        if (!said)
            return;
        // A last line without its line end is told as the command ends.
        const qsizetype complete = ended ? output->size() : output->lastIndexOf('\n') + 1;
        for (const QByteArray &line : output->mid(told, complete - told).split('\n'))
            if (!line.isEmpty())
                said(line);
    };
    QObject::connect(command, &QProcess::readyReadStandardOutput, command, [take] { take(false); });
    QObject::connect(command, &QProcess::finished, command,
                     [command, finished, output, take](int exitCode, QProcess::ExitStatus status) {
                         // deleteLater, not delete, since the process is still emitting this
                         // signal.
                         command->deleteLater();
                         take(true);
                         finished(status == QProcess::NormalExit ? exitCode : -1, *output);
                     });
    command->start();
    // A command that fails to start is deleted here, so stop never finds it.
    if (command->waitForStarted())
        return true;
    m_error = command->errorString();
    delete command;
    return false;
}

void ProcessRunner::stop()
{
    for (QProcess *command : m_running.findChildren<QProcess *>())
        command->terminate();
}
