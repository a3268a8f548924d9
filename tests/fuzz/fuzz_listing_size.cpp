// Any bytes as a listing for calcpack --check: the count ends, never goes
// negative, and does not depend on where the reads split the listing.
#include "constant_expression.h"
#include "fuzz_check.h"
#include "listing_size.h"

#include <QBuffer>

#include <cstdint>

namespace {

// A device that hands out at most a few bytes per read.
class TrickleBuffer : public QBuffer {
public:
    using QBuffer::QBuffer;

protected:
    qint64 readData(char *data, qint64 maximum) override { return QBuffer::readData(data, std::min<qint64>(maximum, 7)); }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer whole(&bytes);
    whole.open(QIODevice::ReadOnly);
    const ListingSize::Measured measured = ListingSize::measure(whole);
    FUZZ_CHECK(measured.error.isEmpty());
    FUZZ_CHECK(measured.bytes >= 0);

    TrickleBuffer trickled(&bytes);
    trickled.open(QIODevice::ReadOnly);
    FUZZ_CHECK(ListingSize::measure(trickled).bytes == measured.bytes);

    constantExpressionValue(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return 0;
}
