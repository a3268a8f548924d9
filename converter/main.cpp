#include "command_line.h"
#include "converter_window.h"
#include "qt_desktop_services.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // With arguments Glyphon works without a window, and without a display.
    if (argc > 1)
        return runCommandLine(argc, argv);
    QApplication application(argc, argv);
    QtDesktopServices desktop(QStringLiteral("Glyphon"), {1, 0, 0});
    ConverterWindow window(desktop);
    desktop.setDialogParent(&window);
    window.show();
    return application.exec();
}
