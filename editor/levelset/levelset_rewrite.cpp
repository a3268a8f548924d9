/*
 * Takes a levelset file apart into an ordered list of items (headers and level records, each with
 * the note bytes before it) held as byte offsets into the file that was read, and writes it back
 * with the commands applied. open() reads the file once through ItemVisitor and keeps it open:
 * level() and write() later take unchanged bytes straight from it, so every offset refers to the
 * file as it was read. Each command is a pair of closures pushed as a RewriteStep onto the undo
 * stack, and pushing runs it. New tiles and rewritten notes are only appended to side vectors that
 * items point to by index, so undoing a step just resets indices. After any change to the item
 * order, indexRecords() rebuilds the map from level numbers to item positions.
 */
#include "levelset/levelset_rewrite.h"

#include "levelset/levelset_conflicts.h"

#include "levelset/header_text.h"
#include "levelset/levelset_lines.h"
#include "levelset/rewrite_output.h"
#include "levelset/record_text.h"
#include "printed_name.h"
#include "regular_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QUndoStack>

#include <algorithm>
#include <fcntl.h>

namespace {

// Collects what the reading tells: the headers and records in order.
class ItemVisitor : public LevelsetReader::CancellableVisitor {
public:
    ItemVisitor(const ReadProgress &progress, qint64 size)
        : CancellableVisitor(progress, size)
    {
    }

    // A header's entry in `order` is its place from 1, made negative, so one vector keeps headers
    // and records interleaved in file order; the first header gives -1.
    bool header(const LevelsetReader::Header &header) override
    {
        headers.push_back(header);
        order.push_back(-static_cast<qint64>(headers.size()));
        return true;
    }

    // Only the record's byte range and first line are kept, not its tiles: level() reads the tiles
    // back from the file at these offsets when they are asked for.
    bool record(const LevelsetReader::Record &record) override
    {
        records.push_back({record.offset, record.end, record.line});
        order.push_back(static_cast<qint64>(records.size()));
        return true;
    }

    struct RecordPlace {
        qint64 offset;
        qint64 end;
        qint64 line;
    };
    std::vector<LevelsetReader::Header> headers;
    std::vector<RecordPlace> records;
    std::vector<qint64> order; // -n: header n, n: record n, both from 1
};

// A record's lines with new tiles: each of its 16 lines is written anew
// with its own line end; lines within it that are no record lines stay.
QByteArray rewrittenRecord(const QByteArray &original, const TileGrid::Tiles &tiles)
{
    // The buffer reads a copy, leaving `original` for slicing out line ends; the offsets that
    // LevelsetLines reports here count from the record's first byte, which the mid() below relies
    // on.
    QByteArray text = original;
    QBuffer device(&text);
    device.open(QIODevice::ReadOnly);
    LevelsetLines lines(device);
    LevelsetLines::Line line;
    QByteArray rewritten;
    int position = 0;
    while (lines.next(line) == LevelsetLines::Status::Line) {
        // The line end is whatever bytes lie between the end of the line's text and the start of
        // the next line, so each line keeps its own CR LF, LF or CR; text at 0..12 with an end at
        // 14 gives the bytes at 12 and 13.
        const QByteArray lineEnd = original.mid(line.offset + static_cast<qint64>(line.text.size()),
                                                line.end - line.offset - static_cast<qint64>(line.text.size()));
        const QByteArray body(line.text.data(), static_cast<qsizetype>(line.text.size()));
        // A .db directive in any letter case marks a record line. Only the first
        // LevelRecord::lineCount of these are replaced, in order, by the new tiles' lines, so a
        // comment or blank line inside the record passes through as it stood.
        const bool recordLine = body.trimmed().startsWith(".db") || body.trimmed().startsWith(".DB")
            || body.trimmed().startsWith(".Db") || body.trimmed().startsWith(".dB");
        if (recordLine && position < LevelRecord::lineCount)
            rewritten += RecordText::line(tiles, position++) + lineEnd;
        else
            rewritten += body + lineEnd;
    }
    return rewritten;
}

// The lines right after a header's count line that are its own: blank
// lines and the start-of-data comment that File > New writes.
qint64 headerTailEnd(QFile &file, qint64 from, qint64 to)
{
    // An empty range or a failed seek gives back `from`, and the header then owns no extra lines.
    if (from >= to || !file.seek(from))
        return from;
    // At most 4096 bytes are looked at, so a longer tail stops at the last whole line within them.
    QByteArray bytes = file.read(std::min<qint64>(to - from, 4096));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    // With `from` as the base, line.end is a file offset, and the caller stores it as the header's
    // end.
    LevelsetLines lines(device, from);
    LevelsetLines::Line line;
    qint64 end = from;
    // A line without a line end is never taken.
    while (lines.next(line) == LevelsetLines::Status::Line && line.ended) {
        const QByteArray body = QByteArray(line.text.data(), static_cast<qsizetype>(line.text.size())).trimmed();
        // Stops at the first line that is neither blank nor exactly the start-of-data comment.
        // Take a count line ending at 100, a blank line to 102, the comment to 130, then a
        // hand-written note: the result is 130, and the note stays with the next item.
        if (!body.isEmpty() && std::string_view(body.constData(), static_cast<std::size_t>(body.size())) != HeaderText::startOfLevelData)
            break;
        end = line.end;
    }
    return end;
}

// The line end that write() adds where a line lacks one: the end of the file's first line, judged
// from the file's first 64 KiB.
QByteArray firstLineEnd(QFile &file)
{
    if (!file.seek(0))
        return QByteArrayLiteral("\r\n");
    const QByteArray start = file.read(1 << 16);
    const qsizetype at = start.indexOf('\n');
    const qsizetype carriageReturn = start.indexOf('\r');
    // A CR that comes before any LF decides: followed by an LF it means CR LF, alone it means CR.
    // In "ab\r\ncd" the CR is at 2 and the LF at 3, giving CR LF. With neither byte present, or
    // after a failed seek, CR LF is used.
    if (carriageReturn >= 0 && (at < 0 || carriageReturn < at))
        return carriageReturn + 1 < start.size() && start[carriageReturn + 1] == '\n' ? QByteArrayLiteral("\r\n")
                                                                                     : QByteArrayLiteral("\r");
    return at >= 0 ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
}


} // namespace

