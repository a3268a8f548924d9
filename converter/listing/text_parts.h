#pragma once

#include "listing/listing_encoding.h"

#include <QByteArray>
#include <QList>

// A text too large for one program, cut into parts that each make a
// program of their own: the parts joined are the text's bytes.
namespace TextParts {

// Where each part ends, as offsets into `text`, the last at its end. Each
// part's listing defines at most `limit` program bytes; a part ends at a
// line end (after an LF) when one lies in its last tenth, and never between
// a CR and the byte after it, which make one calculator character (the CR
// that is itself such a byte takes none). An empty text is one empty part.
// `limit` leaves room for a line of one character: framingProgramBytes + 24
// or more.
QList<qsizetype> ends(const QByteArray &text, const ListingEncoding &encoding, qint64 limit);

// The program bytes the listing of `text` defines.
qint64 programBytes(const QByteArray &text, const ListingEncoding &encoding);

} // namespace TextParts
