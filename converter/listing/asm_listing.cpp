#include "listing/asm_listing.h"

#include "listing/listing_encoding.h"
#include "replacing_file.h"
#include "same_file.h"

#include <QFile>
#include <QFileInfo>


namespace {

ListingResult failure(ListingStep step, const QString &path, const QString &cause)
{
    return ListingResult{step, path, cause};
}

// Why an existing path is no file to read or replace, or empty text. Only
// regular files are taken: opening a named pipe waits for its other end, and
// a device may never end.
QString notARegularFile(const QFileInfo &info)
{
    if (info.isDir())
        return QStringLiteral("it is a folder");
    if (info.exists() && !info.isFile())
        return QStringLiteral("it is not a regular file (a pipe, a device or a socket)");
    return {};
}

ListingResult openInput(QFile &input, const QString &path)
{
    const QFileInfo info(path);
    if (const QString problem = notARegularFile(info); !problem.isEmpty())
        return failure(ListingStep::OpenInput, path, problem);
    input.setFileName(path);
    if (!info.exists()) {
        // A file that does not exist yet is converted as an empty one.
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return failure(ListingStep::OpenInput, path, created.errorString());
    }
    if (!input.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failure(ListingStep::OpenInput, path, input.errorString());
    return {};
}

// The new listing goes to a temporary file beside the old one and takes its
// name only when it is complete; until then the old listing stays untouched.
ListingResult createListing(ReplacingFile &listing, const QString &inputPath, const QString &path)
{
    if (isSameFile(inputPath, path))
        return failure(ListingStep::CreateListing, path, QStringLiteral("it is the input file itself"));
    if (const QString problem = notARegularFile(QFileInfo(path)); !problem.isEmpty())
        return failure(ListingStep::CreateListing, path, problem);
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