// One command of the rewrite, as the history keeps it.
class LevelsetRewrite::RewriteStep : public QUndoCommand {
public:
    RewriteStep(const QString &text, std::function<void()> redo, std::function<void()> undo)
        : QUndoCommand(text)
        , m_redo(std::move(redo))
        , m_undo(std::move(undo))
    {
    }

    // QUndoStack calls redo() when the step is pushed and again on each Redo, and undo() on each
    // Undo; the closures carry all the state the step needs.
    void redo() override { m_redo(); }
    void undo() override { m_undo(); }

private:
    std::function<void()> m_redo;
    std::function<void()> m_undo;
};

LevelsetRewrite::LevelsetRewrite()
    : m_history(std::make_unique<QUndoStack>())
{
}
LevelsetRewrite::~LevelsetRewrite() = default;

LevelsetRewrite::Opened LevelsetRewrite::open(const QString &path, const ReadProgress &progress)
{
    Opened opened;
    // The constructor is private, hence plain new; the object stays owned by this pointer until it
    // is handed over in `opened`.
    std::unique_ptr<LevelsetRewrite> rewrite(new LevelsetRewrite);
    rewrite->m_file = std::make_unique<QFile>();
    // The file is opened read-only and kept open for the object's life, because level() and
    // write() copy bytes from it at the offsets collected below.
    const RegularFile::Opened file = RegularFile::openInto(*rewrite->m_file, path, O_RDONLY, QIODevice::ReadOnly);
    if (!file.ok()) {
        opened.error = QStringLiteral("Cannot open %1: %2.").arg(printedName(path), file.problem);
        return opened;
    }
    rewrite->m_path = path;
    const QFileInfo link(path);
    // For a symbolic link, the file it resolves to is the one an in-place save replaces; a link
    // that does not resolve keeps `path`.
    rewrite->m_target = link.isSymLink() && !link.canonicalFilePath().isEmpty() ? link.canonicalFilePath() : path;
    QFile &source = *rewrite->m_file;
    rewrite->m_fileSize = source.size();
    ItemVisitor visitor(progress, rewrite->m_fileSize);
    const LevelsetReader::Result result = LevelsetReader::read(source, visitor);
    // A cancelled reading gives no rewrite and no error message.
    if (visitor.cancelled()) {
        opened.cancelled = true;
        return opened;
    }
    if (!result.error.isEmpty()) {
        opened.error = QStringLiteral("%1 is not a whole levelset, so it cannot be rewritten. %2")
                           .arg(printedName(path), result.error);
        return opened;
    }
    // What was read is what the saves will hold the file to.
    const std::optional<FileAsRead> asRead = FileAsRead::take(source.handle());
    // The snapshot has to match the size seen at the start, and the reading has to have reached
    // that size; otherwise the file changed under the reading and the offsets would not fit it.
    // Without any snapshot, the failure is reported as a read error.
    if (!asRead || asRead->size() != rewrite->m_fileSize || result.end.offset != rewrite->m_fileSize) {
        opened.error = asRead ? QStringLiteral("%1 changed while it was read; try again once it is written.").arg(printedName(path))
                              : QStringLiteral("Cannot read %1: %2.").arg(printedName(path), source.errorString());
        return opened;
    }
    rewrite->m_asRead = *asRead;
    rewrite->m_endsInLineEnd = result.endsInLineEnd;
    rewrite->m_lineEnd = firstLineEnd(source);

    // Items are made in file order. Each item's notes run from the previous item's end to its own
    // start, so the first item's notes start at 0 and every byte up to the last item's end belongs
    // to exactly one item.
    qint64 notesFrom = 0;
    for (const qint64 entry : visitor.order) {
        Item item;
        item.notesOffset = notesFrom;
        if (entry < 0) {
            // -entry - 1 turns the order's -n back into an index into the headers, so -2 gives
            // index 1.
            const LevelsetReader::Header &header = visitor.headers[static_cast<std::size_t>(-entry - 1)];
            item.start = header.offset;
            item.end = header.end;
            item.line = header.line;
            item.header = static_cast<int>(rewrite->m_headers.size());
            // countLineEnd takes the header's end as read, just past its count line, before
            // item.end is pushed further below. Dropping the header later copies from there, so
            // its tail lines stay.
            rewrite->m_headers.push_back({header.countOffset, header.countEnd, header.end, header.countNeedsBlank, {}, false, false});
        } else {
            const auto &record = visitor.records[static_cast<std::size_t>(entry - 1)];
            item.start = record.offset;
            item.end = record.end;
            item.line = record.line;
        }
        notesFrom = item.end;
        rewrite->m_items.push_back(item);
    }
    // Everything after the last item is trailing text, written back as it stood.
    rewrite->m_trailingOffset = notesFrom;
    // A header's own blank lines and start-of-data comment go with it.
    for (std::size_t at = 0; at < rewrite->m_items.size(); ++at) {
        Item &item = rewrite->m_items[at];
        if (item.header < 0)
            continue;
        // The tail may reach at most the next item's start, or the start of the trailing text for
        // the last item. Whatever the tail takes is moved out of what follows, so no byte is
        // counted twice.
        const qint64 next = at + 1 < rewrite->m_items.size() ? rewrite->m_items[at + 1].start : rewrite->m_trailingOffset;
        item.end = headerTailEnd(source, item.end, next);
        if (at + 1 < rewrite->m_items.size())
            rewrite->m_items[at + 1].notesOffset = item.end;
        else
            rewrite->m_trailingOffset = item.end;
    }
    rewrite->indexRecords();
    rewrite->m_itemsAsRead = rewrite->m_items;
    opened.rewrite = std::move(rewrite);
    return opened;
}

