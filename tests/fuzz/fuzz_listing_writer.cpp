// Any input through the listing writer, checked against the conversion
// written as plainly as it can be: the same bytes in every mode, at every
// read size.
#include "asm_listing.h"
#include "fuzz_check.h"

#include <QBuffer>

#include <cstdint>

namespace {

QByteArray characterLine(unsigned char value)
{
    return " .db  " + QByteArray::number(value) + " \r\n";
}

QByteArray padLines(qint64 count)
{
    return QByteArray(" .db \" \"\r\n").repeated(count);
}

// One byte at a time: a CR ends a text line and takes the next byte with
// it; with LF line ends a LF that is not taken so ends a line as well.
QByteArray plainListing(const QByteArray &input, bool lineSplit, bool lfLineEnds)
{
    QByteArray listing = ".db \"text\"\r\n .db $FF\r\n";
    qint64 length = 0;
    for (qsizetype at = 0; at < input.size(); ++at) {
        const char byte = input[at];
        if (byte == '\r' || (lfLineEnds && byte == '\n')) {
            if (lineSplit)
                listing += padLines(24 - length % 24);
            length = 0;
            if (byte == '\r')
                ++at;
            continue;
        }
        listing += characterLine(static_cast<unsigned char>(byte));
        ++length;
    }
    return listing + padLines(length) + " .db \"EOF\"\r\n .db 0,0,$FF\r\n.end";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

// The first byte picks the read size; the rest is the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    QByteArray input(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    for (const bool lineSplit : {false, true}) {
        for (const bool lfLineEnds : {false, true}) {
            QBuffer source(&input);
            source.open(QIODevice::ReadOnly);
            QByteArray listing;
            QBuffer target(&listing);
            target.open(QIODevice::WriteOnly);
            AsmListingWriter writer;
            writer.setReadSize(1 + data[0]);
            writer.setLfLineEnds(lfLineEnds);
            FUZZ_CHECK(writer.encodeListing(source, input.size(), target, lineSplit).ok());
            FUZZ_CHECK(listing == plainListing(input, lineSplit, lfLineEnds));
        }
    }
    return 0;
}
