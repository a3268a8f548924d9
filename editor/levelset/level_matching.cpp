/*
 * Pairs the parts of an older levelset, headers and levels alike, with those of a newer one, so
 * that each newer part is known as kept, changed, moved or copied, and each older part as deleted
 * or as what it became. Contents are first turned into small numbers, and CommonRuns finds what
 * stayed in order. Passes then run in a fixed order: moved levels, changes inside the gaps,
 * copies, and last the moved headers and the levels changed elsewhere, judged by cell likeness.
 * matchSides matches a base against two sides, then matches again if a longer order kept by both
 * exists.
 */
#include "levelset/level_matching.h"

#include "levelset/common_runs.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace LevelMatching {

namespace {

using Kind = Origin::Kind;

// Above this many pairs of levels left over, none is compared cell by cell.
constexpr std::size_t mostComparisons = std::size_t(1) << 18;

// Gives a grid's raw bytes, so that equal grids hash alike; SameTiles then compares them by value.
std::string_view bytesOf(const TileGrid::Tiles *tiles)
{
    return {reinterpret_cast<const char *>(tiles), sizeof *tiles};
}

struct SameTiles {
    bool operator()(const TileGrid::Tiles *a, const TileGrid::Tiles *b) const { return *a == *b; }
};

struct TilesHash {
    std::size_t operator()(const TileGrid::Tiles *tiles) const { return std::hash<std::string_view>{}(bytesOf(tiles)); }
};

// A small number for each content: 0 for a header, one per distinct level.
class Contents {
public:
    std::vector<int> of(const std::vector<Item> &items)
    {
        std::vector<int> ids;
        ids.reserve(items.size());
        for (const Item &item : items)
            ids.push_back(item.header() ? 0 : m_ids.try_emplace(item.tiles, int(m_ids.size()) + 1).first->second);
        return ids;
    }

private:
    std::unordered_map<const TileGrid::Tiles *, int, TilesHash, SameTiles> m_ids;
};

// The tile at each cell that most of the older levels hold there, and so
// tells no level from another.
struct Background {
    std::array<std::array<TileKind, TileGrid::columns>, TileGrid::rows> kinds{};

    explicit Background(const std::vector<Item> &older)
    {
        // Counts, for each cell, how often each kind occurs among the older levels, with headers
        // skipped.
        std::array<std::array<std::array<std::size_t, tileKinds.size()>, TileGrid::columns>, TileGrid::rows> counts{};
        std::size_t levels = 0;
        for (const Item &item : older) {
            if (item.header())
                continue;
            ++levels;
            for (int row = 0; row < TileGrid::rows; ++row)
                for (int column = 0; column < TileGrid::columns; ++column)
                    ++counts[row][column][static_cast<std::size_t>((*item.tiles)[row][column])];
        }
        for (int row = 0; row < TileGrid::rows; ++row)
            for (int column = 0; column < TileGrid::columns; ++column) {
                kinds[row][column] = TileKind::Blank;
                for (const TileKindFacts &facts : tileKinds)
                    if (levels >= 2 && 2 * counts[row][column][static_cast<std::size_t>(facts.kind)] > levels)
                        kinds[row][column] = facts.kind;
            }
    }

    // Whether two levels are one level changed: of the cells where either
    // has a tile of its own, at least half hold the same tile in both.
    bool oneLevel(const TileGrid::Tiles &a, const TileGrid::Tiles &b, int &alike) const
    {
        alike = 0;
        int either = 0;
        for (int row = 0; row < TileGrid::rows; ++row)
            for (int column = 0; column < TileGrid::columns; ++column) {
                const TileKind usual = kinds[row][column];
                const TileKind here = a[row][column];
                const TileKind there = b[row][column];
                either += here != usual || there != usual ? 1 : 0;
                alike += here == there && here != usual ? 1 : 0;
            }
        // Requiring alike > 0 means two levels that hold only usual tiles never match. For
        // example, if 10 cells differ from the usual in either level and 5 hold the same unusual
        // tile in both, then 2*5 >= 10, and the 5 also rank this pair against others.
        return alike > 0 && 2 * alike >= either;
    }
};

class Matcher {
public:
    Matcher(const std::vector<Item> &older, const std::vector<Item> &newer)
        : m_older(older)
        , m_newer(newer)
    {
        Contents contents;
        m_olderIds = contents.of(older);
        m_newerIds = contents.of(newer);
        m_matched.newer.resize(newer.size());
        // Each older part starts as deleted and with no successor; take() clears both.
        m_matched.oldDeleted.assign(older.size(), true);
        m_matched.becameOf.assign(older.size(), std::nullopt);
        m_newerTaken.assign(newer.size(), false);
    }

