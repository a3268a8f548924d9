#include "levelset/levelset_merge.h"

#include "levelset/level_matching.h"
#include "model/tile_kind.h"

#include <algorithm>
#include <map>
#include <optional>

namespace LevelsetMerge {

namespace {

using Part = LevelsetParts::Part;
using Kind = LevelMatching::Origin::Kind;

// The place of each part among the parts of its kind: level 0, 1, ... and header 0, 1, ...
std::vector<std::size_t> placesOf(const LevelsetParts &levelset)
{
    std::vector<std::size_t> places;
    std::size_t levels = 0;
    std::size_t headers = 0;
    for (const Part &part : levelset.parts)
        places.push_back(part.kind == Part::Kind::Level ? levels++ : headers++);
    return places;
}

QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines = LevelsetParts::withLf(text).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Notes that both sides may have changed, each in its own line ends: one
// side's change is taken (theirs in ours's line ends); two changes keep ours
// and add the lines of theirs that ours has not. Ours stays to the byte
// where theirs changed nothing.
QByteArray mergedNotes(const QByteArray &base, const QByteArray &ours, const QByteArray &theirs, const QByteArray &lineEnd)
{
    const QByteArray wasRead = LevelsetParts::withLf(base);
    const QByteArray oursRead = LevelsetParts::withLf(ours);
    QByteArray theirsRead = LevelsetParts::withLf(theirs);
    if (theirsRead == wasRead || theirsRead == oursRead)
        return ours;
    if (oursRead == wasRead)
        return theirsRead.replace('\n', lineEnd);
    QByteArray merged = ours;
    if (!merged.isEmpty() && !merged.endsWith('\n') && !merged.endsWith('\r'))
        merged += lineEnd;
    const QList<QByteArray> oursLines = linesOf(ours);
    for (const QByteArray &line : linesOf(theirs))
        if (!oursLines.contains(line))
            merged += line + lineEnd;
    return merged;
}

// Every header declares the levels behind it.
bool countsAgree(const LevelsetParts &levelset)
{
    for (const std::size_t header : levelset.headers()) {
        bool number = false;
        const qint64 count = levelset.parts[header].count.trimmed().toLongLong(&number);
        if (!number || count != levelset.levelsBehind(header))
            return false;
    }
    return true;
}

// A part of theirs in ours's line ends.
Part inLineEnds(Part part, const LevelsetParts &from, const QByteArray &lineEnd)
{
    if (from.lineEnd == lineEnd)
        return part;
    const auto convert = [&](const QByteArray &text) { return QByteArray(text).replace(from.lineEnd, lineEnd); };
    part.notes = convert(part.notes);
    if (part.kind == Part::Kind::Level) {
        part.text = convert(part.text);
    } else {
        // The count's place moves with the line ends before it.
        const qsizetype endsBefore = part.text.left(part.countOffset).count(from.lineEnd);
        part.text = convert(part.text);
        part.countOffset += endsBefore * (lineEnd.size() - from.lineEnd.size());
    }
    return part;
}

struct Entry {
    Part part;
    std::optional<std::size_t> base; // the base level it comes from
    std::optional<std::size_t> header; // a header's place among the headers of base and ours
    bool oursOnly = false;             // added by ours: theirs's additions at its place follow it
    bool removed = false;
    QStringList conflicts;
};

class Merger {
public:
    Merger(const LevelsetParts &base, const LevelsetParts &ours, const LevelsetParts &theirs)
        : m_base(base)
        , m_ours(ours)
        , m_theirs(theirs)
        , m_baseTiles(base.levelTiles())
        , m_oursTiles(ours.levelTiles())
        , m_theirsTiles(theirs.levelTiles())
        , m_oursMatched(LevelMatching::match(m_baseTiles, m_oursTiles))
        , m_theirsMatched(LevelMatching::match(m_baseTiles, m_theirsTiles))
    {
    }

    Merged merge()
    {
        takeOurs();
        takeTheirs();
        setCounts();
        return result();
    }

private:
    // Ours, in order, with what theirs did to each of its levels.
    void takeOurs()
    {
        const std::vector<std::size_t> places = placesOf(m_ours);
        const std::size_t baseHeaders = m_base.headers().size();
        for (std::size_t at = 0; at < m_ours.parts.size(); ++at) {
            Entry entry;
            entry.part = m_ours.parts[at];
            if (entry.part.kind == Part::Kind::Header) {
                entry.header = places[at];
                entry.oursOnly = places[at] >= baseHeaders;
            } else {
                const LevelMatching::Origin &origin = m_oursMatched.newer[places[at]];
                if (origin.kind == Kind::Kept || origin.kind == Kind::Moved || origin.kind == Kind::Changed) {
                    entry.base = origin.old;
                    m_entryOfBase[origin.old] = m_entries.size();
                } else {
                    entry.oursOnly = true;
                }
            }
            m_order.push_back(m_entries.size());
            m_entries.push_back(std::move(entry));
        }
        for (Entry &entry : m_entries)
            if (entry.base)
                takeTheirsChanges(entry);
    }

