#pragma once

#include "command_runner.h"

#include <QObject>

// Runs commands as child processes of this one, their errors going to ours.
class ProcessRunner : public CommandRunner {
public:
    ProcessRunner() = default;
    // Commands that still run are let finish their work first.
    ~ProcessRunner() override;

    bool start(const QString &program, const QStringList &arguments, const QString &folder, QString &failure,
               Finished finished) override;

private:
    // The parent of the commands that run.
    QObject m_running;
};
