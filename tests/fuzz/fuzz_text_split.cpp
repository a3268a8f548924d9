// Any bytes as a text to split (the first byte chooses Line Split, LF line
// ends and a small limit): the parts join to the text, each fits the limit,
// each ends where a character begins (never between a CR and the byte after
// it), and a part ends within a word only when it holds no blank it could
// end after.
#include "fuzz_check.h"
#include "listing/text_split.h"

#include <algorithm>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    ListingEncoding encoding;
    encoding.lineSplit = data[0] & 1;
    encoding.lfLineEnds = data[0] & 2;
    // Room for the framing and for a text line's padding, and little more, so that small inputs make many parts.
    const qint64 limit = framingProgramBytes + 24 + (data[0] >> 2);
    const QByteArray text(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    const QList<qsizetype> ends = TextSplit::ends(text, encoding, limit);
    // Where a character begins, reading from the start: a CR takes the byte after it.
    std::vector<bool> begins(static_cast<std::size_t>(text.size()) + 1, false);
    for (qsizetype at = 0; at <= text.size(); at += at < text.size() && text[at] == '\r' ? 2 : 1)
        begins[static_cast<std::size_t>(std::min(at, text.size()))] = true;
    begins.back() = true; // the text's end, even right after a CR
    FUZZ_CHECK(!ends.isEmpty() && ends.last() == text.size());
    qsizetype begin = 0;
    for (const qsizetype end : ends) {
        FUZZ_CHECK(end > begin || text.isEmpty());
        FUZZ_CHECK(TextSplit::programBytes(text.mid(begin, end - begin), encoding) <= limit);
        FUZZ_CHECK(begins[static_cast<std::size_t>(end)]);
        if (end < text.size() && end > begin) {
            const char last = text[end - 1];
            const bool afterALineEnd = last == '\n' || (end >= 2 && text[end - 2] == '\r' && begins[static_cast<std::size_t>(end - 2)]);
            // A blank the part could end after: one that no line-ending CR follows.
            bool blankToEndAfter = false;
            for (qsizetype at = begin + 1; at < end && !blankToEndAfter; ++at)
                blankToEndAfter = (text[at - 1] == ' ' || text[at - 1] == '\t') && begins[static_cast<std::size_t>(at)]
                    && !(text[at] == '\r' && begins[static_cast<std::size_t>(at)])
                    && TextSplit::programBytes(text.mid(begin, at - begin), encoding) <= limit;
            FUZZ_CHECK(afterALineEnd || last == ' ' || last == '\t' || !blankToEndAfter);
        }
        begin = end;
    }
    return 0;
}
