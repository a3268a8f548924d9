#include "levelset/level_matching.h"

#include <QHash>

#include <algorithm>
#include <cstdint>

namespace LevelMatching {

namespace {

// Above this many pairs of levels the middle of two versions is not
// searched for levels that stayed in order; their levels are matched by
// content and place alone.
constexpr std::size_t mostPairs = std::size_t(1) << 24;

// The pairs of the longest common run of equal levels, in order.
std::vector<std::pair<std::size_t, std::size_t>> commonRun(const std::vector<TileGrid::Tiles> &a,
                                                         const std::vector<TileGrid::Tiles> &b)
{
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::size_t front = 0;
    while (front < a.size() && front < b.size() && a[front] == b[front])
        ++front;
    std::size_t back = 0;
    while (back < a.size() - front && back < b.size() - front && a[a.size() - 1 - back] == b[b.size() - 1 - back])
        ++back;
    for (std::size_t at = 0; at < front; ++at)
        pairs.emplace_back(at, at);
    const std::size_t n = a.size() - front - back;
    const std::size_t m = b.size() - front - back;
    if (n > 0 && m > 0 && n * m <= mostPairs && n < 65535 && m < 65535) {
        // Lengths of the longest common runs of the suffixes, row by row.
        std::vector<std::uint16_t> lengths((n + 1) * (m + 1), 0);
        const auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t & { return lengths[i * (m + 1) + j]; };
        for (std::size_t i = n; i-- > 0;)
            for (std::size_t j = m; j-- > 0;)
                at(i, j) = a[front + i] == b[front + j] ? std::uint16_t(at(i + 1, j + 1) + 1)
                                                         : std::max(at(i + 1, j), at(i, j + 1));
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < n && j < m) {
            if (a[front + i] == b[front + j]) {
                pairs.emplace_back(front + i, front + j);
                ++i;
                ++j;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    for (std::size_t at = 0; at < back; ++at)
        pairs.emplace_back(a.size() - back + at, b.size() - back + at);
    return pairs;
}

// Above this many pairs of levels left over, none is compared cell by cell.
constexpr std::size_t mostComparisons = std::size_t(1) << 18;

// How much two levels are one level changed: the tiles other than Blank
// that they have alike, and the cells where either has one. Blank is left
// out, or any two sparse levels would look alike.
struct Likeness {
    int alike = 0;
    int either = 0;
    bool isOneLevel() const { return alike > 0 && 2 * alike >= either; }
};

Likeness likeness(const TileGrid::Tiles &a, const TileGrid::Tiles &b)
{
    Likeness found;
    for (int row = 0; row < TileGrid::rows; ++row)
        for (int column = 0; column < TileGrid::columns; ++column) {
            const TileKind here = a[row][column];
            const TileKind there = b[row][column];
            found.either += here != TileKind::Blank || there != TileKind::Blank ? 1 : 0;
            found.alike += here == there && here != TileKind::Blank ? 1 : 0;
        }
    return found;
}

QByteArray keyOf(const TileGrid::Tiles &tiles)
{
    return QByteArray(reinterpret_cast<const char *>(&tiles), sizeof tiles);
}

} // namespace

Matched match(const std::vector<TileGrid::Tiles> &older, const std::vector<TileGrid::Tiles> &newer)
{
    Matched matched;
    matched.newer.resize(newer.size());
    matched.oldDeleted.assign(older.size(), true);
    matched.becameOf.assign(older.size(), std::nullopt);
    std::vector<bool> newerTaken(newer.size(), false);
    const auto take = [&](std::size_t old, std::size_t now, Origin::Kind kind) {
        matched.newer[now] = {kind, old};
        matched.oldDeleted[old] = false;
        matched.becameOf[old] = now;
        newerTaken[now] = true;
    };

    const std::vector<std::pair<std::size_t, std::size_t>> run = commonRun(older, newer);
    for (const auto &[old, now] : run)
        take(old, now, Origin::Kind::Kept);

    // Unchanged elsewhere: moved from an older level left over, else a copy.
    QHash<QByteArray, std::vector<std::size_t>> leftOver;
    QHash<QByteArray, std::size_t> anyOlder;
    for (std::size_t old = older.size(); old-- > 0;) {
        anyOlder.insert(keyOf(older[old]), old);
        if (matched.oldDeleted[old])
            leftOver[keyOf(older[old])].push_back(old); // the first older one last, taken first
    }
    for (std::size_t now = 0; now < newer.size(); ++now) {
        if (newerTaken[now])
            continue;
        const QByteArray key = keyOf(newer[now]);
        if (auto found = leftOver.find(key); found != leftOver.end() && !found->empty()) {
            const std::size_t old = found->back();
            found->pop_back();
            take(old, now, Origin::Kind::Moved);
        } else if (const auto copied = anyOlder.constFind(key); copied != anyOlder.cend()) {
            matched.newer[now] = {Origin::Kind::Copied, *copied};
            newerTaken[now] = true;
        }
    }

    // In each gap between levels that stayed, those left are changed, in order.
    std::size_t oldFrom = 0;
    std::size_t newFrom = 0;
    std::vector<std::pair<std::size_t, std::size_t>> anchors = run;
    anchors.emplace_back(older.size(), newer.size());
    for (const auto &[oldTo, newTo] : anchors) {
        std::size_t old = oldFrom;
        std::size_t now = newFrom;
        while (true) {
            while (old < oldTo && !matched.oldDeleted[old])
                ++old;
            while (now < newTo && newerTaken[now])
                ++now;
            if (old >= oldTo || now >= newTo)
                break;
            take(old, now, Origin::Kind::Changed);
        }
        oldFrom = oldTo + 1;
        newFrom = newTo + 1;
    }

    // A level moved and changed: those left are paired with the older level
    // that has most tiles alike, where at least half of its tiles are.
    std::vector<std::size_t> oldLeft;
    for (std::size_t old = 0; old < older.size(); ++old)
        if (matched.oldDeleted[old])
            oldLeft.push_back(old);
    std::size_t newLeft = 0;
    for (std::size_t now = 0; now < newer.size(); ++now)
        newLeft += newerTaken[now] ? 0 : 1;
    if (oldLeft.size() * newLeft > mostComparisons)
        return matched;
    for (std::size_t now = 0; now < newer.size() && !oldLeft.empty(); ++now) {
        if (newerTaken[now])
            continue;
        int bestAlike = 0;
        std::optional<std::size_t> best;
        for (std::size_t at = 0; at < oldLeft.size(); ++at)
            if (const Likeness found = likeness(older[oldLeft[at]], newer[now]); found.isOneLevel() && found.alike > bestAlike) {
                bestAlike = found.alike;
                best = at;
            }
        if (best) {
            take(oldLeft[*best], now, Origin::Kind::Changed);
            oldLeft.erase(oldLeft.begin() + static_cast<std::ptrdiff_t>(*best));
        }
    }
    return matched;
}

} // namespace LevelMatching
