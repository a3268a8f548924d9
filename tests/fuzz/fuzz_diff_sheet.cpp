// Any two inputs as an older and a newer levelset, cut apart at the first
// 0xFF byte: the sheet of their changes is drawn exactly when it shows no
// more levels than a sheet may, and then holds a row for every few of them.
#include "fuzz_check.h"
#include "fuzz_two_levelsets.h"
#include "levelset/levelset_parts.h"
#include "picture/diff_sheet.h"

#include <QGuiApplication>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Captions are drawn with fonts, which need an application, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_diff_sheet";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto versions = twoLevelsets(data, size);
    if (!versions)
        return 0;
    const auto &[older, newer] = *versions;
    LevelSheet::Layout layout;
    layout.columns = 4;
    const DiffSheet::Sheet sheet = DiffSheet::draw(older, newer, layout);
    const bool bounded = sheet.levels <= std::size_t(LevelSheet::mostLevels);
    FUZZ_CHECK(sheet.image.isNull() != bounded);
    if (bounded && sheet.levels > 0)
        FUZZ_CHECK(sheet.image.height() > int((sheet.levels + 3) / 4) * 7 * DiffSheet::leastScale);
    return 0;
}
