#pragma once

#include <QString>

// The step of a conversion that failed.
enum class ListingStep { None, OpenInput, CreateListing, Read, Write, Close };

struct ListingResult {
    ListingStep failedStep = ListingStep::None;
    // The operating system's reason, or ours where no system call failed.
    QString cause;

    bool ok() const { return failedStep == ListingStep::None; }
    // One sentence naming the step and the cause, for a message box.
    QString message() const;
};

// Turns a file, byte by byte, into a Z80 assembly listing of `.db` lines.
// Every byte but each CR and the byte after it becomes one line holding its
// decimal value; with line splitting on, each CR pads its text line with
// blank lines up to the next multiple of 24 characters.
class AsmListingWriter {
public:
    // Writes the listing of `inputPath` to `listingPath`, replacing any file of
    // that name. The input is only read; a missing input in an existing folder
    // is created empty. Both files are closed when this returns.
    ListingResult writeListing(const QString &inputPath, const QString &listingPath, bool lineSplit);
};
