/*
 * Merges three versions of a levelset's parts (base, ours, theirs) into one, with each conflict
 * written as a note line. `merge` returns one side whole when only the other changed, or both
 * changed alike. Otherwise `Merger` matches each side's parts to the base through `LevelMatching`.
 * Anchors (base parts that stayed in order on both sides) cut each side into numbered gaps. An
 * `Entry` is made for each base part that some side kept and for each added part. Entries are
 * ordered within their gaps and then assembled: contents are merged, the notes of deleted parts
 * are carried forward, header counts are set and conflict notes are added. `merge` must call its
 * steps in the order shown, because each step fills what the next one reads.
 */
#include "levelset/levelset_merge.h"

#include "levelset/header_text.h"
#include "levelset/level_matching.h"
#include "levelset/part_merge.h"

#include <QHash>

#include <algorithm>
#include <deque>
#include <map>

namespace LevelsetMerge {

namespace {

using Part = LevelsetParts::Part;
using Kind = LevelMatching::Origin::Kind;

// Marks a part index that does not exist; it is the largest size_t, so it never equals a real
// index.
constexpr std::size_t none = std::size_t(-1);

enum class Side { Ours, Theirs };

// Headers are given a null tiles pointer for the matching. Levels point at their own tiles, which
// stay in `levelset` and must outlive the items.
std::vector<LevelMatching::Item> itemsOf(const LevelsetParts &levelset)
{
    std::vector<LevelMatching::Item> items;
    items.reserve(levelset.parts.size());
    for (const Part &part : levelset.parts)
        items.push_back({part.kind == Part::Kind::Header ? nullptr : &part.tiles});
    return items;
}

// The levels behind each part that is a header (those up to the next header).
std::vector<qint64> levelsBehindHeaders(const std::vector<Part> &parts)
{
    // For parts H L L H L the result is {2, 0, 0, 1, 0}. Levels before the first header count
    // toward no header.
    std::vector<qint64> behind(parts.size(), 0);
    std::size_t header = none;
    for (std::size_t at = 0; at < parts.size(); ++at) {
        if (parts[at].kind == Part::Kind::Header)
            header = at;
        else if (header != none)
            ++behind[header];
    }
    return behind;
}

// Every header declares the levels behind it.
bool countsAgree(const LevelsetParts &levelset)
{
    // A levelset with no header agrees trivially and gives true.
    const std::vector<qint64> behind = levelsBehindHeaders(levelset.parts);
    for (std::size_t at = 0; at < levelset.parts.size(); ++at)
        if (levelset.parts[at].kind == Part::Kind::Header && HeaderText::declared(levelset.parts[at].count) != behind[at])
            return false;
    return true;
}

qint64 mostBehindAHeader(const LevelsetParts &levelset)
{
    const std::vector<qint64> behind = levelsBehindHeaders(levelset.parts);
    // An empty levelset gives 0; so does one without headers, whose entries are all 0.
    return behind.empty() ? 0 : *std::max_element(behind.begin(), behind.end());
}

// Each part's number among the parts of its kind, from 1.
std::vector<qint64> numbersOf(const LevelsetParts &levelset)
{
    // For parts H L L H L the result is {1, 1, 2, 2, 3}. These numbers name the parts in
    // MovedTwoWays conflicts.
    std::vector<qint64> numbers;
    numbers.reserve(levelset.parts.size());
    qint64 levels = 0;
    qint64 headers = 0;
    for (const Part &part : levelset.parts)
        numbers.push_back(part.kind == Part::Kind::Level ? ++levels : ++headers);
    return numbers;
}

// Two parts written alike, to the byte.
bool sameLines(const Part &a, const Part &b)
{
    return a.text == b.text && a.notes == b.notes;
}

bool hasLineEnd(const QByteArray &bytes)
{
    // Used by `merge` to tell whether ours's bytes show any line end to carry over to theirs's.
    return bytes.contains('\n') || bytes.contains('\r');
}

// One part of the result, tied to the part it is in each version.
struct Entry {
    std::size_t base = none; // the part of each version it is, where it is one
    std::size_t ours = none;
    std::size_t theirs = none;
    Side placedBy = Side::Ours; // whose order gives its place
    bool shared = false;        // both sides hold it where it lands: ours's place is theirs too
    bool removed = false;       // deleted; only its notes may stay
    bool anchor = false;        // it stayed in order on both sides
    std::size_t gap = 0;        // the gap between anchors it lands in
    std::vector<MergeConflict> conflicts;
};

// One side as the merge sees it.
struct SideView {
    // `gapOf` is filled by findGaps; `entryOf` is filled by `add` and by the pairing in takeAdded.
    const LevelsetParts &parts;
    LevelMatching::Matched matched;
    std::vector<qint64> numbers;
    std::vector<std::size_t> gapOf;
    std::vector<std::size_t> entryOf;

