// The commands of a rewrite on the headers: each declares its levels, or
// all levels become one levelset.
#include "levelset/levelset_rewrite.h"

#include "levelset/header_text.h"

#include <QUndoStack>

#include <algorithm>
#include <tuple>

// Records one undoable step that copies `after` over the headers on redo and `before` on undo.
// Both are copied element by element from the start of m_headers, so neither may be longer than
// it. The lambdas hold their own copies of both vectors.
void LevelsetRewrite::recordHeaders(const QString &text, const std::vector<Header> &before, const std::vector<Header> &after)
{
    const auto put = [this](const std::vector<Header> &headers) {
        std::copy(headers.begin(), headers.end(), m_headers.begin());
    };
    record(text, [put, after] { put(after); }, [put, before] { put(before); });
}

// Gives each kept header the number of levels that follow it, up to the next kept header, and
// recomputes the headers' notes without the settled conflicts. Headers and notes change in one
// undo step. If any levelset has too many levels, or notesWithout gives nothing, nothing is
// recorded.
bool LevelsetRewrite::setCounts(const QList<QByteArray> &settledNotes)
{
    m_error.clear();
    std::vector<Header> after = m_headers;
    Header *current = nullptr;
    qint64 count = 0;
    // Levels before the first header are a levelset of their own, numbered first.
    int levelset = levelsets()
        - static_cast<int>(std::count_if(m_headers.begin(), m_headers.end(), [](const Header &header) { return !header.dropped; }));
    // This starts below the first kept header's number, so that the ++ in settle gives it the
    // right one. For example, with 3 levelsets and 2 kept headers it starts at 1, and the first
    // header settles as levelset 2.
    std::optional<QString> tooMany;
    // Does nothing before the first kept header, so levels ahead of it are counted but never
    // written to a header. Only the first levelset with too many levels is reported.
    const auto settle = [&current, &count, &levelset, &tooMany] {
        if (!current)
            return;
        ++levelset;
        if (const std::optional<QString> problem = HeaderText::tooManyLevels(count); problem && !tooMany)
            tooMany = QStringLiteral("Levelset %1 holds %2 levels, and no count was set. %3").arg(levelset).arg(count).arg(*problem);
        // With countNeedsBlank set, a count of 12 is written as " 12"; without it, as "12".
        current->count = (current->countNeedsBlank ? QByteArrayLiteral(" ") : QByteArray()) + QByteArray::number(count);
        current->countSet = true;
    };
    for (const Item &item : m_items) {
        // An item of a dropped header matches neither branch. The levels after it go on counting
        // toward the kept header before it.
        if (item.header >= 0 && !after[static_cast<std::size_t>(item.header)].dropped) {
            settle();
            current = &after[static_cast<std::size_t>(item.header)];
            count = 0;
        } else if (item.header < 0) {
            ++count;
        }
    }
    // Settles the last kept header, which no later header settles.
    settle();
    if (tooMany)
        return fail(*tooMany);
    // The headers' notes without those of the conflicts settled: (item, notes before, notes after).
    std::vector<std::tuple<std::size_t, int, int>> notes;
    for (std::size_t at = 0; at < m_items.size(); ++at) {
        if (m_items[at].header < 0)
            continue;
        // Fails without recording anything, leaving headers and notes as they were.
        const std::optional<int> kept = notesWithout(m_items[at], settledNotes);
        if (!kept)
            return false;
        // Keeps only the items whose notes changed, as (index, notes before, notes after).
        if (*kept != m_items[at].notes)
            notes.emplace_back(at, m_items[at].notes, *kept);
    }
    // Puts both the headers and the changed notes, taking each item's after-value when done and
    // its before-value when undone.
    const auto put = [this](const std::vector<Header> &headers, const std::vector<std::tuple<std::size_t, int, int>> &changed,
                            bool done) {
        std::copy(headers.begin(), headers.end(), m_headers.begin());
        for (const auto &[at, before, after] : changed)
            m_items[at].notes = done ? after : before;
    };
    record(QStringLiteral("Set the Count"), [put, after, notes] { put(after, notes, true); },
           [put, before = m_headers, notes] { put(before, notes, false); });
    return true;
}

// Keeps the first header that is not dropped, in item order, and drops every later one, so all
// levels fall under a single levelset. A step is recorded even when nothing changes, as with a
// single header.
bool LevelsetRewrite::join()
{
    m_error.clear();
    std::vector<Header> after = m_headers;
    bool first = true;
    for (const Item &item : m_items) {
        if (item.header < 0)
            continue;
        Header &header = after[static_cast<std::size_t>(item.header)];
        if (header.dropped)
            continue;
        if (!first)
            header.dropped = true;
        first = false;
    }
    recordHeaders(QStringLiteral("Join Levelsets"), m_headers, after);
    return true;
}
