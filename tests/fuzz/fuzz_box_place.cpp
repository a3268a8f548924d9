// Any bytes as the file that keeps the program's places, read as the windows
// read it through the desktop: the Rewrite box's kept area is one whose
// title bar lies on a screen and that no screen is too small for, or none;
// the window's place is the usual one or lies on a screen.
#include "fuzz_work_folder.h"
#include "qt_desktop_services.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

namespace {

QString placeFile;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzWorkFolder::make();
    // The desktop keeps its places in the user's configuration folder: here, the work folder.
    qputenv("XDG_CONFIG_HOME", FuzzWorkFolder::path(QStringLiteral("config")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    FUZZ_CHECK(QDir().mkpath(FuzzWorkFolder::path(QStringLiteral("config/quarnix-tools"))));
    placeFile = FuzzWorkFolder::path(QStringLiteral("config/quarnix-tools/tessary-window.ini"));
    static int argc = 1;
    static char name[] = "fuzz_box_place";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzWorkFolder::write(QStringLiteral("config/quarnix-tools/tessary-window.ini"), data, size);
    QtDesktopServices desktop(QStringLiteral("tessary"), {1, 0, 0});
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->geometry();
    if (const std::optional<QRect> area = desktop.boxPlace(QStringLiteral("rewrite"))) {
        bool onAScreen = false;
        bool fits = false;
        for (const QRect &screen : screens) {
            onAScreen = onAScreen || screen.contains(area->topLeft() + QPoint(40, 10));
            fits = fits || (area->width() <= screen.width() && area->height() <= screen.height());
        }
        FUZZ_CHECK(onAScreen && fits && area->width() > 0 && area->height() > 0);
    }
    const QPoint usual(77, 127);
    const QPoint place = desktop.windowPlace(usual);
    bool onAScreen = place == usual;
    for (const QRect &screen : screens)
        onAScreen = onAScreen || screen.contains(place + QPoint(40, 10));
    FUZZ_CHECK(onAScreen);
    return 0;
}