// Rebuilds the level-number index. Every change to the order of m_items has to call it, because
// level numbers are positions among records only.
void LevelsetRewrite::indexRecords()
{
    m_records.clear();
    for (std::size_t at = 0; at < m_items.size(); ++at)
        if (m_items[at].header < 0)
            m_records.push_back(static_cast<qint64>(at));
}

int LevelsetRewrite::levelsets() const
{
    return levelsetsBefore(m_items.size());
}

// Counts the levelsets begun up to and including the level's item. For items [record, header,
// record], level 1 gives no kept header plus the headerless levelset, so 1; level 2 gives one
// header plus that same levelset, so 2.
int LevelsetRewrite::levelsetOf(qint64 number) const
{
    if (number < 1 || number > levels())
        return 0;
    return levelsetsBefore(static_cast<std::size_t>(itemOf(number)) + 1);
}

// The levelsets begun by the first `end` items: one per header kept, and
// one more for levels before any header.
int LevelsetRewrite::levelsetsBefore(std::size_t end) const
{
    int count = 0;
    bool levelsBeforeAnyHeader = false;
    // A dropped header begins no levelset, and a record seen before any kept header means a
    // headerless levelset leads the file.
    for (std::size_t at = 0; at < end; ++at) {
        const Item &item = m_items[at];
        if (item.header >= 0 && !m_headers[static_cast<std::size_t>(item.header)].dropped)
            ++count;
        else if (item.header < 0 && count == 0)
            levelsBeforeAnyHeader = true;
    }
    return count + (levelsBeforeAnyHeader ? 1 : 0);
}

