#pragma once

#include "levelset/levelset_reader.h"

#include <QImage>
#include <QPainter>

#include <functional>

#include <vector>

// Levels drawn as pictures for the command line, in the colours of the
// Open Level box, each with a legend of the colours: one level large, or a
// numbered sheet of many under a title line.
namespace LevelSheet {

inline constexpr int levelCellPixels = 24;
inline constexpr int mostLevels = 1000;

// How a sheet of many levels is laid out.
struct Layout {
    int columns = 8;  // levels side by side
    int scale = 7;    // pixels per cell
    QString title;    // the line above the levels
};
// Every line of text on a sheet is this high, whatever the font, so that a
// sheet's size follows from its layout alone.
inline constexpr int textLinePixels = 16;
inline constexpr int margin = 8;

QImage drawLevel(const TileGrid::Tiles &tiles);
// The levels, numbered from 1, in rows under their numbers; a null image
// when there is not memory enough for a sheet of that size.
QImage drawSheet(const std::vector<LevelsetReader::Level> &levels, const Layout &layout);

// A level on a sheet, under a line of its own.
struct Entry {
    LevelsetReader::Level level;
    QString caption;
};
// Draws over the picture of entry `entry` once it stands on the sheet, its
// top left corner at `corner`.
using Overlay = std::function<void(QPainter &painter, std::size_t entry, QPoint corner)>;
QImage drawSheet(const std::vector<Entry> &entries, const Layout &layout, const Overlay &overlay = {});

} // namespace LevelSheet
