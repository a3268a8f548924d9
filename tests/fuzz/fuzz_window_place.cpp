// Any bytes as the file that keeps a window's place: the place chosen is the
// usual one, or one whose title bar lies on a screen, whatever numbers the
// file holds.
#include "fuzz_check.h"
#include "window_place.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> workFolder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    workFolder = std::make_unique<QTemporaryDir>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = workFolder->filePath(QStringLiteral("tessary-window.ini"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    }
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
