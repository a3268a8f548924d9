// Any three inputs as the base, ours and theirs of a merge, cut apart at
// the first two 0xFF bytes: the merge never fails to end; whatever it
// makes reads back as a levelset, and where every header of the three
// declared its levels, every header of a clean merge does too, as --check
// asks; and where theirs is the base, the merge is ours to the byte.
#include "fuzz_check.h"
#include "levelset/levelset_merge.h"
#include "levelset/levelset_parts.h"

#include <cstdint>

namespace {

bool countsAgree(const LevelsetParts &levelset)
{
    for (const std::size_t header : levelset.headers()) {
        bool number = false;
        if (levelset.parts[header].count.trimmed().toLongLong(&number) != levelset.levelsBehind(header) || !number)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> versions = bytes.split('\xff');
    if (versions.size() < 3)
        return 0;
    const LevelsetParts base = LevelsetParts::read(versions[0]);
    const LevelsetParts ours = LevelsetParts::read(versions[1]);
    const LevelsetParts theirs = LevelsetParts::read(versions[2]);
    if (!base.error.isEmpty() || !ours.error.isEmpty() || !theirs.error.isEmpty())
        return 0;
    FUZZ_CHECK(ours.bytes() == versions[1]);
    const LevelsetMerge::Merged merged = LevelsetMerge::merge(base, ours, theirs);
    const LevelsetParts again = LevelsetParts::read(merged.result.bytes());
    FUZZ_CHECK(again.error.isEmpty());
    if (merged.conflicts.isEmpty() && countsAgree(base) && countsAgree(ours) && countsAgree(theirs))
        FUZZ_CHECK(countsAgree(again));
    FUZZ_CHECK(LevelsetMerge::merge(base, ours, base).result.bytes() == versions[1]);
    return 0;
}