    SideView(const LevelsetParts &levelset, LevelMatching::Matched sideMatched)
        : parts(levelset)
        , matched(std::move(sideMatched))
        , numbers(numbersOf(levelset))
        , gapOf(levelset.parts.size(), 0)
        , entryOf(levelset.parts.size(), none)
    {
    }

    // The base part that a part of this side is, or none: added or copied.
    std::size_t baseOf(std::size_t at) const
    {
        // Added and copied parts have no base part; any other origin names the base part it came
        // from in `old`.
        const LevelMatching::Origin &origin = matched.newer[at];
        return origin.kind == Kind::Added || origin.kind == Kind::Copied ? none : origin.old;
    }
    // Where this side put base part `base`, or none when this side deleted it.
    std::size_t partOf(std::size_t base) const { return matched.becameOf[base].value_or(none); }
    bool inOrder(std::size_t base) const
    {
        const std::size_t at = partOf(base);
        return at != none && matched.newer[at].inOrder;
    }
};

class Merger {
public:
    // Matches both sides against the base once, then hands the matching to the constructor below.
    Merger(const LevelsetParts &base, const LevelsetParts &ours, const LevelsetParts &theirs)
        : Merger(base, ours, theirs, LevelMatching::matchSides(itemsOf(base), itemsOf(ours), itemsOf(theirs)))
    {
    }

    Merger(const LevelsetParts &base, const LevelsetParts &ours, const LevelsetParts &theirs, LevelMatching::Sides matched)
        : m_base(base)
        , m_baseNumbers(numbersOf(base))
        , m_ours(ours, std::move(matched.ours))
        , m_theirs(theirs, std::move(matched.theirs))
        , m_lineEnd(ours.lineEnd)
        , m_countsFromLevels(countsAgree(ours) && countsAgree(theirs))
    {
    }

    // Each step reads what the step before it filled: gapOf, then the entries and entryOf, then
    // m_order.
    Merged merge(MergeConflict::Sides sides)
    {
        m_sides = sides;
        findGaps();
        takeBaseParts();
        takeAdded();
        order();
        return assemble();
    }

private:
    // The anchors, the base parts that stayed in order on both sides, keep
    // their order on all three: each side's parts fall into the gaps
    // between them alike.
    void findGaps()
    {
        // A base part is an anchor only when both sides kept it in order.
        m_anchor.assign(m_base.parts.size(), false);
        for (std::size_t base = 0; base < m_base.parts.size(); ++base)
            m_anchor[base] = m_ours.inOrder(base) && m_theirs.inOrder(base);
        for (SideView *side : {&m_ours, &m_theirs}) {
            std::size_t gap = 0;
            for (std::size_t at = 0; at < side->parts.parts.size(); ++at) {
                side->gapOf[at] = gap;
                // The gap is set before the count rises, so an anchor shares the gap of the parts
                // before it. Ours A X B Y with anchors A and B gives gaps 0, 1, 1, 2.
                if (const std::size_t base = side->baseOf(at); base != none && m_anchor[base])
                    ++gap;
            }
        }
    }

    std::size_t add(Entry entry)
    {
        if (entry.ours != none)
            m_ours.entryOf[entry.ours] = m_entries.size();
        if (entry.theirs != none)
            m_theirs.entryOf[entry.theirs] = m_entries.size();
        m_entries.push_back(std::move(entry));
        return m_entries.size() - 1;
    }

