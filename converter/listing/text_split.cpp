#include "listing/text_split.h"

#include <QBuffer>

#include <algorithm>

namespace TextSplit {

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
    // Whether a line ends just before `end`: after an LF, or after a CR and
    // the byte it takes. That CR begins a character only when the run of CRs
    // it ends is odd: in "\r\rX" the first CR takes the second, and X is text.
    const auto endsALine = [&](qsizetype end) {
        return text[end - 1] == '\n' || (end >= 2 && text[end - 2] == '\r' && partsACharacter(text, end - 1));
    };
    // Whether a CR that ends a line stands at `end`: a cut there begins the next part with an empty line.
    const auto beforeALineEnd = [&](qsizetype end) { return text[end] == '\r' && !partsACharacter(text, end); };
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
        // The cheap tests first, the count last: it reads the whole part.
        const auto possible = [&](qsizetype end) { return end > begin && end < text.size() && !partsACharacter(text, end); };
        const auto usable = [&](qsizetype end) { return possible(end) && fits(begin, end); };
        qsizetype end = -1;
        // After a line end in the part's last tenth.
        for (qsizetype at = fitting; end < 0 && at > begin && fitting - at <= (fitting - begin) / 10; --at)
            if (endsALine(at) && usable(at))
                end = at;
        // Else after the last blank, so that no word is cut.
        for (qsizetype at = fitting; end < 0 && at > begin; --at)
            if ((text[at - 1] == ' ' || text[at - 1] == '\t') && possible(at) && !beforeALineEnd(at) && usable(at))
                end = at;
        // Else within a word longer than a part: where the limit falls, or
        // beside it where it would part a character or begin with an empty
        // line; only a text made to defeat the count goes further back.
        for (qsizetype at = fitting + 1; end < 0 && at > begin; --at)
            if (possible(at) && !beforeALineEnd(at) && usable(at))
                end = at;
        for (qsizetype at = fitting + 1; end < 0 && at > begin + 1; --at)
            if (usable(at))
                end = at;
        if (end < 0)
            end = fitting;
        ends << end;
        begin = end;
    }
    if (ends.isEmpty())
        ends << 0;
    return ends;
}

} // namespace TextSplit