    Matched match(const CommonRuns::Pairs &given)
    {
        // CommonRuns pairs only equal ids, except for pairs in `given`, so a pair with differing
        // ids comes from `given` and is marked Changed.
        const CommonRuns::Pairs stayed = CommonRuns::of(m_olderIds, m_newerIds, given);
        for (const auto &[old, now] : stayed)
            take(old, now, m_olderIds[old] == m_newerIds[now] ? Kind::Kept : Kind::Changed, true);
        // Each pass sees only the parts the earlier passes left, so exact moves win over changes
        // in the gaps, those win over copies, and copies win over likeness.
        takeMoved();
        takeChangedInGaps(stayed);
        takeCopies();
        takeMovedAndChanged();
        return std::move(m_matched);
    }

private:
    void take(std::size_t old, std::size_t now, Kind kind, bool inOrder)
    {
        m_matched.newer[now] = {kind, old, inOrder};
        m_matched.oldDeleted[old] = false;
        m_matched.becameOf[old] = now;
        m_newerTaken[now] = true;
    }

    // A level left that is unchanged elsewhere, from the first older one left.
    void takeMoved()
    {
        // Headers are left out here because they all share id 0; they are paired later, by their
        // order.
        std::unordered_map<int, std::vector<std::size_t>> leftOver;
        for (std::size_t old = m_older.size(); old-- > 0;)
            if (m_matched.oldDeleted[old] && !m_older[old].header())
                leftOver[m_olderIds[old]].push_back(old); // the first older one last, taken first
        if (leftOver.empty())
            return;
        for (std::size_t now = 0; now < m_newer.size(); ++now) {
            if (m_newerTaken[now] || m_newer[now].header())
                continue;
            if (auto found = leftOver.find(m_newerIds[now]); found != leftOver.end() && !found->second.empty()) {
                take(found->second.back(), now, Kind::Moved, false);
                found->second.pop_back();
            }
        }
    }

    // In each gap between parts that stayed, headers to headers and levels
    // to levels, in order.
    void takeChangedInGaps(CommonRuns::Pairs anchors)
    {
        // An end pair past both sequences lets the loop also cover the gap after the last anchor;
        // oldTo + 1 then steps over each anchor itself.
        anchors.emplace_back(m_older.size(), m_newer.size());
        std::size_t oldFrom = 0;
        std::size_t newFrom = 0;
        for (const auto &[oldTo, newTo] : anchors) {
            std::size_t old = oldFrom;
            std::size_t now = newFrom;
            while (true) {
                while (old < oldTo && !m_matched.oldDeleted[old])
                    ++old;
                while (now < newTo && m_newerTaken[now])
                    ++now;
                if (old >= oldTo || now >= newTo)
                    break;
                // Two parts of the same sort pair up in place. Otherwise the side that is at a
                // header skips it, so a header is never paired with a level.
                if (m_older[old].header() == m_newer[now].header())
                    take(old, now, Kind::Changed, true);
                else if (m_older[old].header())
                    ++old; // a header gone between levels changed there
                else
                    ++now;
            }
            oldFrom = oldTo + 1;
            newFrom = newTo + 1;
        }
    }

    void takeCopies()
    {
        std::unordered_map<int, std::size_t> firstOlder;
        // Scanning backwards leaves each id mapped to its earliest older level.
        for (std::size_t old = m_older.size(); old-- > 0;)
            if (!m_older[old].header())
                firstOlder[m_olderIds[old]] = old;
        for (std::size_t now = 0; now < m_newer.size(); ++now)
            if (!m_newerTaken[now] && !m_newer[now].header())
                if (const auto found = firstOlder.find(m_newerIds[now]); found != firstOlder.end()) {
                    // Not passed to take(), so the older level keeps its own match or stays
                    // deleted, and several newer levels may copy the same older one.
                    m_matched.newer[now] = {Kind::Copied, found->second, false};
                    m_newerTaken[now] = true;
                }
    }

