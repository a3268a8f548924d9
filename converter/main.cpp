#include "command_line.h"
#include "converter_window.h"
#include "program_version.h"
#include "qt_desktop_services.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>

int main(int argc, char *argv[])
{
    // With options Glyphon works without a window, and without a display;
    // a file alone is the input of the window.
    const bool inputAlone = argc == 2 && argv[1][0] != '-';
    if (argc > 1 && !inputAlone)
        return runCommandLine(argc, argv);
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QLatin1String(quarnixAppIdPrefix) + QStringLiteral(".Glyphon"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/glyphon.png")));
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quarnix-tools"),
                       QStringLiteral("glyphon"));
    QtDesktopServices desktop(QStringLiteral("Glyphon"), {quarnixVersionMajor, quarnixVersionMinor, quarnixVersionPatch});
    ConverterWindow window(desktop, settings, inputAlone ? QString::fromLocal8Bit(argv[1]) : QString());
    desktop.setDialogParent(&window);
    window.show();
    return application.exec();
}
