#pragma once

#include "levelset/levelset_parts.h"
#include "levelset/merge_conflict.h"

#include <vector>

// Three versions of a levelset merged by level and cell, as a version
// control system asks: the base both sides began from, ours and theirs.
// Each header and level of the base is looked at once, with what each side
// did to it (kept, changed, moved, deleted), as git's merge looks at each
// path's three stages:
//  - its content: cells and counts that one side changed are taken, a cell
//    or count changed two ways keeps ours; deleted on one side and changed
//    on the other keeps the changed part; notes of both sides are kept;
//  - its place: the parts that stayed in order on both sides hold the
//    result together; between two of them, a part goes where the side that
//    moved it put it (moved two ways: where ours put it), and what each side
//    added there comes in its order, ours first, what both added alike once.
// Where every header of both sides declared the levels behind it, the
// result's headers do too. More levels behind a header than a count can
// say is a conflict as well. Each conflict is told, and noted in a line
// before its part, "; merge conflict: ...", so that the result still reads.
namespace LevelsetMerge {

struct Merged {
    LevelsetParts result;
    std::vector<MergeConflict> conflicts; // none when clean
};

// `sides` says which version git calls ours, for the conflicts' words.
Merged merge(const LevelsetParts &base, const LevelsetParts &ours, const LevelsetParts &theirs,
             MergeConflict::Sides sides = MergeConflict::Sides::Merge);

} // namespace LevelsetMerge
