/*
 * Turns a ListingResult and its LfOnlyLines into the sentences shown to the user. message picks
 * one sentence per failed step, printing the path through printedName beside the cause, and a
 * too-large result adds the hint from remedy.
 */
#include "listing/listing_result.h"
#include "printed_name.h"

QString LfOnlyLines::told(const QString &text) const
{
    // With no lines ended by LF alone, the empty string means nothing is told.
    if (count == 0)
        return {};
    if (count == 1)
        return QStringLiteral("Line %1 of %2 ends with LF alone while other lines end with CR, so on the calculator it "
                              "runs on into the next").arg(first).arg(text);
    return QStringLiteral("%1 lines of %2 end with LF alone while others end with CR, so on the calculator each runs on "
                          "into the next (the first is line %3)").arg(count).arg(text).arg(first);
}

// Why the program is larger than the text, and what makes it fit.
QString ListingResult::remedy() const
{
    // writeListing sets this only when the count without Line Split stayed within the limit, so
    // any value above zero means turning Line Split off alone makes the program fit.
    if (bytesWithoutLineSplit > 0)
        return QStringLiteral("Line Split pads each line of the text to a multiple of 24 characters; "
                              "without it the program would be %1 bytes, which a file holds.")
            .arg(bytesWithoutLineSplit);
    return QStringLiteral("Only a shorter text fits in one program: split it into programs of their own.");
}

QString ListingResult::message() const
{
    switch (failedStep) {
    case ListingStep::None: return QStringLiteral("The listing was written.");
    case ListingStep::OpenInput: return QStringLiteral("Cannot open the input file %1: %2.").arg(printedName(path), cause);
    case ListingStep::TooLarge:
        return QStringLiteral("The listing of %1 would define a program of %2, more than a calculator file holds, so it "
                              "was not written. %3").arg(printedName(path), cause, remedy());
    case ListingStep::CreateListing: return QStringLiteral("Cannot create the listing %1: %2.").arg(printedName(path), cause);
    case ListingStep::Read: return QStringLiteral("Cannot read the input file %1: %2.").arg(printedName(path), cause);
    case ListingStep::Write: return QStringLiteral("Cannot write the listing %1: %2.").arg(printedName(path), cause);
    case ListingStep::Close: return QStringLiteral("Cannot close the listing %1: %2.").arg(printedName(path), cause);
    case ListingStep::Cancelled:
        return QStringLiteral("The conversion was cancelled; the listing %1 was left as it was.").arg(printedName(path));
    }
    // Reached only for a step value that the switch does not name, which then shows the bare
    // cause.
    return cause;
}
