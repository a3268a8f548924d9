/*
 * Starts a command through DesktopServices after making the given folder the current one, so the
 * command runs there; a folder that cannot be entered fails with a message and nothing starts.
 */
#include "desktop_command_runner.h"

#include "desktop_services.h"

#include <QDir>

DesktopCommandRunner::DesktopCommandRunner(DesktopServices &desktop)
    : m_desktop(desktop)
{
}

bool DesktopCommandRunner::start(const QString &program, const QStringList &arguments, const QString &folder,
                                 QString &failure, Finished finished)
{
    if (!m_desktop.setCurrentFolder(folder)) {
        failure = QStringLiteral("the folder %1 cannot be made the current folder.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return m_desktop.startCommand(program, arguments, failure, std::move(finished));
}