    void takeTheirsChanges(Entry &entry)
    {
        const std::size_t base = *entry.base;
        const Part &basePart = m_base.parts[m_base.levels()[base]];
        const TileGrid::Tiles &baseTiles = m_baseTiles[base];
        if (!m_theirsMatched.becameOf[base]) {
            if (entry.part.tiles == baseTiles) {
                entry.removed = true;
                return;
            }
            entry.conflicts << QStringLiteral("it was deleted on their side and changed on ours; ours kept");
            return;
        }
        const Part &theirsPart = m_theirs.parts[m_theirs.levels()[*m_theirsMatched.becameOf[base]]];
        entry.part.notes = mergedNotes(basePart.notes, entry.part.notes, theirsPart.notes, m_ours.lineEnd);
        if (theirsPart.tiles == baseTiles || theirsPart.tiles == entry.part.tiles)
            return;
        TileGrid::Tiles merged = entry.part.tiles;
        for (int row = 0; row < TileGrid::rows; ++row)
            for (int column = 0; column < TileGrid::columns; ++column) {
                const TileKind was = baseTiles[row][column];
                const TileKind ours = entry.part.tiles[row][column];
                const TileKind theirs = theirsPart.tiles[row][column];
                if (ours == was)
                    merged[row][column] = theirs;
                else if (theirs != was && theirs != ours)
                    entry.conflicts << QStringLiteral("row %1, column %2: %3 on our side, %4 on theirs, %5 before; ours kept")
                                           .arg(row + 1)
                                           .arg(column + 1)
                                           .arg(QLatin1String(factsOf(ours).name), QLatin1String(factsOf(theirs).name),
                                                QLatin1String(factsOf(was).name));
            }
        const QByteArray notes = entry.part.notes;
        entry.part = m_ours.levelOf(merged);
        entry.part.notes = notes;
    }

    // Theirs, in order: what it added or moved goes where it stands in
    // theirs, behind the part before it there.
    void takeTheirs()
    {
        const std::vector<std::size_t> places = placesOf(m_theirs);
        const std::size_t baseHeaders = m_base.headers().size();
        std::vector<std::optional<std::size_t>> entryOfTheirs(m_theirs.parts.size());
        for (std::size_t at = 0; at < m_theirs.parts.size(); ++at) {
            const Part &part = m_theirs.parts[at];
            const std::optional<std::size_t> anchor = anchorBefore(entryOfTheirs, at);
            if (part.kind == Part::Kind::Header) {
                if (places[at] < baseHeaders) {
                    entryOfTheirs[at] = headerEntry(places[at]);
                    continue;
                }
                entryOfTheirs[at] = insertAfter(anchor, Entry{inLineEnds(part, m_theirs, m_ours.lineEnd), {}, {}, false, false, {}});
                continue;
            }
            const LevelMatching::Origin &origin = m_theirsMatched.newer[places[at]];
            if (origin.kind == Kind::Added || origin.kind == Kind::Copied) {
                entryOfTheirs[at] = insertAfter(anchor, Entry{inLineEnds(part, m_theirs, m_ours.lineEnd), {}, {}, false, false, {}});
                continue;
            }
            const auto found = m_entryOfBase.find(origin.old);
            if (found == m_entryOfBase.end()) {
                // Deleted on our side: gone, unless theirs changed it.
                if (part.tiles == m_baseTiles[origin.old])
                    continue;
                Entry changed{inLineEnds(part, m_theirs, m_ours.lineEnd), {}, {}, false, false, {}};
                changed.conflicts << QStringLiteral("it was deleted on our side and changed on theirs; theirs kept");
                entryOfTheirs[at] = insertAfter(anchor, std::move(changed));
                continue;
            }
            const std::size_t entry = found->second;
            entryOfTheirs[at] = entry;
            const bool movedByUs = m_oursMatched.newer[*m_oursMatched.becameOf[origin.old]].kind == Kind::Moved;
            if (origin.kind == Kind::Moved && !movedByUs) {
                m_order.erase(std::find(m_order.begin(), m_order.end(), entry));
                place(anchor, entry);
            }
        }
    }

    std::optional<std::size_t> headerEntry(std::size_t header) const
    {
        for (std::size_t entry = 0; entry < m_entries.size(); ++entry)
            if (m_entries[entry].header == header)
                return entry;
        return std::nullopt;
    }