    void takeMovedAndChanged()
    {
        std::vector<std::size_t> oldLevels;
        std::vector<std::size_t> oldHeaders;
        for (std::size_t old = 0; old < m_older.size(); ++old)
            if (m_matched.oldDeleted[old])
                (m_older[old].header() ? oldHeaders : oldLevels).push_back(old);
        std::size_t newLevels = 0;
        std::size_t headerAt = 0;
        for (std::size_t now = 0; now < m_newer.size(); ++now) {
            if (m_newerTaken[now])
                continue;
            if (m_newer[now].header()) {
                // Headers left over pair up in the order they stand, as Moved; any extra newer
                // header stays unpaired and any extra older one stays deleted.
                if (headerAt < oldHeaders.size())
                    take(oldHeaders[headerAt++], now, Kind::Moved, false);
            } else {
                ++newLevels;
            }
        }
        // Likeness is skipped when the comparisons would pass mostComparisons (2^18): for example,
        // 600 older by 500 newer levels is 300000.
        if (oldLevels.empty() || oldLevels.size() * newLevels > mostComparisons)
            return;
        const Background background(m_older);
        // Greedy: each newer level, in order, takes the older level with the most alike cells. A
        // tie keeps the earliest, and the older level chosen is removed, so none is taken twice.
        for (std::size_t now = 0; now < m_newer.size() && !oldLevels.empty(); ++now) {
            if (m_newerTaken[now] || m_newer[now].header())
                continue;
            int bestAlike = 0;
            std::optional<std::size_t> best;
            for (std::size_t at = 0; at < oldLevels.size(); ++at)
                if (int alike = 0; background.oneLevel(*m_older[oldLevels[at]].tiles, *m_newer[now].tiles, alike)
                                   && alike > bestAlike) {
                    bestAlike = alike;
                    best = at;
                }
            if (best) {
                take(oldLevels[*best], now, Kind::Changed, false);
                oldLevels.erase(oldLevels.begin() + static_cast<std::ptrdiff_t>(*best));
            }
        }
    }

    const std::vector<Item> &m_older;
    const std::vector<Item> &m_newer;
    std::vector<int> m_olderIds;
    std::vector<int> m_newerIds;
    Matched m_matched;
    std::vector<bool> m_newerTaken;
};

bool stayed(const Matched &matched, std::size_t base)
{
    // A base part stayed when it has a successor and that successor was matched in order.
    return matched.becameOf[base] && matched.newer[*matched.becameOf[base]].inOrder;
}

std::vector<Item> levelItems(const std::vector<TileGrid::Tiles> &levels)
{
    std::vector<Item> items;
    items.reserve(levels.size());
    for (const TileGrid::Tiles &tiles : levels)
        items.push_back({&tiles});
    return items;
}

} // namespace

Matched match(const std::vector<Item> &older, const std::vector<Item> &newer)
{
    return Matcher(older, newer).match({});
}

Matched match(const std::vector<Item> &older, const std::vector<Item> &newer,
              const std::vector<std::pair<std::size_t, std::size_t>> &stayed)
{
    return Matcher(older, newer).match(stayed);
}

Matched match(const std::vector<TileGrid::Tiles> &older, const std::vector<TileGrid::Tiles> &newer)
{
    return match(levelItems(older), levelItems(newer));
}

Sides matchSides(const std::vector<Item> &base, const std::vector<Item> &ours, const std::vector<Item> &theirs)
{
    // Each side is first matched against the base on its own.
    Sides both{match(base, ours), match(base, theirs)};
    // From the base parts that stayed in order on one side and exist on the other, this takes the
    // longest run that is also in order on the other side.
    const auto runFrom = [&](const Matched &stays, const Matched &other) {
        CommonRuns::Pairs held;
        for (std::size_t part = 0; part < base.size(); ++part)
            if (stayed(stays, part) && other.becameOf[part])
                held.emplace_back(part, *other.becameOf[part]);
        return CommonRuns::longestIncreasing(held);
    };
    const CommonRuns::Pairs fromOurs = runFrom(both.ours, both.theirs);
    const CommonRuns::Pairs fromTheirs = runFrom(both.theirs, both.ours);
    std::size_t shared = 0;
    for (std::size_t part = 0; part < base.size(); ++part)
        shared += stayed(both.ours, part) && stayed(both.theirs, part) ? 1 : 0;
    const CommonRuns::Pairs &longest = fromOurs.size() >= fromTheirs.size() ? fromOurs : fromTheirs;
    // If the better run is no longer than the count of parts that both sides already kept in
    // order, the separate matches stand.
    if (longest.size() <= shared)
        return both;
    CommonRuns::Pairs oursStayed;
    CommonRuns::Pairs theirsStayed;
    for (const auto &[part, at] : longest) {
        oursStayed.emplace_back(part, *both.ours.becameOf[part]);
        theirsStayed.emplace_back(part, *both.theirs.becameOf[part]);
    }
    // Otherwise both sides are matched again with that run fixed as given, so they agree on which
    // base parts stayed.
    return {match(base, ours, oursStayed), match(base, theirs, theirsStayed)};
}

} // namespace LevelMatching
