#pragma once

#include "editing/draft_store.h"
#include "model/tile_grid.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The drafts of the level being painted, as the document uses them: what
// the grid holds is kept while it differs from what was last exported or
// opened, a draft left over is offered until it is restored or the user
// works on, and the status line's notes say so. Without a folder it keeps
// nothing and offers nothing.
class LevelDrafts {
public:
    void useFolder(const QString &folder);

    // The grid holds `tiles` (nothing while it is unbuilt), painted for the
    // levelset at `levelset` (empty when none is open).
    void keep(const std::optional<TileGrid::Tiles> &tiles, const QString &levelset);
    // What the grid holds was exported or opened: it is no draft.
    void saved(const std::optional<TileGrid::Tiles> &tiles) { m_savedTiles = tiles; }
    // The grid is built anew: nothing in it was exported or opened.
    void forgetSaved() { m_savedTiles.reset(); }
    // A step was taken in the grid: an offer is no longer told.
    void workedOn() { m_noted = false; }

    // Offers the newest draft that an editor which has ended left.
    bool offerLeftOver();
    // A new levelset: this editor's own draft is left over too, and offered.
    void setAsideAndOffer();
    const std::optional<DraftStore::Draft> &offered() const { return m_offered; }
    // The offered draft went into the grid: it goes for good.
    void restored();

    // Lines for the status line: a draft on offer, drafts that cannot be
    // read, a draft that cannot be written. `gridBuilt` chooses how the
    // offer says it can be restored.
    QStringList notes(bool gridBuilt) const;

private:
    void offer(std::optional<DraftStore::Draft> draft);

    std::unique_ptr<DraftStore> m_store;
    std::optional<TileGrid::Tiles> m_savedTiles; // what was last exported or opened
    std::optional<DraftStore::Draft> m_offered;
    bool m_noted = false; // the status line tells the offer
    QString m_problem;
};
