#pragma once

#include "model/tile_grid.h"

#include <QString>

#include <variant>

// A level as 7 lines of 12 letters, one letter for each kind (W B + - P .),
// the letters tessary --text prints: read line by line by speech or
// braille, typed over, pasted.
namespace LevelLetters {

QString of(const TileGrid::Tiles &tiles);

// Why a text is no level, naming the line and column at fault.
struct Problem {
    QString sentence; // "line 3, column 7: x is no kind."
};

// The text as a level. Lines end in LF, CR LF or CR; spaces and tabs at a
// line's ends and empty lines after the last row are let be.
std::variant<TileGrid::Tiles, Problem> read(const QString &text);

} // namespace LevelLetters