// There is no range check here; callers pass only numbers that checkNumber or levels() has
// bounded.
qint64 LevelsetRewrite::itemOf(qint64 number) const
{
    return m_records[static_cast<std::size_t>(number - 1)];
}

LevelsetReader::Level LevelsetRewrite::level(qint64 number) const
{
    LevelsetReader::Level level;
    if (number < 1 || number > levels()) {
        level.error = QStringLiteral("There is no level %1: the file holds %2.").arg(number).arg(levels());
        return level;
    }
    const Item &item = m_items[static_cast<std::size_t>(itemOf(number))];
    // Replaced tiles come from memory, while the file still holds the old record, which write()
    // rewrites.
    if (item.replaced >= 0) {
        level.tiles = m_replacements[static_cast<std::size_t>(item.replaced)];
        return level;
    }
    // Position's line counts the lines before the record, hence line - 1.
    return LevelsetReader::readLevelAt(*m_file, {item.start, item.line - 1});
}

// Clears the last error first, so errorString() tells only of the latest command.
bool LevelsetRewrite::checkNumber(qint64 number)
{
    m_error.clear();
    if (number >= 1 && number <= levels())
        return true;
    return fail(levels() == 0 ? QStringLiteral("There is no level %1: the file holds none.").arg(number)
                              : QStringLiteral("There is no level %1: the levels are 1 to %2.").arg(number).arg(levels()));
}

void LevelsetRewrite::record(const QString &text, std::function<void()> redo, std::function<void()> undo)
{
    // Pushing does the step.
    m_history->push(new RewriteStep(text, std::move(redo), std::move(undo)));
}

bool LevelsetRewrite::replace(qint64 number, const TileGrid::Tiles &tiles, const QList<QByteArray> &settledNotes)
{
    if (!checkNumber(number))
        return false;
    const qint64 at = itemOf(number);
    Item &item = m_items[static_cast<std::size_t>(at)];
    // The notes are worked out before anything is recorded, so a failed read leaves the history
    // untouched.
    const std::optional<int> notes = notesWithout(item, settledNotes);
    if (!notes)
        return false;
    // The step holds only indices, as (replaced, notes) pairs. The tiles and notes they point to
    // stay in their vectors, so Undo and Redo restore them without copying.
    const std::pair<int, int> before{item.replaced, item.notes};
    const std::pair<int, int> after{static_cast<int>(m_replacements.size()), *notes};
    m_replacements.push_back(tiles);
    const auto set = [this, at](std::pair<int, int> state) {
        m_items[static_cast<std::size_t>(at)].replaced = state.first;
        m_items[static_cast<std::size_t>(at)].notes = state.second;
    };
    record(QStringLiteral("Replace with the Grid"), [set, after] { set(after); }, [set, before] { set(before); });
    return true;
}

// Takes the item's current notes, either a rewritten entry or the file's bytes [notesOffset,
// start), and drops the settled lines from them.
std::optional<int> LevelsetRewrite::notesWithout(const Item &item, const QList<QByteArray> &settled)
{
    if (settled.isEmpty())
        return item.notes;
    QByteArray notes;
    // A failed seek or a short read of the notes fails the command, and nothing is appended.
    if (item.notes >= 0) {
        notes = m_replacedNotes[static_cast<std::size_t>(item.notes)];
    } else if (!m_file->seek(item.notesOffset)
               || (notes = m_file->read(item.start - item.notesOffset)).size() != item.start - item.notesOffset) {
        fail(QStringLiteral("%1 cannot be read: %2").arg(printedName(m_path), m_file->errorString()));
        return std::nullopt;
    }
    const QByteArray kept = LevelsetConflicts::withoutLines(notes, settled);
    // When none of the settled lines were present, the current entry is reused and nothing is
    // appended.
    if (kept == notes)
        return item.notes;
    m_replacedNotes.push_back(kept);
    return static_cast<int>(m_replacedNotes.size()) - 1;
}

