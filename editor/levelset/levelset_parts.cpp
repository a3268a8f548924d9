/*
 * Splits a levelset's bytes into parts, one for each header and each complete level record, and
 * joins them back into bytes. read() runs LevelsetReader over a QBuffer while a PartsVisitor turns
 * each header and record it reports into a Part. Each Part's notes and text are raw views into the
 * first entry of `sources`, so that list must stay alive as long as the parts do. The visitor
 * remembers where the last part ended. The bytes between that point and the next part become that
 * part's notes, and whatever follows the last part becomes the tail. readFile() adds opening and
 * size checks, and the remaining methods search, count and rewrite parts in place.
 */
#include "levelset/levelset_parts.h"

#include "levelset/levelset_reader.h"
#include "levelset/record_text.h"
#include "printed_name.h"
#include "regular_file.h"

#include <QBuffer>
#include <QFile>

#include <fcntl.h>

namespace {

// Takes each header and record with where it stands.
class PartsVisitor : public LevelsetReader::Visitor {
public:
    // `bytes` is held by reference and every view points into it, so it must be the very array the
    // parts will keep.
    explicit PartsVisitor(LevelsetParts &read, const QByteArray &bytes)
        : m_read(read)
        , m_bytes(bytes)
    {
    }

    bool header(const LevelsetReader::Header &header) override
    {
        LevelsetParts::Part part = take(header.offset, header.end, header.line);
        part.kind = LevelsetParts::Part::Kind::Header;
        part.count = header.declaredCount;
        // The count's place is stored relative to the header's own text, so setCount can edit it
        // without file offsets. Example: a header at byte 100 with its count at 130 gives
        // countOffset 30.
        part.countOffset = static_cast<qsizetype>(header.countOffset - header.offset);
        part.countSize = static_cast<qsizetype>(header.countEnd - header.countOffset);
        part.countNeedsBlank = header.countNeedsBlank;
        m_read.parts.push_back(std::move(part));
        // Returning true tells the reader to go on to the next line.
        return true;
    }

    bool record(const LevelsetReader::Record &record) override
    {
        LevelsetParts::Part part = take(record.offset, record.end, record.line);
        part.tiles = record.tiles;
        m_read.parts.push_back(std::move(part));
        return true;
    }

    qint64 end() const { return m_end; }

    // Bytes of the levelset's source, not copied; a change copies them.
    QByteArray view(qint64 from, qint64 size) const
    {
        // A size of zero gives a null array rather than a view, for example when nothing stands
        // between two parts.
        return size == 0 ? QByteArray() : QByteArray::fromRawData(m_bytes.constData() + from, static_cast<qsizetype>(size));
    }

private:
    LevelsetParts::Part take(qint64 offset, qint64 end, qint64 line)
    {
        LevelsetParts::Part part;
        // Notes run from the end of the previous part, or from byte 0 for the first, up to this
        // part. Example: if the last part ended at 200 and this one starts at 230, the notes are
        // bytes 200 to 229.
        part.notes = view(m_end, offset - m_end);
        part.text = view(offset, end - offset);
        part.line = line;
        // Moving m_end here makes the next part's notes start right after this part; after the
        // last part it marks where the tail begins.
        m_end = end;
        return part;
    }

    LevelsetParts &m_read;
    const QByteArray &m_bytes;
    qint64 m_end = 0;
};

} // namespace

LevelsetParts LevelsetParts::read(const QByteArray &bytes)
{
    LevelsetParts read;
    // The line end is taken from the first LF. It is CR LF when a CR stands just before that LF,
    // and LF otherwise (also when the LF is byte 0). It is CR when there is no LF but some CR.
    // With neither, the struct's default stays.
    if (const qsizetype newline = bytes.indexOf('\n'); newline > 0 && bytes[newline - 1] == '\r')
        read.lineEnd = QByteArrayLiteral("\r\n");
    else if (newline >= 0)
        read.lineEnd = QByteArrayLiteral("\n");
    else if (bytes.contains('\r'))
        read.lineEnd = QByteArrayLiteral("\r");
    read.sources = {bytes};
    // QBuffer needs an array it can point at; the views are taken from `sources` instead, which
    // the result keeps.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // The visitor refers to the array inside `sources`, so its views point into bytes the returned
    // value owns.
    PartsVisitor visitor(read, read.sources.constFirst());
    const LevelsetReader::Result result = LevelsetReader::read(buffer, visitor);
    // On any error no partial parts are kept: only the error and its line remain.
    if (!result.error.isEmpty()) {
        read.parts.clear();
        read.sources.clear();
        read.error = result.error;
        read.errorLine = result.errorLine;
        return read;
    }
    // With no parts at all, the whole input becomes the tail.
    read.tail = visitor.view(visitor.end(), bytes.size() - visitor.end());
    return read;
}

