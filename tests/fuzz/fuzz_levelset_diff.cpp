// Any two inputs as an older and a newer levelset, cut apart at the first
// 0xFF byte: the diff never fails to end; no line it tells holds a control
// character that could steer a terminal, notes or not; a levelset compared
// with itself differs in nothing; and each levelset as text for git is
// lines ended by LF alone, a heading and 7 lines of 12 letters a level.
#include "fuzz_check.h"
#include "fuzz_two_levelsets.h"
#include "levelset/levelset_diff.h"
#include "levelset/levelset_parts.h"
#include "levelset/levelset_text.h"
#include "model/tile_kind.h"

#include <QList>

#include <algorithm>
#include <cstdint>

namespace {

bool printable(const QString &line)
{
    return std::none_of(line.begin(), line.end(), [](QChar character) {
        return character.unicode() < 0x20 || (character.unicode() >= 0x7f && character.unicode() < 0xa0);
    });
}

bool isRowOfLetters(const QByteArray &line)
{
    return line.size() == 12 && std::all_of(line.begin(), line.end(), [](char letter) {
        return std::any_of(std::begin(tileKinds), std::end(tileKinds),
                           [letter](const TileKindFacts &facts) { return facts.letter == letter; });
    });
}

// A note line may read "level" too: a level is a heading with its 7 rows.
void checkText(const LevelsetParts &levelset)
{
    const QByteArray text = LevelsetText::of(levelset);
    FUZZ_CHECK(!text.contains('\r') && text.endsWith('\n'));
    const QList<QByteArray> lines = text.split('\n');
    qsizetype levels = 0;
    for (qsizetype at = 0; at + 7 < lines.size(); ++at)
        if (lines[at] == "level"
            && std::all_of(lines.begin() + at + 1, lines.begin() + at + 8, isRowOfLetters))
            ++levels;
    FUZZ_CHECK(levels >= qsizetype(levelset.levelTiles().size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto versions = twoLevelsets(data, size);
    if (!versions)
        return 0;
    const auto &[older, newer] = *versions;
    for (const bool notes : {false, true})
        for (const QString &line : LevelsetDiff::lines(older, newer, notes))
            FUZZ_CHECK(printable(line));
    FUZZ_CHECK(LevelsetDiff::lines(newer, newer, true).isEmpty());
    checkText(older);
    checkText(newer);
    return 0;
}
