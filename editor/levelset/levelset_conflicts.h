#pragma once

#include "levelset/levelset_parts.h"
#include "model/tile_kind.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

// The conflicts a merge noted in a levelset and nobody has settled yet, as
// the window goes through them: each note line ("; merge conflict: ...")
// with the level it stands before and, for a cell painted two ways, the
// cell and the three kinds.
namespace LevelsetConflicts {

struct Cell {
    QPoint at; // x the column, y the row, from 0
    TileKind ours = TileKind::Blank;
    TileKind theirs = TileKind::Blank;
    TileKind before = TileKind::Blank;
};

struct Conflict {
    qint64 level = 0;          // from 1; 0 for a header's or the end's
    bool header = false;       // noted before a header
    QByteArray note;           // the note line as it stands, without its line end
    std::optional<Cell> cell;  // for a cell painted two ways
    // What the note says, after its prefix.
    QString said() const;
};

std::vector<Conflict> of(const LevelsetParts &levelset);

// `notes` without the lines that are one of `settled` (as Conflict::note
// holds them); every other line as it stands.
QByteArray withoutLines(const QByteArray &notes, const QList<QByteArray> &settled);

} // namespace LevelsetConflicts
