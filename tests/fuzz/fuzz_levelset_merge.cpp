// Any three inputs as the base, ours and theirs of a merge, cut apart at
// the first two 0xFF bytes: the merge never fails to end; whatever it
// makes reads back as a levelset; what both sides did alike is taken once
// (ours and theirs the same: ours to the byte), what one side alone did is
// that side (theirs the base: ours; ours the base: theirs in ours's line
// ends); and where --check takes all three, it takes a clean merge too.
#include "fuzz_check.h"
#include "levelset/levelset_check.h"
#include "levelset/levelset_merge.h"
#include "levelset/levelset_parts.h"

#include <QBuffer>
#include <QList>

#include <cstdint>

namespace {

bool checkTakes(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return !LevelsetCheck::of(LevelsetReader::summarize(buffer), QStringLiteral("merged"), false).problem;
}

bool hasLineEnd(const QByteArray &bytes)
{
    return bytes.contains('\n') || bytes.contains('\r');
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
    const QByteArray result = merged.result.bytes();
    FUZZ_CHECK(LevelsetParts::read(result).error.isEmpty());
    if (merged.conflicts.empty() && checkTakes(versions[0]) && checkTakes(versions[1]) && checkTakes(versions[2]))
        FUZZ_CHECK(checkTakes(result));
    const LevelsetMerge::Merged alike = LevelsetMerge::merge(base, ours, ours);
    FUZZ_CHECK(alike.result.bytes() == versions[1] && alike.conflicts.empty());
    FUZZ_CHECK(LevelsetMerge::merge(base, ours, base).result.bytes() == versions[1]);
    const QByteArray theirsInOurs = versions[2] == versions[1] || !hasLineEnd(versions[1])
                                        ? versions[2]
                                        : QByteArray(LevelsetParts::withLf(versions[2])).replace('\n', ours.lineEnd);
    FUZZ_CHECK(LevelsetMerge::merge(ours, ours, theirs).result.bytes() == theirsInOurs);
    return 0;
}
