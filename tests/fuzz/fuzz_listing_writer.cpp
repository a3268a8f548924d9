// Any input through the listing writer, checked against the conversion
// written as plainly as it can be: the same bytes in every mode, at every
// read size.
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
