#pragma once

#include <QString>

// What a merge of three versions of a levelset could not decide, and the
// one wording of it, for the note line in the levelset and for the line
// on standard error.
struct MergeConflict {
    enum class Kind {
        CellTwoWays,       // one cell painted two ways
        DeletedByTheirs,   // a level deleted on their side and changed on ours
        DeletedByOurs,     // and the other way round
        MovedTwoWays,      // a level moved to two different places
        CountTwoWays,      // a header's count set two ways
        TooManyLevels,     // more levels behind a header than its count can say
        NotesTwoWays,      // the same note lines reworded on both sides
    };
    enum class Where { Level, Header, End };
    // Which version git calls ours: in a merge, the branch merged into; in
    // a rebase, the branch rebased onto, the user's own commit being theirs.
    enum class Sides { Merge, Rebase };

    Kind kind = Kind::CellTwoWays;
    Where where = Where::Level;
    qint64 number = 0;   // of the level or header in the merged levelset, from 1
    int row = 0;         // of a cell, from 1
    int column = 0;
    QString ours;        // what each side holds: a kind, a place, a count
    QString theirs;
    QString base;        // and what the base held
    Sides sides = Sides::Merge;

    // What begins the note line of a conflict in a levelset.
    static constexpr char notePrefix[] = "; merge conflict: ";

    // "row 3, column 3: Bomb on our side, Poison on theirs, Blank before; ours kept",
    // in a rebase followed by which side is which.
    QString note() const;
    // "level 2: row 3, column 3: ..."
    QString told() const;
};
