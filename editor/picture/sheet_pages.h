#pragma once

#include "levelset/levelset_index.h"
#include "levelset/levelset_reader.h"

#include <QString>

#include <functional>

class QPagedPaintDevice;

// A levelset's levels laid out on printed pages: the file's name and date
// and the page's number at the top of each page, the legend of the six kinds
// drawn with the tile pictures, and the levels numbered in three columns,
// each with its counts of every kind under it. The same pages go to a PDF
// file and to a printer.
namespace SheetPages {

struct Source {
    QString title; // the file's name
    QString date;  // the file's date, as 2026-12-13
    qint64 count = 0;
    int levelsets = 1; // a level's levelset is named when the file holds several
    std::function<LevelsetReader::Level(qint64 number)> level;
    std::function<int(qint64 number)> levelsetOf;
};

inline constexpr int columns = 3;

// The levels of the levelset file at `path`, read through its index, which must outlive the source.
Source sourceOf(const QString &path, const LevelsetIndex &index);

// The A4 page with the margins the sheet is laid out for.
void useA4(QPagedPaintDevice &device);
// Draws every page; false when the device cannot be painted on.
bool draw(QPagedPaintDevice &device, const Source &source);

} // namespace SheetPages
