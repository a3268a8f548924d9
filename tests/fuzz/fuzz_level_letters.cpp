// Any bytes as the text typed or pasted into Level as Text: it is a level
// or refused with a sentence naming a line, and a level read back from its
// own letters is that level.
#include "fuzz_check.h"
#include "model/level_letters.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto read = LevelLetters::read(text);
    if (const auto *problem = std::get_if<LevelLetters::Problem>(&read)) {
        FUZZ_CHECK(problem->sentence.contains("line") && problem->sentence.endsWith(u'.'));
        for (const QChar character : problem->sentence)
            FUZZ_CHECK(character.isPrint() || character == u' ');
        return 0;
    }
    const TileGrid::Tiles &tiles = std::get<TileGrid::Tiles>(read);
    const auto again = LevelLetters::read(LevelLetters::of(tiles));
    FUZZ_CHECK(std::holds_alternative<TileGrid::Tiles>(again) && std::get<TileGrid::Tiles>(again) == tiles);
    return 0;
}
