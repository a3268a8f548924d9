#include "levelset/common_runs.h"

#include <algorithm>

namespace CommonRuns {

namespace {

// A thing held this often or more in a gap never cuts it: such a thing
// says little about where the two sequences meet.
constexpr int rarestUseful = 64;
// Places looked at, per place of the two sequences, before the search
// stops cutting gaps: reached only by sequences made to defeat it, whose
// places left over are then matched by content alone.
constexpr std::size_t lookingPerPlace = 32;

struct Region {
    std::size_t a0, a1, b0, b1;
};

} // namespace

// By patience sorting.
Pairs longestIncreasing(const Pairs &pairs)
{
    std::vector<std::size_t> tops;       // the pair on top of each pile
    std::vector<std::size_t> before(pairs.size()); // the top of the pile to the left when it was laid
    for (std::size_t at = 0; at < pairs.size(); ++at) {
        const auto pile = std::lower_bound(tops.begin(), tops.end(), pairs[at].second,
                                           [&](std::size_t top, std::size_t second) { return pairs[top].second < second; });
        before[at] = pile == tops.begin() ? pairs.size() : *(pile - 1);
        if (pile == tops.end())
            tops.push_back(at);
        else
            *pile = at;
    }
    Pairs run;
    for (std::size_t at = tops.empty() ? pairs.size() : tops.back(); at < pairs.size(); at = before[at])
        run.push_back(pairs[at]);
    std::reverse(run.begin(), run.end());
    return run;
}

namespace {

class Search {
public:
    Search(const std::vector<int> &a, const std::vector<int> &b)
        : m_a(a)
        , m_b(b)
    {
        int most = -1;
        for (const int id : a)
            most = std::max(most, id);
        for (const int id : b)
            most = std::max(most, id);
        m_countA.assign(static_cast<std::size_t>(most + 1), 0);
        m_countB.assign(static_cast<std::size_t>(most + 1), 0);
        m_placeB.assign(static_cast<std::size_t>(most + 1), 0);
        m_budget = lookingPerPlace * (a.size() + b.size()) + (std::size_t(1) << 20);
    }

    Pairs run(const Pairs &given)
    {
        std::vector<Region> todo;
        std::size_t a = 0;
        std::size_t b = 0;
        for (const auto &[ai, bi] : given) {
            todo.push_back({a, ai, b, bi});
            m_pairs.emplace_back(ai, bi);
            a = ai + 1;
            b = bi + 1;
        }
        todo.push_back({a, m_a.size(), b, m_b.size()});
        while (!todo.empty()) {
            Region region = todo.back();
            todo.pop_back();
            takeEnds(region);
            const std::size_t size = region.a1 - region.a0 + region.b1 - region.b0;
            if (region.a0 == region.a1 || region.b0 == region.b1 || size > m_budget)
                continue;
            m_budget -= size;
            const Pairs cuts = cutsOf(region);
            // The gaps between the cuts are searched in turn.
            std::size_t a = region.a0;
            std::size_t b = region.b0;
            for (const auto &[ai, bi] : cuts) {
                todo.push_back({a, ai, b, bi});
                m_pairs.emplace_back(ai, bi);
                a = ai + 1;
                b = bi + 1;
            }
            if (!cuts.empty())
                todo.push_back({a, region.a1, b, region.b1});
        }
        std::sort(m_pairs.begin(), m_pairs.end());
        return m_pairs;
    }

private:
    void takeEnds(Region &region)
    {
        while (region.a0 < region.a1 && region.b0 < region.b1 && m_a[region.a0] == m_b[region.b0])
            m_pairs.emplace_back(region.a0++, region.b0++);
        while (region.a0 < region.a1 && region.b0 < region.b1 && m_a[region.a1 - 1] == m_b[region.b1 - 1])
            m_pairs.emplace_back(--region.a1, --region.b1);
    }

    // The places that cut a region: the things both hold once, in the
    // longest order both keep; else a run around the rarest thing shared.
    Pairs cutsOf(const Region &region)
    {
        for (std::size_t i = region.a0; i < region.a1; ++i)
            ++m_countA[id(m_a[i])];
        for (std::size_t j = region.b1; j-- > region.b0;) {
            ++m_countB[id(m_b[j])];
            m_placeB[id(m_b[j])] = j; // ends as the first place
        }
        Pairs once;
        for (std::size_t i = region.a0; i < region.a1; ++i)
            if (m_countA[id(m_a[i])] == 1 && m_countB[id(m_a[i])] == 1)
                once.emplace_back(i, m_placeB[id(m_a[i])]);
        Pairs cuts = longestIncreasing(once);
        if (cuts.empty())
            cuts = runAroundRarest(region);
        for (std::size_t i = region.a0; i < region.a1; ++i)
            m_countA[id(m_a[i])] = 0;
        for (std::size_t j = region.b0; j < region.b1; ++j)
            m_countB[id(m_b[j])] = 0;
        return cuts;
    }

    Pairs runAroundRarest(const Region &region) const
    {
        std::size_t rarest = region.a1;
        for (std::size_t i = region.a0; i < region.a1; ++i) {
            const std::size_t thing = id(m_a[i]);
            if (m_countB[thing] > 0 && m_countA[thing] < rarestUseful
                && (rarest == region.a1 || m_countA[thing] < m_countA[id(m_a[rarest])]))
                rarest = i;
        }
        if (rarest == region.a1)
            return {};
        std::size_t i = rarest;
        std::size_t j = m_placeB[id(m_a[rarest])];
        while (i > region.a0 && j > region.b0 && m_a[i - 1] == m_b[j - 1]) {
            --i;
            --j;
        }
        Pairs run;
        for (; i < region.a1 && j < region.b1 && m_a[i] == m_b[j]; ++i, ++j)
            run.emplace_back(i, j);
        return run;
    }

    static std::size_t id(int value) { return static_cast<std::size_t>(value); }

    const std::vector<int> &m_a;
    const std::vector<int> &m_b;
    std::vector<int> m_countA;
    std::vector<int> m_countB;
    std::vector<std::size_t> m_placeB;
    Pairs m_pairs;
    std::size_t m_budget = 0;
};

} // namespace

Pairs of(const std::vector<int> &a, const std::vector<int> &b, const Pairs &given)
{
    return Search(a, b).run(given);
}

} // namespace CommonRuns
