// Any bytes as the file that keeps a window's place: the place chosen is the
// usual one, or one whose title bar lies on a screen, whatever numbers the
// file holds.
#include "fuzz_work_folder.h"
#include "window_place.h"

#include <QSettings>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzWorkFolder::make();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = FuzzWorkFolder::write(QStringLiteral("tessary-window.ini"), data, size);
    const QList<QRect> screens{QRect(0, 0, 1600, 900), QRect(-1280, 0, 1280, 1024)};
    const QPoint usual(77, 127);
    const QPoint chosen = WindowPlace::chosen(QSettings(path, QSettings::IniFormat).value(QStringLiteral("place")),
                                              screens, usual);
    if (chosen == usual)
        return 0;
    bool onAScreen = false;
    for (const QRect &screen : screens)
        onAScreen = onAScreen || screen.contains(chosen + QPoint(40, 10));
    FUZZ_CHECK(onAScreen);
    return 0;
}
