#include "command_line.h"
#include "converter_window.h"
#include "program_version.h"
#include "qt_desktop_services.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    // With arguments Glyphon works without a window, and without a display.
    if (argc > 1)
        return runCommandLine(argc, argv);
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QLatin1String(quarnixAppIdPrefix) + QStringLiteral(".Glyphon"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/glyphon.png")));
    QtDesktopServices desktop(QStringLiteral("Glyphon"), {quarnixVersionMajor, quarnixVersionMinor, quarnixVersionPatch});
    ConverterWindow window(desktop);
    desktop.setDialogParent(&window);
    window.show();
    return application.exec();
}
