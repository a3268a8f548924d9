// Any bytes as the file that keeps a window's place: the place chosen is the
// usual one, or one whose title bar lies on a screen, whatever numbers the
// file holds; and fitted to a smaller screen at 200 %, it lies wholly on it,
// its frame too.
#include "fuzz_work_folder.h"
#include "screen_fit.h"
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
    const QSettings settings(path, QSettings::IniFormat);
    // A box's kept area is taken only on a screen, and no larger than one.
    if (const std::optional<QRect> area = WindowPlace::chosenArea(settings.value(QStringLiteral("boxes/rewrite")), screens)) {
        bool onAScreen = false;
        bool fits = false;
        for (const QRect &screen : screens) {
            onAScreen = onAScreen || screen.contains(area->topLeft() + QPoint(40, 10));
            fits = fits || (qint64(area->right()) - area->left() < screen.width()
                            && qint64(area->bottom()) - area->top() < screen.height());
        }
        FUZZ_CHECK(onAScreen && fits && area->right() >= area->left() && area->bottom() >= area->top());
    }
    const QPoint chosen = WindowPlace::chosen(settings.value(QStringLiteral("place")), screens, usual);
    const QRect small(0, 0, 640, 400);
    const QMargins frame(4, 22, 4, 4);
    std::optional<QRect> kept = WindowPlace::chosenArea(settings.value(QStringLiteral("boxes/rewrite")), screens);
    for (const QRect &inside : {QRect(chosen, QSize(638, 483)), kept.value_or(QRect(usual, QSize(1, 1)))})
        FUZZ_CHECK(small.contains(ScreenFit::fitted(inside, frame, small).marginsAdded(frame)));
    if (chosen == usual)
        return 0;
    bool onAScreen = false;
    for (const QRect &screen : screens)
        onAScreen = onAScreen || screen.contains(chosen + QPoint(40, 10));
    FUZZ_CHECK(onAScreen);
    return 0;
}