    // What each side did to each base part, and so where it lands.
    void takeBaseParts()
    {
        for (std::size_t base = 0; base < m_base.parts.size(); ++base) {
            Entry entry;
            entry.base = base;
            entry.ours = m_ours.partOf(base);
            entry.theirs = m_theirs.partOf(base);
            const Part &was = m_base.parts[base];
            if (m_anchor[base]) {
                entry.anchor = true;
                // Anchors keep the same order and gap on both sides, so ours's gap holds for
                // theirs too.
                entry.gap = m_ours.gapOf[entry.ours];
                m_anchors.push_back(add(std::move(entry)));
                continue;
            }
            if (entry.ours != none && entry.theirs != none) {
                const std::size_t oursGap = m_ours.gapOf[entry.ours];
                const std::size_t theirsGap = m_theirs.gapOf[entry.theirs];
                // When ours left the part in order, theirs moved it, so theirs's order places it.
                // The reverse applies in the next branch. When both moved it, ours places it; it
                // is shared only if both landed in one gap, and otherwise it is a MovedTwoWays
                // conflict naming the part's number in each version.
                if (m_ours.inOrder(base)) {
                    entry.placedBy = Side::Theirs;
                    entry.gap = theirsGap;
                } else if (m_theirs.inOrder(base)) {
                    entry.gap = oursGap;
                } else {
                    entry.gap = oursGap;
                    entry.shared = oursGap == theirsGap;
                    if (!entry.shared)
                        entry.conflicts.push_back({MergeConflict::Kind::MovedTwoWays, {}, 0, 0, 0,
                                                   QString::number(m_ours.numbers[entry.ours]),
                                                   QString::number(m_theirs.numbers[entry.theirs]),
                                                   QString::number(m_baseNumbers[base])});
                }
            } else if (entry.ours != none) {
                entry.gap = m_ours.gapOf[entry.ours];
                // A part kept by ours alone is kept with a DeletedByTheirs conflict when ours
                // changed it. Otherwise theirs's deletion wins: the entry stays only so that
                // `assemble` can carry its notes.
                if (PartMerge::changed(was, m_ours.parts.parts[entry.ours], m_countsFromLevels))
                    entry.conflicts.push_back({MergeConflict::Kind::DeletedByTheirs, {}, 0, 0, 0, {}, {}, {}});
                else
                    entry.removed = true;
            } else if (entry.theirs != none) {
                entry.placedBy = Side::Theirs;
                // The same rule as above applies with the sides swapped.
                entry.gap = m_theirs.gapOf[entry.theirs];
                if (PartMerge::changed(was, m_theirs.parts.parts[entry.theirs], m_countsFromLevels))
                    entry.conflicts.push_back({MergeConflict::Kind::DeletedByOurs, {}, 0, 0, 0, {}, {}, {}});
                else
                    entry.removed = true;
            } else {
                continue; // deleted on both sides
            }
            add(std::move(entry));
        }
    }

