#include "levelset/written_record.h"

#include <array>
#include <cstdint>

namespace WrittenRecord {

namespace {

constexpr std::size_t columns = TileGrid::columns;
constexpr std::size_t secondBlock = LevelRecord::linesPerBlock * lineSize;

// Each byte of a written record is a given character or, where a code
// stands, a digit: byte - lowest[i] <= spread[i], unsigned, for every i.
struct Layout {
    std::array<std::uint8_t, size> lowest{};
    std::array<std::uint8_t, size> spread{};
};

constexpr Layout layout = [] {
    Layout made{};
    for (std::size_t line = 0; line < LevelRecord::lineCount; ++line) {
        const std::size_t start = line * lineSize;
        const bool zeroLine = line % LevelRecord::linesPerBlock == TileGrid::rows;
        for (std::size_t at = 0; at < 4; ++at)
            made.lowest[start + at] = static_cast<std::uint8_t>(".db "[at]);
        for (std::size_t column = 0; column < columns; ++column) {
            made.lowest[start + codeAt(column)] = '0';
            made.spread[start + codeAt(column)] = zeroLine ? 0 : 9;
            if (column > 0)
                made.lowest[start + codeAt(column) - 1] = ',';
        }
        made.lowest[start + lineSize - 2] = '\r';
        made.lowest[start + lineSize - 1] = '\n';
    }
    return made;
}();

// The second block holds the first block's bytes, but for the codes of the
// kinds that have another code there: spelled out so that compilers turn
// the test into vector compares, and kept true to the codes here.
// Each in a form without branches: '1' and '3', and '2', '4', '8' and '9'.
constexpr std::uint8_t raisedInSecondBlock(std::uint8_t byte) { return (byte | 2) == '3'; }
constexpr std::uint8_t codesNothingInFirstBlock(std::uint8_t byte)
{
    return std::uint8_t(byte == '2') | std::uint8_t(byte == '4') | std::uint8_t((byte | 1) == '9');
}

static_assert([] {
    for (std::uint8_t digit = '0'; digit <= '9'; ++digit) {
        bool coded = false;
        for (const TileKindFacts &facts : tileKinds) {
            if (facts.firstBlockCode != digit)
                continue;
            coded = true;
            if (facts.secondBlockCode != digit + raisedInSecondBlock(digit))
                return false;
        }
        if (coded == bool(codesNothingInFirstBlock(digit)))
            return false;
    }
    return true;
}(), "the block codes changed: change raisedInSecondBlock() and codesNothingInFirstBlock() with them");

// The rows of the first block and of the second, with the first bytes of
// their zero lines, ".db 0", which agree too: a whole number of vectors.
constexpr std::size_t comparedPerBlock = 208;
static_assert(comparedPerBlock % 16 == 0 && comparedPerBlock >= TileGrid::rows * lineSize
              && comparedPerBlock <= TileGrid::rows * lineSize + codeAt(0) + 1);

bool blocksAgree(const unsigned char *bytes)
{
    std::uint8_t misfits = 0;
    for (std::size_t at = 0; at < comparedPerBlock; ++at) {
        const std::uint8_t first = bytes[at];
        const std::uint8_t second = static_cast<std::uint8_t>(first + raisedInSecondBlock(first));
        misfits |= static_cast<std::uint8_t>(codesNothingInFirstBlock(first) | std::uint8_t(bytes[secondBlock + at] != second));
    }
    return misfits == 0;
}

} // namespace

bool isLine(std::string_view line)
{
    if (line.size() != lineSize - 2 || line.substr(0, 4) != ".db ")
        return false;
    for (std::size_t column = 0; column < columns; ++column) {
        const char digit = line[codeAt(column)];
        if (digit < '0' || digit > '9' || (column > 0 && line[codeAt(column) - 1] != ','))
            return false;
    }
    return true;
}

bool matches(const char *record)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(record);
    // One pass without branches over the whole record, which compilers turn
    // into vector compares.
    std::uint8_t misfits = 0;
    for (std::size_t at = 0; at < size; ++at)
        misfits |= static_cast<std::uint8_t>(static_cast<std::uint8_t>(bytes[at] - layout.lowest[at]) > layout.spread[at]);
    return misfits == 0 && blocksAgree(bytes);
}

TileGrid::Tiles tiles(const char *record)
{
    // A record that matches holds a code of the first block at each place: looked up without a check.
    const auto &kinds = LevelRecord::detail::kindsOfDigits[0];
    TileGrid::Tiles tiles;
    for (std::size_t row = 0; row < std::size_t(TileGrid::rows); ++row)
        for (std::size_t column = 0; column < columns; ++column)
            tiles[row][column] = static_cast<TileKind>(kinds[static_cast<std::size_t>(record[row * lineSize + codeAt(column)] - '0')]);
    return tiles;
}

std::array<int, tileKinds.size()> counts(const char *record)
{
    // Counted by digit first, then the digits given their kinds: no code is
    // looked up cell by cell. Four tallies, one for each fourth column, so
    // that a run of one kind does not wait on its own count from cell to cell.
    std::array<std::array<int, 10>, 4> digits{};
    for (std::size_t row = 0; row < std::size_t(TileGrid::rows); ++row) {
        const char *line = record + row * lineSize + codeAt(0);
        for (std::size_t column = 0; column < columns; ++column)
            ++digits[column % 4][static_cast<std::size_t>(line[2 * column] - '0')];
    }
    std::array<int, tileKinds.size()> counted{};
    for (const TileKindFacts &facts : tileKinds) {
        const auto digit = static_cast<std::size_t>(facts.firstBlockCode - '0');
        counted[static_cast<std::size_t>(facts.kind)] = digits[0][digit] + digits[1][digit] + digits[2][digit] + digits[3][digit];
    }
    return counted;
}

} // namespace WrittenRecord
