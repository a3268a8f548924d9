#include "editor_window.h"
#include "qt_desktop_services.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QtDesktopServices desktop(QStringLiteral("tessary"), {1, 0, 0});
    EditorWindow window(desktop);
    desktop.setDialogParent(&window);
    window.show();
    return application.exec();
}
