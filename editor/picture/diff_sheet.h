#pragma once

#include "levelset/levelset_parts.h"
#include "picture/level_sheet.h"
#include "picture/sheet_pages.h"

#include <QImage>

#include <optional>
#include <vector>

// What changed from one version of a levelset to another, as a sheet: the
// newer version's changed, added, copied and moved levels, each changed
// cell framed with its older kind filling the cell's lower right half,
// then the levels deleted, crossed out. Levels that stayed as they were
// are left out. One picture for a small sheet; printable pages of any
// length, a page's levels drawn at a time.
namespace DiffSheet {

// The layout's scale is at least `leastScale`, so that an older kind has room in its cell.
inline constexpr int leastScale = 12;

// One level the sheet shows.
struct Change {
    TileGrid::Tiles tiles{};
    QString caption;                    // "12", "12 (was 10)", "12 added", "12 moved from 10", ...
    std::optional<TileGrid::Tiles> was; // for a changed level, what it held before
    bool deleted = false;
};

std::vector<Change> changes(const LevelsetParts &older, const LevelsetParts &newer);

struct Sheet {
    QImage image;           // none when there are more levels than a sheet shows
    std::size_t levels = 0; // the levels it shows, or would show
};

// Draws the sheet, unless it would show more than LevelSheet::mostLevels levels.
Sheet draw(const LevelsetParts &older, const LevelsetParts &newer, LevelSheet::Layout layout);

// The changes as printable pages, titled `title` ("a.z80 -> b.z80"); the
// changes must outlive the source.
SheetPages::Source pagesOf(const std::vector<Change> &changes, const QString &title);

} // namespace DiffSheet