    // The entry of the nearest part before `at` in theirs that the result holds.
    static std::optional<std::size_t> anchorBefore(const std::vector<std::optional<std::size_t>> &entryOfTheirs, std::size_t at)
    {
        while (at-- > 0)
            if (entryOfTheirs[at])
                return entryOfTheirs[at];
        return std::nullopt;
    }

    std::size_t insertAfter(std::optional<std::size_t> anchor, Entry entry)
    {
        m_entries.push_back(std::move(entry));
        place(anchor, m_entries.size() - 1);
        return m_entries.size() - 1;
    }

    // Behind `anchor` (at the start without one), and behind what ours added there.
    void place(std::optional<std::size_t> anchor, std::size_t entry)
    {
        auto at = anchor ? std::find(m_order.begin(), m_order.end(), *anchor) + 1 : m_order.begin();
        while (at != m_order.end() && m_entries[*at].oursOnly && m_entries[*at].part.kind == Part::Kind::Level)
            ++at;
        m_order.insert(at, entry);
    }

    // The headers' notes, and their counts: where every count followed the
    // levels on every side, they follow the merged levels; else a count
    // that only theirs changed is theirs.
    void setCounts()
    {
        m_countsFromLevels = countsAgree(m_base) && countsAgree(m_ours) && countsAgree(m_theirs);
        const std::vector<std::size_t> baseHeaders = m_base.headers();
        const std::vector<std::size_t> theirsHeaders = m_theirs.headers();
        for (Entry &entry : m_entries) {
            if (!entry.header || *entry.header >= baseHeaders.size() || *entry.header >= theirsHeaders.size())
                continue;
            const Part &was = m_base.parts[baseHeaders[*entry.header]];
            const Part &theirs = m_theirs.parts[theirsHeaders[*entry.header]];
            entry.part.notes = mergedNotes(was.notes, entry.part.notes, theirs.notes, m_ours.lineEnd);
            if (!m_countsFromLevels && entry.part.count == was.count && theirs.count != was.count)
                entry.part = withCount(entry.part, theirs.count);
        }
    }

    static Part withCount(Part part, const QString &count)
    {
        part.text.replace(part.countOffset, part.countSize, count.toLatin1());
        part.countSize = count.toLatin1().size();
        part.count = count;
        return part;
    }

    Merged result()
    {
        Merged merged;
        merged.result.lineEnd = m_ours.lineEnd;
        QByteArray carried; // the notes of a level deleted, kept for the part behind it
        qint64 level = 0;
        for (const std::size_t id : m_order) {
            Entry &entry = m_entries[id];
            if (entry.removed) {
                const QByteArray &was = m_base.parts[m_base.levels()[*entry.base]].notes;
                if (LevelsetParts::withLf(entry.part.notes) != LevelsetParts::withLf(was))
                    carried += entry.part.notes;
                continue;
            }
            if (entry.part.kind == Part::Kind::Level)
                ++level;
            QByteArray conflictNotes;
            for (const QString &conflict : std::as_const(entry.conflicts)) {
                conflictNotes += "; merge conflict: " + conflict.toUtf8() + m_ours.lineEnd;
                merged.conflicts << QStringLiteral("level %1: %2").arg(level).arg(conflict);
            }
            entry.part.notes = carried + entry.part.notes + conflictNotes;
            carried.clear();
            merged.result.parts.push_back(entry.part);
        }
        merged.result.tail = carried + mergedNotes(m_base.tail, m_ours.tail, m_theirs.tail, m_ours.lineEnd);
        if (m_countsFromLevels)
            for (const std::size_t header : merged.result.headers())
                if (merged.result.parts[header].count.trimmed().toLongLong() != merged.result.levelsBehind(header))
                    merged.result.setCount(header, merged.result.levelsBehind(header));
        return merged;
    }

    const LevelsetParts &m_base;
    const LevelsetParts &m_ours;
    const LevelsetParts &m_theirs;
    const std::vector<TileGrid::Tiles> m_baseTiles;
    const std::vector<TileGrid::Tiles> m_oursTiles;
    const std::vector<TileGrid::Tiles> m_theirsTiles;
    const LevelMatching::Matched m_oursMatched;
    const LevelMatching::Matched m_theirsMatched;
    std::vector<Entry> m_entries;
    std::vector<std::size_t> m_order;
    std::map<std::size_t, std::size_t> m_entryOfBase;
    bool m_countsFromLevels = false;
};

} // namespace

Merged merge(const LevelsetParts &base, const LevelsetParts &ours, const LevelsetParts &theirs)
{
    return Merger(base, ours, theirs).merge();
}

} // namespace LevelsetMerge
