#include "process_runner.h"

#include <QProcess>

ProcessRunner::~ProcessRunner()
{
    for (QProcess *command : m_running.findChildren<QProcess *>())
        if (!command->waitForFinished(60000))
            command->kill();
}

bool ProcessRunner::start(const QString &program, const QStringList &arguments, const QString &folder,
                          Finished finished)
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
    QObject::connect(command, &QProcess::finished, command,
                     [command, finished](int exitCode, QProcess::ExitStatus status) {
                         command->deleteLater();
                         finished(status == QProcess::NormalExit ? exitCode : -1, command->readAllStandardOutput());
                     });
    command->start();
    if (command->waitForStarted())
        return true;
    m_error = command->errorString();
    delete command;
    return false;
}
