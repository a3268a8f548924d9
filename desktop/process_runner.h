#pragma once

#include "command_runner.h"

#include <QObject>

// Runs commands as child processes of this one, their errors going to ours.
class ProcessRunner : public CommandRunner {
public:
    ProcessRunner() = default;
    // Commands that still run are let finish their work first.
    ~ProcessRunner() override;

    bool start(const QString &program, const QStringList &arguments, const QString &folder, Finished finished,
               Said said = {}) override;
    void stop() override;
    QString errorString() const override { return m_error; }

private:
    QString m_error;
    // The parent of the commands that run.
    QObject m_running;
};