    // What each side added; what both added alike in one gap is one part.
    void takeAdded()
    {
        QHash<QByteArray, int> contents;
        const auto contentOf = [&](const Part &part) {
            // Every header gets key 0, so any two headers added in one gap match. Levels are keyed
            // by the raw bytes of their tiles and numbered from 1 in the order first seen.
            if (part.kind == Part::Kind::Header)
                return 0;
            const QByteArray key(reinterpret_cast<const char *>(&part.tiles), sizeof part.tiles);
            const auto found = contents.constFind(key);
            return found != contents.cend() ? *found : *contents.insert(key, int(contents.size()) + 1);
        };
        // Keyed by (gap, content), each key holding ours's entries in ours's order. Theirs's k-th
        // alike addition in a gap pairs with ours's k-th; any of theirs past ours's count stays a
        // separate entry.
        std::map<std::pair<std::size_t, int>, std::deque<std::size_t>> addedByOurs;
        for (std::size_t at = 0; at < m_ours.parts.parts.size(); ++at)
            if (m_ours.baseOf(at) == none) {
                Entry entry;
                entry.ours = at;
                entry.gap = m_ours.gapOf[at];
                addedByOurs[{entry.gap, contentOf(m_ours.parts.parts[at])}].push_back(add(std::move(entry)));
            }
        for (std::size_t at = 0; at < m_theirs.parts.parts.size(); ++at) {
            if (m_theirs.baseOf(at) != none)
                continue;
            const std::size_t gap = m_theirs.gapOf[at];
            if (auto alike = addedByOurs.find({gap, contentOf(m_theirs.parts.parts[at])});
                alike != addedByOurs.end() && !alike->second.empty()) {
                Entry &entry = m_entries[alike->second.front()];
                alike->second.pop_front();
                entry.theirs = at;
                entry.shared = true;
                // `add` is not called for the pair, so theirs's entryOf is set here from the
                // entry's place in the list.
                m_theirs.entryOf[at] = std::size_t(&entry - m_entries.data());
                continue;
            }
            Entry entry;
            entry.theirs = at;
            entry.placedBy = Side::Theirs;
            entry.gap = gap;
            add(std::move(entry));
        }
    }

    bool oursOnly(std::size_t entry) const
    {
        return m_entries[entry].placedBy == Side::Ours && !m_entries[entry].shared;
    }

    // The entry of a side's part where that side's order places it between
    // anchors, else none.
    std::size_t placedBy(Side side, std::size_t at) const
    {
        const std::size_t id = (side == Side::Ours ? m_ours : m_theirs).entryOf[at];
        // Anchors are placed by `order` between the gaps, never by either side. An entry placed by
        // the other side is skipped unless both sides hold it there.
        if (id == none || m_entries[id].anchor || (m_entries[id].placedBy != side && !m_entries[id].shared))
            return none;
        return id;
    }

    // Within each gap: ours's parts in ours's order; each of theirs's behind
    // the part before it there that both hold, and behind what ours put there.
    void order()
    {
        // Each gap's skeleton holds the entries ours places, in ours's order; placeInGap records
        // each one's place.
        std::vector<std::vector<std::size_t>> skeleton(m_anchors.size() + 1);
        std::vector<std::size_t> placeInGap(m_entries.size(), 0);
        for (std::size_t at = 0; at < m_ours.parts.parts.size(); ++at) {
            const std::size_t id = placedBy(Side::Ours, at);
            if (id == none)
                continue;
            placeInGap[id] = skeleton[m_entries[id].gap].size();
            skeleton[m_entries[id].gap].push_back(id);
        }
        struct Inserted {
            std::size_t gap;
            std::size_t before; // the place in the gap's skeleton it goes before
            std::size_t entry;
        };
        std::vector<Inserted> inserted;
        std::size_t gap = none;
        std::size_t after = none; // the skeleton's place of the part before, or none at the gap's start
        std::optional<std::size_t> before;
        for (std::size_t at = 0; at < m_theirs.parts.parts.size(); ++at) {
            const std::size_t id = placedBy(Side::Theirs, at);
            if (id == none)
                continue;
            const Entry &entry = m_entries[id];
            if (entry.gap != gap) {
                gap = entry.gap;
                after = none;
                before.reset();
            }
            if (entry.shared) {
                // A shared entry fixes where theirs's following unshared entries go: after it.
                after = placeInGap[id];
                before.reset();
                continue;
            }
            if (!before) {
                // The first unshared entry after a shared one skips past ours's own parts there,
                // so ours's additions come first. Entries that follow share that `before`. With
                // skeleton S o1 o2 T and theirs S t1 t2 T, the result is S o1 o2 t1 t2 T.
                std::size_t place = after == none ? 0 : after + 1;
                while (place < skeleton[gap].size() && oursOnly(skeleton[gap][place]))
                    ++place;
                before = place;
            }
            inserted.push_back({gap, *before, id});
        }
        // The sort is stable, so entries with the same gap and place keep theirs's order.
        std::stable_sort(inserted.begin(), inserted.end(), [](const Inserted &a, const Inserted &b) {
            return std::pair(a.gap, a.before) < std::pair(b.gap, b.before);
        });
        auto next = inserted.begin();
        for (std::size_t each = 0; each < skeleton.size(); ++each) {
            // `place` runs one past the skeleton's end so that insertions at a gap's end are
            // placed. The last gap has no anchor after it.
            for (std::size_t place = 0; place <= skeleton[each].size(); ++place) {
                for (; next != inserted.end() && next->gap == each && next->before == place; ++next)
                    m_order.push_back(next->entry);
                if (place < skeleton[each].size())
                    m_order.push_back(skeleton[each][place]);
            }
            if (each < m_anchors.size())
                m_order.push_back(m_anchors[each]);
        }
    }

