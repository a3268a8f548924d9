#pragma once

#include "listing/listing_result.h"
#include "read_progress.h"

#include <QString>


class QIODevice;


// Turns a file, byte by byte, into a Z80 assembly listing of `.db` lines.
// Every byte but each CR and the byte after it becomes one line holding its
// decimal value; with line splitting on, each CR pads its text line with
// blank lines up to the next multiple of 24 characters.
class AsmListingWriter {
public:
    static constexpr qint64 defaultReadSize = 1 << 20;

    // How many input bytes one read takes; tests use small reads to reach
    // read boundaries with small inputs.
    void setReadSize(qint64 bytes) { m_readSize = bytes > 0 ? bytes : defaultReadSize; }

    // Off by default. On, a LF that does not follow a CR ends a text line as
    // a CR does, for texts with Unix line ends; the byte after it is kept.
    void setLfLineEnds(bool on) { m_lfLineEnds = on; }

    // The most program bytes a listing may define; a larger one is refused
    // before anything is written, the older listing as it was. None by default.
    void setLargestProgram(qint64 bytes) { m_largestProgram = bytes; }

    // Told before each read how many of the input's bytes are done, and once
    // more when the listing is complete but has not yet replaced the older
    // one. When it answers false the conversion stops as cancelled and the
    // older listing stays as it was.
    void setProgress(ReadProgress progress) { m_progress = std::move(progress); }

    // Writes the listing of `inputPath` to `listingPath`, replacing any file of
    // that name only once the new listing is complete: after a failure the
    // older listing is as it was and no partial file is left. The input must
    // be a regular file and is only read; a missing input in an existing
    // folder is created empty. Both files are closed when this returns.
    ListingResult writeListing(const QString &inputPath, const QString &listingPath, bool lineSplit);

    // The conversion itself, from device to device, with this writer's
    // settings (see encodeListing in listing_encoding.h).
    ListingResult encodeListing(QIODevice &input, qint64 inputSize, QIODevice &listing, bool lineSplit);

private:
    qint64 m_readSize = defaultReadSize;
    bool m_lfLineEnds = false;
    qint64 m_largestProgram = 0;
    ReadProgress m_progress;
};