LevelsetParts LevelsetParts::readFile(const QString &path, const QString &name)
{
    const QString called = name.isEmpty() ? path : name;
    LevelsetParts refused;
    QFile file;
    if (const RegularFile::Opened opened = RegularFile::openInto(file, path, O_RDONLY, QIODevice::ReadOnly); !opened.ok()) {
        refused.error = QStringLiteral("Cannot open %1: %2.").arg(printedName(called), opened.problem);
        return refused;
    }
    // Reading one byte past largestFile tells an oversized file apart from one exactly at the
    // limit, without reading all of it.
    const QByteArray bytes = file.read(largestFile + 1);
    if (file.error() != QFileDevice::NoError) {
        refused.error = QStringLiteral("Cannot read %1: %2.").arg(printedName(called), file.errorString());
        return refused;
    }
    if (bytes.size() > largestFile) {
        refused.error = QStringLiteral("%1 is larger than %2 MB, far larger than a levelset.")
                            .arg(printedName(called))
                            .arg(largestFile >> 20);
        // noLevelset marks a file that was read but rejected; failures to open or read leave it
        // false.
        refused.noLevelset = true;
        return refused;
    }
    LevelsetParts read = LevelsetParts::read(bytes);
    if (!read.error.isEmpty()) {
        // The file's name leads the message either way. Reader errors at a line already begin with
        // "Line N:".
        read.error = read.errorLine > 0 ? LevelsetReader::errorIn(called, read.error, read.errorLine)
                                        : QStringLiteral("%1: %2").arg(printedName(called), read.error);
        read.noLevelset = true;
    }
    return read;
}

QByteArray LevelsetParts::bytes() const
{
    // A part moved from the file's end may lack its last line end: a line
    // that follows it must not run on from it.
    QByteArray joined;
    const auto add = [&](const QByteArray &chunk) {
        if (chunk.isEmpty())
            return;
        // Example: a moved part whose text ends in "0" without a line end, followed by notes ";
        // x", gets lineEnd between the two.
        if (!joined.isEmpty() && !joined.endsWith('\n') && !joined.endsWith('\r'))
            joined += lineEnd;
        joined += chunk;
    };
    for (const Part &part : parts) {
        add(part.notes);
        add(part.text);
    }
    add(tail);
    return joined;
}

bool LevelsetParts::sameParts(const LevelsetParts &other) const
{
    // Only notes, text and tail are compared; tiles, counts and lineEnd are not.
    if (parts.size() != other.parts.size() || tail != other.tail)
        return false;
    for (std::size_t at = 0; at < parts.size(); ++at)
        if (parts[at].notes != other.parts[at].notes || parts[at].text != other.parts[at].text)
            return false;
    return true;
}

QByteArray LevelsetParts::withLf(const QByteArray &text)
{
    // CR LF is replaced first so it becomes one LF rather than two. Example: "a\r\nb\rc" gives
    // "a\nb\nc".
    return QByteArray(text).replace("\r\n", "\n").replace('\r', '\n');
}

std::vector<std::size_t> LevelsetParts::placesOf(Part::Kind kind) const
{
    std::vector<std::size_t> found;
    for (std::size_t at = 0; at < parts.size(); ++at)
        if (parts[at].kind == kind)
            found.push_back(at);
    return found;
}

std::vector<TileGrid::Tiles> LevelsetParts::levelTiles() const
{
    std::vector<TileGrid::Tiles> tiles;
    for (const Part &part : parts)
        if (part.kind == Part::Kind::Level)
            tiles.push_back(part.tiles);
    return tiles;
}

qint64 LevelsetParts::levelsBehind(std::size_t header) const
{
    qint64 count = 0;
    // Counting stops at the first part that is no level. Example: for the parts H L L H,
    // levelsBehind(0) is 2, and a header standing last has 0.
    for (std::size_t at = header + 1; at < parts.size() && parts[at].kind == Part::Kind::Level; ++at)
        ++count;
    return count;
}

LevelsetParts::Part LevelsetParts::levelOf(const TileGrid::Tiles &tiles) const
{
    Part part;
    part.tiles = tiles;
    // The new level is written with this levelset's own line end. Its notes stay empty and its
    // kind is Level by default.
    part.text = RecordText::lines(tiles, lineEnd);
    return part;
}

void LevelsetParts::setCount(std::size_t header, qint64 count)
{
    parts[header].setCount(QString::number(count));
}

void LevelsetParts::Part::setCount(const QString &text)
{
    const QByteArray written = text.toLatin1();
    // The blank goes in only when a non-empty count is written, and countOffset moves past it to
    // the count. Example: with countOffset 5 and countSize 0, a space is inserted at 5 and "3" is
    // written at 6.
    if (countNeedsBlank && !written.isEmpty()) {
        this->text.insert(countOffset, ' ');
        ++countOffset;
        countNeedsBlank = false;
    }
    this->text.replace(countOffset, countSize, written);
    // countSize follows the written text, so the next setCount replaces exactly this count.
    countSize = written.size();
    count = text;
}
