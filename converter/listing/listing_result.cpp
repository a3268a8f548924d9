#include "listing/listing_result.h"

// Why the program is larger than the text, and what makes it fit.
QString ListingResult::remedy() const
{
    if (bytesWithoutLineSplit > 0)
        return QStringLiteral("Line Split pads each line of the text to a multiple of 24 characters; "
                              "without it the program would be %1 bytes, which a file holds.")
            .arg(bytesWithoutLineSplit);
    return QStringLiteral("Only a shorter text fits in one program: build it in parts, each a program of its own.");
}

QString ListingResult::message() const
{
    switch (failedStep) {
    case ListingStep::None: return QStringLiteral("The listing was written.");
    case ListingStep::OpenInput: return QStringLiteral("Cannot open the input file %1: %2.").arg(path, cause);
    case ListingStep::TooLarge:
        return QStringLiteral("The listing of %1 would define a program of %2, more than a calculator file holds, so it "
                              "was not written. %3").arg(path, cause, remedy());
    case ListingStep::CreateListing: return QStringLiteral("Cannot create the listing %1: %2.").arg(path, cause);
    case ListingStep::Read: return QStringLiteral("Cannot read the input file %1: %2.").arg(path, cause);
    case ListingStep::Write: return QStringLiteral("Cannot write the listing %1: %2.").arg(path, cause);
    case ListingStep::Close: return QStringLiteral("Cannot close the listing %1: %2.").arg(path, cause);
    case ListingStep::Cancelled:
        return QStringLiteral("The conversion was cancelled; the listing %1 was left as it was.").arg(path);
    }
    return cause;
}
