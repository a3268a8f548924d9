#include "listing/text_parts.h"

#include <QBuffer>

namespace TextParts {

namespace {

// The program bytes of the bytes from `begin` to `end`, counted no further than just past `limit`.
qint64 bytesOf(const QByteArray &text, qsizetype begin, qsizetype end, const ListingEncoding &encoding, qint64 limit)
{
    QByteArray part = QByteArray::fromRawData(text.constData() + begin, end - begin);
    QBuffer buffer(&part);
    buffer.open(QIODevice::ReadOnly);
    return programSize(buffer, encoding, limit).bytes;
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
        // The longest part that fits: a longer text never makes a shorter program.
        qsizetype fitting = begin + 1;
        qsizetype tooLong = text.size();
        while (tooLong - fitting > 1) {
            const qsizetype middle = fitting + (tooLong - fitting) / 2;
            (fits(begin, middle) ? fitting : tooLong) = middle;
        }
        qsizetype end = fitting;
        const qsizetype lineEnd = text.lastIndexOf('\n', end - 1);
        if (lineEnd >= 0 && lineEnd + 1 > begin && end - (lineEnd + 1) <= (end - begin) / 10)
            end = lineEnd + 1;
        else if (text[end - 1] == '\r' && end - 1 > begin)
            --end;
        ends << end;
        begin = end;
    }
    if (ends.isEmpty())
        ends << 0;
    return ends;
}

} // namespace TextParts
