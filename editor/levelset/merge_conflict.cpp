/*
 * Turns a merge conflict into a sentence for the user. keptSideWording gives the template for each
 * kind where one side's value wins, and wording fills it from the conflict's fields. note adds,
 * during a rebase, which side git's "ours" is. told puts where the conflict lies in front. Kinds
 * with no kept side get an empty template, and note uses that emptiness to leave out the rebase
 * remark.
 */
#include "levelset/merge_conflict.h"

#include "levelset/header_text.h"
#include "model/cell_name.h"

namespace {

// Returns a template with %-places for the kinds where one side wins. It returns empty for
// TooManyLevels and NotesTwoWays, which keep no single side.
QString keptSideWording(MergeConflict::Kind kind)
{
    using Kind = MergeConflict::Kind;
    switch (kind) {
    case Kind::CellTwoWays:
        return QStringLiteral("%1: %2 on our side, %3 on theirs, %4 before; ours kept");
    case Kind::DeletedByTheirs:
        return QStringLiteral("it was deleted on their side and changed on ours; ours kept");
    case Kind::DeletedByOurs:
        return QStringLiteral("it was deleted on our side and changed on theirs; theirs kept");
    case Kind::MovedTwoWays:
        return QStringLiteral("it was moved two ways: to place %1 on our side, to place %2 on theirs, from place %3; "
                              "our place kept");
    case Kind::CountTwoWays:
        return QStringLiteral("its count is %1 on our side, %2 on theirs, %3 before; ours kept");
    case Kind::TooManyLevels:
    case Kind::NotesTwoWays:
        break;
    }
    return {};
}

// The conflict in words, whichever side git calls ours.
QString wording(const MergeConflict &conflict)
{
    switch (conflict.kind) {
    case MergeConflict::Kind::CellTwoWays:
        // Row and column are counted from 1 in the conflict, while cellName is given them from 0.
        return keptSideWording(conflict.kind).arg(cellName(conflict.row - 1, conflict.column - 1), conflict.ours, conflict.theirs, conflict.base);
    case MergeConflict::Kind::DeletedByTheirs:
    case MergeConflict::Kind::DeletedByOurs:
        return keptSideWording(conflict.kind);
    case MergeConflict::Kind::MovedTwoWays:
        return keptSideWording(conflict.kind).arg(conflict.ours, conflict.theirs, conflict.base);
    case MergeConflict::Kind::CountTwoWays:
        // A count that had no value before the merge shows as "none" rather than an empty gap.
        return keptSideWording(conflict.kind).arg(conflict.ours, conflict.theirs, conflict.base.isEmpty() ? QStringLiteral("none") : conflict.base);
    case MergeConflict::Kind::TooManyLevels:
        // The figure the game would read is the count modulo 256: for example, 300 levels would
        // read as 44.
        return QStringLiteral("%1 levels follow it, more than the %2 that its count can say (the game would read %3); "
                              "split them into levelsets")
            .arg(conflict.ours).arg(HeaderText::mostLevels).arg(conflict.ours.toLongLong() % 256);
    case MergeConflict::Kind::NotesTwoWays:
        return QStringLiteral("the note lines before it were changed on both sides; the lines of both kept");
    }
    return {};
}

} // namespace

QString MergeConflict::note() const
{
    QString said = wording(*this);
    // git's "ours" in a rebase is not the user's own: say whose it was.
    if (sides == Sides::Rebase && !keptSideWording(kind).isEmpty())
        said += QStringLiteral(" (in this rebase ours is the branch rebased onto, theirs your own commit)");
    return said;
}

// Prefixes the note with the level's or header's number, or with "the end" for a conflict after
// the last item.
QString MergeConflict::told() const
{
    switch (where) {
    case Where::Level:
        return QStringLiteral("level %1: %2").arg(number).arg(note());
    case Where::Header:
        return QStringLiteral("header %1: %2").arg(number).arg(note());
    case Where::End:
        return QStringLiteral("the end: %1").arg(note());
    }
    return {};
}
