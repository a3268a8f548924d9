#pragma once

#include <QString>

// The lines that LF alone ends in a text whose other lines end in CR (LF),
// with LF Line Ends off: each runs on into the next on the calculator.
struct LfOnlyLines {
    qint64 count = 0;
    qint64 first = 0; // the first one's number, from 1, counting every line end

    // What it does to `text` ("the input"), in a sentence without its end; empty when none.
    QString told(const QString &text) const;
};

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
    // Some lines end in LF alone and others in CR: the first sort run on.
    LfOnlyLines lfOnlyLines{};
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
