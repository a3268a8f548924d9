#include "listing/text_parts.h"

#include <QBuffer>

#include <algorithm>

namespace TextParts {

namespace {

// The program bytes of the bytes from `begin` to `end`, counted no further than just past `limit`.
qint64 bytesOf(const QByteArray &text, qsizetype begin, qsizetype end, const ListingEncoding &encoding, qint64 limit)
{
    QByteArray part = QByteArray::fromRawData(text.constData() + begin, end - begin);
    QBuffer buffer(&part);
    buffer.open(QIODevice::ReadOnly);
    // One read of the part, into no more room than it takes: the count runs many times.
    ListingEncoding once = encoding;
    once.readSize = std::clamp<qint64>(end - begin, 1, encoding.readSize);
    return programSize(buffer, once, limit).bytes;
}

// Whether a cut at `end` parts a CR from the byte after it: the CRs just
// before it pair off from the first of them, each with the byte after it,
// so an odd number leaves the last one's byte on the other side.
bool partsACharacter(const QByteArray &text, qsizetype end)
{
    qsizetype crs = 0;
    while (crs < end && text[end - crs - 1] == '\r')
        ++crs;
    return crs % 2 == 1;
}

} // namespace

qint64 programBytes(const QByteArray &text, const ListingEncoding &encoding)
{
    return bytesOf(text, 0, text.size(), encoding, INT64_MAX);
}

QList<qsizetype> ends(const QByteArray &text, const ListingEncoding &encoding, qint64 limit)
{
    QList<qsizetype> ends;
    const auto fits = [&](qsizetype begin, qsizetype end) { return bytesOf(text, begin, end, encoding, limit) <= limit; };
    qsizetype begin = 0;
    while (begin < text.size()) {
        if (fits(begin, text.size())) {
            ends << text.size();
            return ends;
        }
        // Nearly the longest part that fits. A longer text makes a longer
        // program but for its last line, which is padded by its length
        // until a line end comes: so each end chosen is checked again.
        qsizetype fitting = begin + 1;
        qsizetype tooLong = text.size();
        while (tooLong - fitting > 1) {
            const qsizetype middle = fitting + (tooLong - fitting) / 2;
            (fits(begin, middle) ? fitting : tooLong) = middle;
        }
        const auto usable = [&](qsizetype end) {
            return end > begin && end < text.size() && !partsACharacter(text, end) && fits(begin, end);
        };
        // A line end near the longest part's end first; else that end, or
        // beside it where it would part a CR from its byte.
        const qsizetype lineEnd = text.lastIndexOf('\n', fitting - 1) + 1;
        qsizetype end = fitting;
        if (lineEnd > begin && fitting - lineEnd <= (fitting - begin) / 10 && usable(lineEnd))
            end = lineEnd;
        else if (!usable(end))
            end = usable(fitting + 1) ? fitting + 1 : fitting - 1;
        // Only a text made to defeat the count gets here: the nearest end before that fits.
        while (!usable(end) && end > begin + 1)
            --end;
        ends << end;
        begin = end;
    }
    if (ends.isEmpty())
        ends << 0;
    return ends;
}

} // namespace TextParts
