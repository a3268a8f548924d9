// Any bytes as a levelset that a merge may have left notes of conflicts in:
// each conflict found is a note line of the file, a cell one names a cell
// of the grid, and the notes without the lines found hold no conflict note
// any more and every other line as it stood.
#include "fuzz_check.h"
#include "levelset/levelset_conflicts.h"
#include "levelset/merge_conflict.h"

#include <QRect>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const LevelsetParts levelset = LevelsetParts::read(bytes);
    const std::vector<LevelsetConflicts::Conflict> conflicts = LevelsetConflicts::of(levelset);
    QList<QByteArray> notes;
    for (const LevelsetConflicts::Conflict &conflict : conflicts) {
        FUZZ_CHECK(conflict.note.trimmed().startsWith(MergeConflict::notePrefix));
        FUZZ_CHECK(!conflict.note.contains('\n') && !conflict.note.contains('\r'));
        FUZZ_CHECK(bytes.contains(conflict.note));
        FUZZ_CHECK(conflict.level >= 0 && conflict.level <= qint64(levelset.levelTiles().size()));
        if (conflict.cell)
            FUZZ_CHECK(conflict.level > 0 && QRect(0, 0, TileGrid::columns, TileGrid::rows).contains(conflict.cell->at));
        notes << conflict.note;
    }
    for (const LevelsetParts::Part &part : levelset.parts) {
        FUZZ_CHECK(LevelsetConflicts::withoutLines(part.notes, {}) == part.notes);
        const QByteArray kept = LevelsetConflicts::withoutLines(part.notes, notes);
        FUZZ_CHECK(kept.size() <= part.notes.size());
        for (const QByteArray &line : LevelsetParts::withLf(kept).split('\n'))
            FUZZ_CHECK(!notes.contains(line));
    }
    return 0;
}
