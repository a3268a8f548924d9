#include "tessary_command_line.h"
#include "window/editor_window.h"
#include "program_version.h"
#include "qt_desktop_services.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int at = 1; at < argc; ++at)
        arguments << QString::fromLocal8Bit(argv[at]);
    // Help, the version and a usage error need no display.
    const TessaryCommandLine::Request request = TessaryCommandLine::parse(arguments);
    switch (request.action) {
    case TessaryCommandLine::Request::Action::Help:
        QTextStream(stdout) << TessaryCommandLine::helpText();
        return 0;
    case TessaryCommandLine::Request::Action::Version:
        QTextStream(stdout) << TessaryCommandLine::versionText();
        return 0;
    case TessaryCommandLine::Request::Action::UsageError:
        QTextStream(stderr) << "tessary: " << request.problem << "\n\n" << TessaryCommandLine::helpText();
        return 2;
    case TessaryCommandLine::Request::Action::Edit:
        break;
    }

    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QLatin1String(quarnixAppIdPrefix) + QStringLiteral(".Tessary"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tessary.png")));
    QtDesktopServices desktop(QStringLiteral("tessary"),
                              {quarnixVersionMajor, quarnixVersionMinor, quarnixVersionPatch});
    EditorWindow window(desktop, request.levelset);
    desktop.setDialogParent(&window);
    window.show();
    return application.exec();
}