bool LevelsetRewrite::remove(qint64 number)
{
    if (!checkNumber(number))
        return false;
    const qint64 at = itemOf(number);
    // The removed item is copied whole, with its offsets and indices, so Undo puts it back exactly
    // where it was.
    const Item removed = m_items[static_cast<std::size_t>(at)];
    record(
        QStringLiteral("Delete"),
        [this, at] {
            m_items.erase(m_items.begin() + at);
            indexRecords();
        },
        [this, at, removed] {
            m_items.insert(m_items.begin() + at, removed);
            indexRecords();
        });
    return true;
}

// Erasing first shortens the list, so `to` counts in the list without the item; relocate(to, from)
// is the exact inverse, and Undo uses it.
void LevelsetRewrite::relocate(qint64 from, qint64 to)
{
    const Item moved = m_items[static_cast<std::size_t>(from)];
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, moved);
    indexRecords();
}

// Moves the item at `from` so that it stands at `to` in the list.
bool LevelsetRewrite::moveItem(qint64 from, qint64 to)
{
    record(QStringLiteral("Move"), [this, from, to] { relocate(from, to); }, [this, from, to] { relocate(to, from); });
    return true;
}

bool LevelsetRewrite::move(qint64 from, qint64 to)
{
    // Take items [header, level 1, header, level 2]. move(1, 2) takes item 1 out, leaving [header,
    // header, level 2], and puts it in at 3, behind level 2 in the second levelset, where it
    // becomes level 2.
    if (!checkNumber(from) || !checkNumber(to))
        return false;
    if (from == to)
        return true;
    // Taken out and put in at the place of the level now at `to`: before it
    // when it comes from below, behind it when it comes from above.
    return moveItem(itemOf(from), itemOf(to));
}

qint64 LevelsetRewrite::moveUp(qint64 number)
{
    if (!checkNumber(number))
        return 0;
    const qint64 at = itemOf(number);
    // The level is refused only as the file's first item, or as the item right behind a header
    // that is the file's first item.
    const bool firstInFile = at == 0;
    const bool behindFirstHeader = at == 1 && m_items[0].header >= 0;
    bool headerBefore = false;
    for (qint64 before = 0; before < at - 1 && !headerBefore; ++before)
        headerBefore = m_items[static_cast<std::size_t>(before)].header >= 0;
    if (firstInFile || (behindFirstHeader && !headerBefore)) {
        fail(QStringLiteral("Level %1 stands first already.").arg(number));
        return 0;
    }
    // Passing a record swaps the two levels and lowers the number by one. Passing a header moves
    // the level into the levelset before it, with its number unchanged: [level 1, header, level 2]
    // with moveUp(2) gives [level 1, level 2, header], still level 2.
    const bool pastLevel = m_items[static_cast<std::size_t>(at - 1)].header < 0;
    moveItem(at, at - 1);
    return pastLevel ? number - 1 : number;
}

qint64 LevelsetRewrite::moveDown(qint64 number)
{
    if (!checkNumber(number))
        return 0;
    const qint64 at = itemOf(number);
    // Only the file's last item cannot go down. Passing a header carries the level to the front of
    // the next levelset with its number unchanged.
    if (at + 1 >= static_cast<qint64>(m_items.size())) {
        fail(QStringLiteral("Level %1 stands last already.").arg(number));
        return 0;
    }
    const bool pastLevel = m_items[static_cast<std::size_t>(at + 1)].header < 0;
    moveItem(at, at + 1);
    return pastLevel ? number + 1 : number;
}

bool LevelsetRewrite::duplicate(qint64 number)
{
    if (!checkNumber(number))
        return false;
    const qint64 at = itemOf(number);
    Item copy = m_items[static_cast<std::size_t>(at)];
    copy.notesOffset = copy.start; // the notes stay with the level they stand before
    // Any replaced tiles are shared with the original by index, and those entries are not changed
    // after being appended, so both copies stay equal.
    copy.notes = -1;
    record(
        QStringLiteral("Duplicate"),
        [this, at, copy] {
            // The copy goes right behind the original, so it becomes level number + 1 and every
            // later level moves up by one.
            m_items.insert(m_items.begin() + at + 1, copy);
            indexRecords();
        },
        [this, at] {
            m_items.erase(m_items.begin() + at + 1);
            indexRecords();
        });
    return true;
}

