#pragma once

#include "command_runner.h"

class DesktopServices;

// Starts the window's commands through the desktop: the folder becomes the
// current folder, the desktop starts the command there, and the current
// folder goes back to what it was.
class DesktopCommandRunner : public CommandRunner {
public:
    explicit DesktopCommandRunner(DesktopServices &desktop);

    bool start(const QString &program, const QStringList &arguments, const QString &folder, Finished finished,
               Said said = {}) override;
    void stop() override;
    QString errorString() const override { return m_error; }

private:
    DesktopServices &m_desktop;
    QString m_error;
};
