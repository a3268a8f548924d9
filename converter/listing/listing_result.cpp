#include "listing/listing_result.h"

QString ListingResult::message() const
{
    switch (failedStep) {
    case ListingStep::None: return QStringLiteral("The listing was written.");
    case ListingStep::OpenInput: return QStringLiteral("Cannot open the input file %1: %2.").arg(path, cause);
    case ListingStep::TooLarge:
        return QStringLiteral("The listing of %1 would define a program of %2, more than a calculator file holds, so it "
                              "was not written.").arg(path, cause);
    case ListingStep::CreateListing: return QStringLiteral("Cannot create the listing %1: %2.").arg(path, cause);
    case ListingStep::Read: return QStringLiteral("Cannot read the input file %1: %2.").arg(path, cause);
    case ListingStep::Write: return QStringLiteral("Cannot write the listing %1: %2.").arg(path, cause);
    case ListingStep::Close: return QStringLiteral("Cannot close the listing %1: %2.").arg(path, cause);
    case ListingStep::Cancelled:
        return QStringLiteral("The conversion was cancelled; the listing %1 was left as it was.").arg(path);
    }
    return cause;
}