    Part theirsPart(std::size_t at) const
    {
        // Theirs's bytes are turned into the line ends of the result, which are ours's.
        return PartMerge::inLineEnds(m_theirs.parts.parts[at], m_theirs.parts.lineEnd, m_lineEnd);
    }

    // The content of an entry that stays.
    PartMerge::Merged contentOf(const Entry &entry) const
    {
        const Part *base = entry.base == none ? nullptr : &m_base.parts[entry.base];
        if (entry.ours != none && entry.theirs != none) {
            const Part &ours = m_ours.parts.parts[entry.ours];
            // When theirs left the part exactly as in the base, ours's version is taken as it is,
            // without merging.
            if (base && sameLines(*base, m_theirs.parts.parts[entry.theirs]))
                return {ours, {}};
            const Part theirs = theirsPart(entry.theirs);
            return ours.kind == Part::Kind::Header ? PartMerge::header(base, ours, theirs, m_lineEnd, m_countsFromLevels)
                                                   : PartMerge::level(base, ours, theirs, m_lineEnd);
        }
        // A part held by one side only is taken whole from that side.
        return {entry.ours != none ? m_ours.parts.parts[entry.ours] : theirsPart(entry.theirs), {}};
    }

    // The notes of a deleted part that the side keeping it added.
    QByteArray notesLeft(const Entry &entry) const
    {
        // Only the lines the keeping side added to the base part's notes are carried forward.
        const QByteArray &was = m_base.parts[entry.base].notes;
        return PartMerge::linesAdded(was, entry.ours != none ? m_ours.parts.parts[entry.ours].notes
                                                            : theirsPart(entry.theirs).notes);
    }

    Merged assemble()
    {
        Merged merged;
        LevelsetParts &result = merged.result;
        result.lineEnd = m_lineEnd;
        // Its parts are the versions' own until changed: their bytes stay with it.
        result.sources = m_base.sources + m_ours.parts.sources + m_theirs.parts.sources;
        std::vector<std::vector<MergeConflict>> conflicts;
        QByteArray carried; // the notes of a part deleted, kept for the part behind it
        for (const std::size_t id : m_order) {
            Entry &entry = m_entries[id];
            if (entry.removed) {
                carried += notesLeft(entry);
                continue;
            }
            PartMerge::Merged content = contentOf(entry);
            // The notes of deleted parts go before the next kept part's notes. Any left after the
            // last part go before the tail.
            content.part.notes = carried + content.part.notes;
            carried.clear();
            result.parts.push_back(std::move(content.part));
            conflicts.push_back(std::move(entry.conflicts));
            conflicts.back().insert(conflicts.back().end(), content.conflicts.begin(), content.conflicts.end());
        }
        // `conflicts` runs in step with `result.parts`, which setCounts relies on when it indexes
        // by part.
        setCounts(result, conflicts);
        const PartMerge::Notes tail = PartMerge::notes(m_base.tail, m_ours.parts.tail, m_theirs.parts.tail, m_lineEnd);
        result.tail = carried + tail.lines;
        qint64 levels = 0;
        qint64 headers = 0;
        for (std::size_t at = 0; at < result.parts.size(); ++at) {
            Part &part = result.parts[at];
            const bool level = part.kind == Part::Kind::Level;
            // Each conflict is numbered among the merged result's parts of its kind, not among the
            // versions' parts.
            const qint64 number = level ? ++levels : ++headers;
            for (MergeConflict &conflict : conflicts[at]) {
                conflict.sides = m_sides;
                conflict.where = level ? MergeConflict::Where::Level : MergeConflict::Where::Header;
                conflict.number = number;
                // A line end is added first if the notes lack one, so the conflict note starts on
                // a line of its own.
                if (!part.notes.isEmpty() && !part.notes.endsWith('\n') && !part.notes.endsWith('\r'))
                    part.notes += m_lineEnd;
                part.notes += MergeConflict::notePrefix + conflict.note().toUtf8() + m_lineEnd;
                merged.conflicts.push_back(conflict);
            }
        }
        if (tail.twoWays) {
            MergeConflict conflict{MergeConflict::Kind::NotesTwoWays, MergeConflict::Where::End, 0, 0, 0, {}, {}, {}, m_sides};
            // The tail's conflict note goes before the tail's own lines.
            result.tail = MergeConflict::notePrefix + conflict.note().toUtf8() + m_lineEnd + result.tail;
            merged.conflicts.push_back(conflict);
        }
        return merged;
    }