// A step on the headers: the ones it knew are set to before or after it;
// headers appended to the file since stay as they are.

bool LevelsetRewrite::canUndo() const
{
    return m_history->canUndo();
}

// Changed means the undo stack stands away from its clean state, which an empty stack starts in.
bool LevelsetRewrite::isChanged() const
{
    return !m_history->isClean();
}

bool LevelsetRewrite::undo()
{
    m_error.clear();
    if (!m_history->canUndo())
        return fail(QStringLiteral("There is nothing to undo."));
    m_history->undo();
    return true;
}

bool LevelsetRewrite::redo()
{
    m_error.clear();
    if (!m_history->canRedo())
        return fail(QStringLiteral("There is nothing to redo."));
    m_history->redo();
    return true;
}

bool LevelsetRewrite::write(QIODevice &device)
{
    m_error.clear();
    // The output is given the file that was read, and copy(a, b) takes bytes [a, b) from it by the
    // offsets collected in open().
    RewriteOutput output(device, *m_file, m_fileSize, m_endsInLineEnd);
    // Writes the file's own line end only when what was written so far does not end in one. A
    // level that was last in a file without a final line end, once moved up, needs one before
    // whatever follows it.
    const auto lineEndIfMissing = [this, &output] { return output.endsInLineEnd() || output.write(m_lineEnd); };
    for (const Item &item : m_items) {
        // What follows starts on a line of its own, though its place was the file's end before.
        if (!lineEndIfMissing()
            || !(item.notes >= 0 ? output.write(m_replacedNotes[static_cast<std::size_t>(item.notes)])
                                 : output.copy(item.notesOffset, item.start)))
            return fail(output.error());
        if (item.header >= 0) {
            const Header &header = m_headers[static_cast<std::size_t>(item.header)];
            bool written = true;
            // A dropped header writes only the bytes after its count line, which hold the tail
            // taken in open(); its identifier and count lines go.
            if (header.dropped)
                written = output.copy(header.countLineEnd, item.end);
            else if (header.countSet)
                written = output.copy(item.start, header.countOffset) && output.write(header.count)
                    && output.copy(header.countEnd, item.end);
            else
                written = output.copy(item.start, item.end);
            if (!written)
                return fail(output.error());
            continue;
        }
        if (item.replaced < 0) {
            if (!output.copy(item.start, item.end))
                return fail(output.error());
            continue;
        }
        // A replaced record is read again from the file and rewritten line by line, so the lines
        // inside it and its line ends are kept.
        QByteArray original;
        if (!m_file->seek(item.start) || (original = m_file->read(item.end - item.start)).size() != item.end - item.start)
            return fail(QStringLiteral("%1 cannot be read: %2").arg(printedName(m_path), m_file->errorString()));
        if (!output.write(rewrittenRecord(original, m_replacements[static_cast<std::size_t>(item.replaced)])))
            return fail(output.error());
    }
    // Trailing text gets a line end before it only when there is trailing text. finish() is told
    // whether the original ended in a line end, so a missing final line end stays missing.
    const bool trailing = m_trailingOffset < m_fileSize;
    if ((trailing && !lineEndIfMissing()) || !output.copy(m_trailingOffset, m_fileSize) || !output.finish(m_endsInLineEnd))
        return fail(output.error());
    return true;
}

QString LevelsetRewrite::writtenName(const QString &path, const QString &written)
{
    if (!QFileInfo(path).isSymLink())
        return printedName(path);
    return QStringLiteral("%1, which %2 names").arg(printedName(written), printedName(path));
}

// For example, maps/a.b.z80 gives maps/a.b-fixed.z80, because only the last suffix goes behind
// -fixed; a name without a suffix, such as README, gives README-fixed.
QString LevelsetRewrite::fixedName(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    // The folder as it was given, a bare name staying bare.
    const QString folder = path.left(path.size() - info.fileName().size());
    return folder + base + QStringLiteral("-fixed") + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

// Returns false, so a caller can set the error and return in one statement.
bool LevelsetRewrite::fail(const QString &error)
{
    m_error = error;
    return false;
}
