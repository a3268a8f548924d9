#include "levelset/merge_conflict.h"

#include "levelset/header_text.h"
#include "model/cell_name.h"

QString MergeConflict::note() const
{
    switch (kind) {
    case Kind::CellTwoWays:
        return QStringLiteral("%1: %2 on our side, %3 on theirs, %4 before; ours kept")
            .arg(cellName(row - 1, column - 1), ours, theirs, base);
    case Kind::DeletedByTheirs:
        return QStringLiteral("it was deleted on their side and changed on ours; ours kept");
    case Kind::DeletedByOurs:
        return QStringLiteral("it was deleted on our side and changed on theirs; theirs kept");
    case Kind::MovedTwoWays:
        return QStringLiteral("it was moved two ways: to place %1 on our side, to place %2 on theirs, from place %3; "
                              "our place kept")
            .arg(ours, theirs, base);
    case Kind::CountTwoWays:
        return QStringLiteral("its count is %1 on our side, %2 on theirs, %3 before; ours kept")
            .arg(ours, theirs, base.isEmpty() ? QStringLiteral("none") : base);
    case Kind::TooManyLevels:
        return QStringLiteral("%1 levels follow it, more than the %2 that its count can say (the game would read %3); "
                              "split them into levelsets")
            .arg(ours).arg(HeaderText::mostLevels).arg(ours.toLongLong() % 256);
    case Kind::NotesTwoWays:
        return QStringLiteral("the note lines before it were changed on both sides; the lines of both kept");
    }
    return {};
}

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
