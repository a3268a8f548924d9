#pragma once

#include "listing/listing_result.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class QIODevice;

// What a listing's bytes depend on besides the input.
struct ListingEncoding {
    bool lineSplit = true;
    bool lfLineEnds = false;
    qint64 readSize = 1 << 20;
    // Told before each read how many of the input's bytes are done; false cancels.
    std::function<bool(qint64 done, qint64 total)> progress;
};

// The bytes of an assembly listing: a two-line header, one `.db` line per
// input byte but each CR and the byte after it (and, with LF line ends,
// each LF that does not follow a CR), pad lines up to the next multiple of
// 24 characters after each text line with Line Split on, and the trailer
// whose last line has no line end. Reads `input` to its end and writes to
// `listing`, stopping at the first failing read or write; `inputSize` is
// what the input's size said, for the progress reports, and an input that
// ends before it has become shorter while it was read. A failure's path is
// left empty, as the devices have no names here.
ListingResult encodeListing(QIODevice &input, qint64 inputSize, QIODevice &listing, const ListingEncoding &encoding);

// The program bytes that a listing's header and trailer define: "text" and
// $FF, "EOF" and 0,0,$FF. Each other line defines one byte.
inline constexpr qint64 framingProgramBytes = 11;

struct ProgramSize {
    qint64 bytes = 0;       // what the listing of the input would define, or a count past the limit
    bool pastLimit = false; // the count stopped once it passed the limit
    QString readError;      // the input could not be read to its end
};

// How many program bytes the listing of `input` would define, read from its
// current place without writing anything; the counting stops as soon as it
// passes `limit`, so that a text far too large is told at once.
ProgramSize programSize(QIODevice &input, const ListingEncoding &encoding, qint64 limit);
