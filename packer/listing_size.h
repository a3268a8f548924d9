#pragma once

#include <QString>

class QIODevice;

// How many program bytes the `db` lines of an assembly listing define, found
// without assembling it, so that a listing too large for any calculator file
// is refused in seconds instead of after a long assembly.
namespace ListingSize {

struct Measured {
    qint64 bytes = 0;
    QString error; // empty when the listing could be read to its end
};

// Reads the listing to its `end` line or its last byte. Each `db` (or `.db`)
// operand counts one byte, a quoted string one byte per character; comments,
// labels and other lines count nothing. Memory stays small for any size.
Measured measure(QIODevice &listing);

} // namespace ListingSize
