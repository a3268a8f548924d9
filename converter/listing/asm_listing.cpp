#include "listing/asm_listing.h"

#include "listing/listing_encoding.h"
#include "regular_file.h"
#include "replacing_file.h"
#include "same_file.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>


namespace {

ListingResult failure(ListingStep step, const QString &path, const QString &cause)
{
    return ListingResult{step, path, cause};
}

// The input is opened to read only, a regular file or nothing: a missing
// one in an existing folder is created empty, in the same step.
ListingResult openInput(QFile &input, const QString &path)
{
    const RegularFile::Opened opened =
        RegularFile::openInto(input, path, O_RDONLY | O_CREAT, QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!opened.ok())
        return failure(ListingStep::OpenInput, path, opened.problem);
    return {};
}

// The new listing goes to a temporary file beside the old one and takes its
// name only when it is complete; until then the old listing stays untouched.
ListingResult createListing(ReplacingFile &listing, const QString &inputPath, const QString &path)
{
    if (isSameFile(inputPath, path))
        return failure(ListingStep::CreateListing, path, QStringLiteral("it is the input file itself"));
    if (const std::optional<QString> problem = RegularFile::problemAt(path))
        return failure(ListingStep::CreateListing, path, *problem);
    if (!listing.openForWriting())
        return failure(ListingStep::CreateListing, path, listing.errorString());
    return {};
}

} // namespace

ListingResult AsmListingWriter::writeListing(const QString &inputPath, const QString &listingPath,
                                             bool lineSplit)
{
    QFile input;
    if (ListingResult opened = openInput(input, inputPath); !opened.ok())
        return opened;
    // A text whose listing no calculator file could hold is told before the long work of writing it.
    if (m_largestProgram > 0) {
        const ProgramSize size = programSize(input, {lineSplit, m_lfLineEnds, m_readSize, {}}, m_largestProgram);
        if (!size.readError.isEmpty())
            return failure(ListingStep::Read, inputPath, size.readError);
        if (size.pastLimit) {
            ListingResult tooLarge = failure(ListingStep::TooLarge, inputPath,
                                             QStringLiteral("more than %1 bytes").arg(m_largestProgram));
            // Line Split's padding may be what makes it too large.
            if (lineSplit && input.seek(0)) {
                const ProgramSize plain = programSize(input, {false, m_lfLineEnds, m_readSize, {}}, m_largestProgram);
                if (plain.readError.isEmpty() && !plain.pastLimit)
                    tooLarge.bytesWithoutLineSplit = plain.bytes;
            }
            return tooLarge;
        }
        if (!input.seek(0))
            return failure(ListingStep::Read, inputPath, input.errorString());
    }
    ReplacingFile listing(listingPath);
    if (ListingResult created = createListing(listing, inputPath, listingPath); !created.ok())
        return created;

    ListingResult result = encodeListing(input, input.size(), listing, lineSplit);
    // A cancel that came while the last block was converted still keeps the older listing.
    if (result.ok() && m_progress && !m_progress(result.inputBytes, result.inputBytes))
        result = failure(ListingStep::Cancelled, QString(), QStringLiteral("cancelled"));
    if (!result.ok())
        result.path = result.failedStep == ListingStep::Read ? inputPath : listingPath;
    else if (!listing.commit())
        result = failure(ListingStep::Close, listingPath, listing.errorString());
    else
        result.listingIdentity = listing.identity();
    return result;
}

ListingResult AsmListingWriter::encodeListing(QIODevice &input, qint64 inputSize, QIODevice &listing,
                                              bool lineSplit)
{
    return ::encodeListing(input, inputSize, listing, {lineSplit, m_lfLineEnds, m_readSize, m_progress});
}
