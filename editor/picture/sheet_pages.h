#pragma once

#include "levelset/levelset_index.h"
#include "levelset/levelset_reader.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPoint;

// A levelset's levels laid out on printed pages: the file's name and date
// and the page's number at the top of each page, the legend of the six kinds
// drawn with the tile pictures, and the levels numbered in three columns,
// each with its counts of every kind under it. The same pages go to a PDF
// file and to a printer.
namespace SheetPages {

struct Source {
    QString title; // the file's name
    QString date;  // the file's date, as 2026-12-13, or none
    qint64 count = 0;
    int levelsets = 1; // a level's levelset is named when the file holds several
    // Levels `first` to `first + count - 1`: a page's levels are read at once.
    std::function<std::vector<LevelsetReader::Level>(qint64 first, qint64 count)> levels;
    std::function<int(qint64 number)> levelsetOf;
    // Why the file is no longer the one the levels were read from, as part of
    // a sentence, or nothing: asked once every page is drawn.
    std::function<std::optional<QString>()> change;
    // A level's caption, where it is not "Level 4" (or "Level 4 · levelset 2").
    std::function<QString(qint64 number)> caption;
    // Drawn over a level's picture, its top left corner at `corner`, its
    // cells `cellSize` points square and one apart.
    std::function<void(QPainter &painter, qint64 number, QPoint corner, int cellSize)> overlay;
};

inline constexpr int columns = 3;

// The levels of the levelset file at `path`, read through its index, which must outlive the source.
Source sourceOf(const QString &path, const LevelsetIndex &index);

// How many levels a page of `device` holds: every level stands whole on one page.
int levelsPerPage(const QPagedPaintDevice &device);

// The A4 page with the margins the sheet is laid out for.
void useA4(QPagedPaintDevice &device);

// Told after each page drawn, with the pages there are; false cancels the drawing.
using PageProgress = std::function<bool(qint64 page, qint64 pages)>;

struct Drawing {
    enum class Outcome { Done, Cancelled, Failed };
    Outcome outcome = Outcome::Done;
    QString problem; // for a failure, why, as a sentence
};

// Draws every page. It fails when the device cannot be painted on, or when
// the levelset changed while the pages were drawn: then the pages hold a
// mixture of two files, or levels that could not be read, and are no sheet
// of either.
Drawing draw(QPagedPaintDevice &device, const Source &source, const PageProgress &progress = {});

} // namespace SheetPages
