#pragma once

#include "levelset/levelset_parts.h"
#include "picture/level_sheet.h"

#include <QImage>

// What changed from one version of a levelset to another, as a sheet: the
// newer version's changed and added levels, each changed cell framed with
// its older kind shown small in its corner, then the levels deleted,
// crossed out. Levels that stayed as they were, or only moved, are left out.
namespace DiffSheet {

// The layout's scale is at least `leastScale`, so that an older kind has room in its cell.
inline constexpr int leastScale = 12;

struct Sheet {
    QImage image;           // none when there are more levels than a sheet shows
    std::size_t levels = 0; // the levels it shows, or would show
};

// Draws the sheet, unless it would show more than LevelSheet::mostLevels levels.
Sheet draw(const LevelsetParts &older, const LevelsetParts &newer, LevelSheet::Layout layout);

} // namespace DiffSheet
