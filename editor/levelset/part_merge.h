#pragma once

#include "levelset/levelset_parts.h"
#include "levelset/merge_conflict.h"

#include <vector>

// One part of a levelset merged three ways, as each side changed it from
// the base: what only one side changed is taken, what both changed alike
// once, and what both changed two ways is ours with a conflict. The parts
// of theirs come in ours's line ends; ours stays to the byte where theirs
// changed nothing. A part that both sides added has an empty base.
namespace PartMerge {

using Part = LevelsetParts::Part;

struct Notes {
    QByteArray lines;
    bool twoWays = false; // the same lines reworded on both sides: the lines of both kept
};

// Note lines: lines that one side removed go, lines that one side added
// come, ours's first.
Notes notes(const QByteArray &base, const QByteArray &ours, const QByteArray &theirs, const QByteArray &lineEnd);

// The lines of `notes` that `base` has not, or nothing when they are all there.
QByteArray linesAdded(const QByteArray &base, const QByteArray &notes);

struct Merged {
    Part part;
    std::vector<MergeConflict> conflicts; // numbered later, where the part lands
};

// A level, cell by cell; its lines as the side that changed them wrote
// them, comment lines inside the record kept.
Merged level(const Part *base, const Part &ours, const Part &theirs, const QByteArray &lineEnd);

// A header: its lines, and its count unless the counts are made from the levels.
Merged header(const Part *base, const Part &ours, const Part &theirs, const QByteArray &lineEnd, bool countsFromLevels);

// Whether a side changed a part from the base: its tiles, or its lines (a
// header's count only where counts are not made from the levels).
bool changed(const Part &base, const Part &side, bool countsFromLevels);

// A part of a levelset whose line ends are `from`, in `lineEnd`.
Part inLineEnds(Part part, const QByteArray &from, const QByteArray &lineEnd);

} // namespace PartMerge
