/*
 * Wraps a DraftStore that exists only once useFolder() has run; until then keep(), the offers and
 * the store's notes do nothing. keep() writes the grid's tiles as a draft, or clears the stored
 * draft when the grid is unbuilt, blank or equal to what saved() last recorded, and it remembers a
 * failed write for the status line. An offer comes from the store's left-over draft and is told by
 * notes() until workedOn() silences it or restored() drops it.
 */
#include "editing/level_drafts.h"

#include "printed_name.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

void LevelDrafts::useFolder(const QString &folder)
{
    // Replacing the store drops the previous one, along with any folder it used.
    m_store = std::make_unique<DraftStore>(folder);
}

// A level painted is kept until it is exported; a blank grid holds nothing to keep.
void LevelDrafts::keep(const std::optional<TileGrid::Tiles> &tiles, const QString &levelset)
{
    if (!m_store)
        return;
    // This is false when there are no tiles; the short-circuit keeps the dereference to the case
    // where the grid is built.
    const bool blank = tiles && std::all_of(tiles->begin(), tiles->end(), [](const auto &row) {
                           return std::all_of(row.begin(), row.end(), [](TileKind kind) { return kind == TileKind::Blank; });
                       });
    // A draft matching the last exported or opened tiles is removed rather than rewritten, and any
    // earlier write problem is forgotten with it.
    if (!tiles || blank || tiles == m_savedTiles) {
        m_store->clear();
        m_problem.clear();
        return;
    }
    // A failed write becomes a status note, and a successful one clears the previous problem.
    m_problem = m_store->keep(*tiles, levelset) ? QString() : m_store->errorString();
}

bool LevelDrafts::offerLeftOver()
{
    if (!m_store)
        return false;
    // This replaces the current offer even when the store has no left-over draft, so the result
    // tells whether anything is on offer now.
    offer(m_store->takeLeftOver());
    return m_offered.has_value();
}

void LevelDrafts::setAsideAndOffer()
{
    // The left-over draft is offered only when the store managed to set this editor's draft aside;
    // otherwise the current offer stands.
    if (m_store && m_store->setAside())
        offer(m_store->takeLeftOver());
}

void LevelDrafts::restored()
{
    // The restored draft is removed from the store so it is not offered again.
    if (m_store && m_offered)
        m_store->discard(*m_offered);
    m_offered.reset();
}

void LevelDrafts::offer(std::optional<DraftStore::Draft> draft)
{
    m_offered = std::move(draft);
    // A new offer is told again in the notes; an empty offer is not.
    m_noted = m_offered.has_value();
}

QStringList LevelDrafts::notes(bool gridBuilt) const
{
    QStringList told;
    // The offer is told until the draft is restored or the user works on.
    if (m_offered && m_noted) {
        // An empty levelset path marks a draft painted with no levelset open.
        const QString painted = m_offered->levelset.isEmpty()
            ? QStringLiteral("A level painted with no levelset open")
            : QStringLiteral("A level painted for %1").arg(printedName(m_offered->levelset));
        // A draft without a valid save time is called earlier rather than given a time.
        const QString when = m_offered->saved.isValid()
            ? QStringLiteral("on ") + QLocale::system().toString(m_offered->saved, QLocale::ShortFormat)
            : QStringLiteral("earlier");
        // Before a levelset is open the grid cannot take the draft, so the note says what must
        // come first.
        const QString restore = gridBuilt
            ? QStringLiteral("Edit > Restore Draft puts it into the grid.")
            : QStringLiteral("once File > New or File > Continue Levelset... has opened a levelset, Edit > Restore "
                             "Draft puts it into the grid.");
        QString note = QStringLiteral("%1 %2 was not exported: %3").arg(painted, when, restore);
        const QFileInfo levelsetFile(m_offered->levelset);
        // The change warning needs the levelset file to still exist and to have been modified
        // after the draft's save time.
        if (!m_offered->levelset.isEmpty() && levelsetFile.exists() && levelsetFile.lastModified() > m_offered->saved)
            note += QStringLiteral(" %1 has changed since.").arg(levelsetFile.fileName());
        told << note;
    }
    // However many there are, one line: their count and their folder.
    if (m_store) {
        // unreadable() holds drafts that were set aside as unreadable, and notSetAside() holds
        // those that could not even be moved. One is named by its file, and several are counted
        // with their folder.
        const qsizetype aside = m_store->unreadable().size();
        const qsizetype stuck = m_store->notSetAside().size();
        const QString folder = printedName(m_store->folder());
        if (aside == 1)
            told << QStringLiteral("A draft left over cannot be read; it is kept as %1.").arg(printedName(m_store->unreadable().first()));
        else if (aside > 1)
            told << QStringLiteral("%1 drafts left over cannot be read; they are kept as draft-*.unreadable in %2.")
                        .arg(aside).arg(folder);
        if (stuck == 1)
            told << QStringLiteral("A draft left over cannot be read or set aside; it stays as %1.")
                        .arg(printedName(m_store->notSetAside().first()));
        else if (stuck > 1)
            told << QStringLiteral("%1 drafts left over cannot be read or set aside; they stay in %2.").arg(stuck).arg(folder);
    }
    // The last write failure from keep() comes last.
    if (!m_problem.isEmpty())
        told << m_problem;
    return told;
}