    // Counts made from the levels where both sides made them so; a header
    // with more levels behind it than a count can say, where neither side
    // had one, is a conflict.
    void setCounts(LevelsetParts &result, std::vector<std::vector<MergeConflict>> &conflicts) const
    {
        const std::vector<qint64> behind = levelsBehindHeaders(result.parts);
        // Too many levels counts as a conflict only when neither side already had a header with
        // more than mostLevels behind it.
        const bool tooManyIsNew = std::max(mostBehindAHeader(m_ours.parts), mostBehindAHeader(m_theirs.parts))
                                  <= HeaderText::mostLevels;
        for (std::size_t at = 0; at < result.parts.size(); ++at) {
            if (result.parts[at].kind != Part::Kind::Header)
                continue;
            // Only when both sides kept true counts is a header whose count differs from its
            // levels given the number it has.
            if (m_countsFromLevels && HeaderText::declared(result.parts[at].count) != behind[at])
                result.setCount(at, behind[at]);
            if (tooManyIsNew && behind[at] > HeaderText::mostLevels)
                conflicts[at].push_back({MergeConflict::Kind::TooManyLevels, {}, 0, 0, 0, QString::number(behind[at]), {}, {}});
        }
    }

    const LevelsetParts &m_base;
    const std::vector<qint64> m_baseNumbers;
    SideView m_ours;
    SideView m_theirs;
    const QByteArray m_lineEnd;
    const bool m_countsFromLevels;
    std::vector<bool> m_anchor;
    std::vector<Entry> m_entries;
    std::vector<std::size_t> m_anchors; // their entries, in order
    std::vector<std::size_t> m_order;
    MergeConflict::Sides m_sides = MergeConflict::Sides::Merge;
};

} // namespace

// When theirs matches ours or the base, ours's file is the answer.
Merged merge(const LevelsetParts &base, const LevelsetParts &ours, const LevelsetParts &theirs, MergeConflict::Sides sides)
{
    // What one side alone changed, or both alike, is that side's file.
    if (theirs.sameParts(ours) || theirs.sameParts(base))
        return {ours, {}};
    if (ours.sameParts(base)) {
        const QByteArray oursBytes = ours.bytes();
        const QByteArray theirsBytes = theirs.bytes();
        // When only theirs changed, its bytes are taken, with line ends rewritten to ours's when
        // ours shows any line end, and then read again. For example, theirs's CR LF becomes LF
        // through withLf and then ours's line end.
        const QByteArray taken = hasLineEnd(oursBytes) ? QByteArray(LevelsetParts::withLf(theirsBytes)).replace('\n', ours.lineEnd)
                                                       : theirsBytes;
        return {LevelsetParts::read(taken), {}};
    }
    return Merger(base, ours, theirs).merge(sides);
}

} // namespace LevelsetMerge
