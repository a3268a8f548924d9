#include "window/desktop_command_runner.h"

#include "desktop_services.h"

#include <QDir>

DesktopCommandRunner::DesktopCommandRunner(DesktopServices &desktop)
    : m_desktop(desktop)
{
}

bool DesktopCommandRunner::start(const QString &program, const QStringList &arguments, const QString &folder,
                                 QString &failure, Finished finished)
{
    // The command starts in the folder, and the program's own current folder
    // is back where it was once it has: nothing else of the program moves.
    const QString previous = m_desktop.currentFolder();
    if (!m_desktop.setCurrentFolder(folder)) {
        failure = QStringLiteral("the folder %1 cannot be made the current folder.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    const bool started = m_desktop.startCommand(program, arguments, failure, std::move(finished));
    m_desktop.setCurrentFolder(previous);
    return started;
}
