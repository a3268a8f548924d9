#pragma once

#include "listing/listing_encoding.h"

#include <QByteArray>
#include <QList>

// A text too large for one program, split into parts that each make a
// program of their own, cut where an author would cut it: the parts joined
// are the text's bytes.
namespace TextSplit {

// Where each part ends, as offsets into `text`, the last at its end. Each
// part's listing defines at most `limit` program bytes. A part ends after a
// line end (after an LF, or after a CR and the byte it takes) when one lies
// in its last tenth; else after the last blank (a space or a tab) in it, so
// that no word is cut; only a word longer than a part is cut within. It
// never ends between a CR and the byte after it, which make one calculator
// character (the CR that is itself such a byte takes none), nor just
// before a CR that ends a line, which would begin the next part with an
// empty line, but where nothing else can. An empty text is one empty part.
// `limit` leaves room for a line of one character: framingProgramBytes + 24
// or more.
QList<qsizetype> ends(const QByteArray &text, const ListingEncoding &encoding, qint64 limit);

// The program bytes the listing of `text` defines.
qint64 programBytes(const QByteArray &text, const ListingEncoding &encoding);

} // namespace TextSplit
