// Any input through the listing writer, checked against the conversion
// written as plainly as it can be: the same bytes in every mode, at every
// read size, and the same lines that LF alone ends, by count and first line.
#include "listing/asm_listing.h"
#include "fuzz_check.h"
#include "listing_text.h"

#include <QBuffer>

#include <cstdint>

namespace {

// One byte at a time: a CR ends a text line and takes the next byte with
// it; with LF line ends a LF that is not taken so ends a line as well.
QByteArray plainListing(const QByteArray &input, bool lineSplit, bool lfLineEnds)
{
    QByteArray listing = ListingText::header;
    qint64 length = 0;
    for (qsizetype at = 0; at < input.size(); ++at) {
        const char byte = input[at];
        if (byte == '\r' || (lfLineEnds && byte == '\n')) {
            if (lineSplit)
                listing += ListingText::pads(24 - length % 24);
            length = 0;
            if (byte == '\r')
                ++at;
            continue;
        }
        listing += ListingText::character(static_cast<unsigned char>(byte));
        ++length;
    }
    return listing + ListingText::pads(length) + ListingText::trailer;
}

// One byte at a time, as an editor numbers lines: a CR ends a line and
// takes the next byte; a LF not so taken ends one alone.
LfOnlyLines plainLfOnlyLines(const QByteArray &input)
{
    LfOnlyLines lines;
    qint64 line = 1;
    for (qsizetype at = 0; at < input.size(); ++at) {
        if (input[at] == '\r') {
            ++at;
        } else if (input[at] == '\n') {
            if (lines.count++ == 0)
                lines.first = line;
        } else {
            continue;
        }
        ++line;
    }
    return lines;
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
            const auto written = writer.encodeListing(source, input.size(), target, lineSplit);
            FUZZ_CHECK(written.ok());
            FUZZ_CHECK(listing == plainListing(input, lineSplit, lfLineEnds));
            if (!lfLineEnds && input.contains('\r')) {
                const LfOnlyLines expected = plainLfOnlyLines(input);
                FUZZ_CHECK(written.lfOnlyLines.count == expected.count && written.lfOnlyLines.first == expected.first);
            }
        }
    }
    return 0;
}
