#pragma once

#include <QString>

// The step of a conversion that failed.
enum class ListingStep { None, OpenInput, TooLarge, CreateListing, Read, Write, Close, Cancelled };

// How a conversion into a listing ended.
struct ListingResult {
    ListingStep failedStep = ListingStep::None;
    // The file the failed step worked on.
    QString path;
    // The operating system's reason, or ours where no system call failed.
    QString cause;
    // The input ends its lines with LF alone and LF Line Ends was off: the
    // whole text became one line.
    bool lfWithoutCr = false;
    // How many bytes of the input were converted.
    qint64 inputBytes = 0;
    // The written listing's identity, "DEVICE:INODE", which stays its own
    // after it takes its name; another build's listing of that name has another.
    QString listingIdentity{};
    // For a text too large with Line Split: the program it would define
    // without Line Split, when a calculator file holds that.
    qint64 bytesWithoutLineSplit = 0;

    bool ok() const { return failedStep == ListingStep::None; }
    // One sentence naming the step, the file and the cause, for a message box.
    QString message() const;

private:
    QString remedy() const;
};
