#include "window/desktop_command_runner.h"

#include "desktop_services.h"


DesktopCommandRunner::DesktopCommandRunner(DesktopServices &desktop)
    : m_desktop(desktop)
{
}

bool DesktopCommandRunner::start(const QString &program, const QStringList &arguments, const QString &folder,
                                 Finished finished, Said said)
{
    // The command starts in the folder, and the program's own current folder
    // is back where it was once it has: nothing else of the program moves.
    const QString previous = m_desktop.currentFolder();
    if (!m_desktop.setCurrentFolder(folder)) {
        m_error = m_desktop.errorString();
        return false;
    }
    const bool started = m_desktop.startCommand(program, arguments, std::move(finished), std::move(said));
    m_error = m_desktop.errorString();
    // A folder gone meanwhile stays gone; the command has started all the same.
    if (!m_desktop.setCurrentFolder(previous) && started)
        m_error.clear();
    return started;
}

void DesktopCommandRunner::stop()
{
    m_desktop.stopCommands();
}
