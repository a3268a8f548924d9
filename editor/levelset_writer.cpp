/*
 * Builds levelset text in memory and appends it to one file opened unbuffered for appending.
 * openLevelset() must succeed first; after that, writeHeader() and writeLevel() each append their
 * lines in one write. writeLevel() writes a record as two blocks from the same grid, closing and
 * reopening the file between them. Each of those calls clears the last error, and a failure sets a
 * new one through fail() and returns false.
 */
#include "levelset_writer.h"

#include "tile_grid.h"

#include <QFileInfo>

namespace {

const QByteArray lineEnd = QByteArrayLiteral("\r\n");
const QByteArray zeroLine = QByteArrayLiteral(".db 0,0,0,0,0,0,0,0,0,0,0,0");

constexpr QIODevice::OpenMode appendMode = QIODevice::Append | QIODevice::Unbuffered;

enum class Block { First, Second };

// Walls and bombs have one code per block and the other kinds the same code in both, so the second
// block is the first with walls '1' to '2' and bombs '3' to '4'. A value outside the enumerators
// is written as '0'.
char kindCode(TileKind kind, Block block)
{
    switch (kind) {
    case TileKind::Wall: return block == Block::First ? '1' : '2';
    case TileKind::Bomb: return block == Block::First ? '3' : '4';
    case TileKind::TimeInc: return '5';
    case TileKind::TimeDec: return '6';
    case TileKind::Poison: return '7';
    case TileKind::Blank: return '0';
    }
    return '0';
}

// Each row becomes ".db " and its codes joined by commas; a row of walls in the first block gives
// ".db 1,1,1,1,1,1,1,1,1,1,1,1". The rows are followed by the line of zeros, and every line ends
// in CR LF.
QByteArray blockLines(const std::array<std::array<TileKind, TileGrid::columns>, TileGrid::rows> &kinds,
                      Block block)
{
    QByteArray lines;
    for (const auto &row : kinds) {
        lines += ".db ";
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column > 0)
                lines += ',';
            lines += kindCode(row[column], block);
        }
        lines += lineEnd;
    }
    lines += zeroLine + lineEnd;
    return lines;
}

} // namespace

bool LevelsetWriter::openLevelset(const QString &path)
{
    closeLevelset();
    m_path.clear();
    m_error.clear();

    // Every path check comes before the open, so a refused path creates no file.
    if (path.isEmpty())
        return fail(QStringLiteral("No file was chosen."));
    // A cancelled save dialog hands back its pattern; never create a file of that name.
    if (path.contains(u'*') || path.contains(u'?'))
        return fail(QStringLiteral("\"%1\" is a file pattern, not a file.").arg(path));
    if (QFileInfo(path).isDir())
        return fail(QStringLiteral("\"%1\" is a folder.").arg(path));

    m_file.setFileName(path);
    if (!m_file.open(appendMode))
        return fail(QStringLiteral("Cannot open \"%1\": %2").arg(path, m_file.errorString()));
    m_path = path;
    return true;
}

bool LevelsetWriter::writeHeader(const QString &countText, HeaderKind kind)
{
    m_error.clear();
    QByteArray lines;
    lines += ";Created in Quarnix Level Editor v1.0" + lineEnd;
    lines += ";by the Tessary and Glyphon developers." + lineEnd;
    lines += ";bugs/comments to the Tessary issue tracker" + lineEnd;
    lines += lineEnd + lineEnd + lineEnd;
    lines += ".db \"QRXLVL\",0" + lineEnd;
    lines += ".db " + countText.toLocal8Bit() + lineEnd;
    if (kind == HeaderKind::FileNew)
        lines += lineEnd + ";Start of Level Data..." + lineEnd + lineEnd;
    return append(lines);
}

bool LevelsetWriter::writeLevel(const TileGrid &grid)
{
    m_error.clear();
    if (!isOpen())
        return fail(QStringLiteral("No levelset file is open."));

    // The whole grid is checked before anything is written, so a grid with an unbuilt cell adds
    // nothing to the file.
    std::array<std::array<TileKind, TileGrid::columns>, TileGrid::rows> kinds{};
    for (int row = 0; row < TileGrid::rows; ++row) {
        for (int column = 0; column < TileGrid::columns; ++column) {
            const auto kind = grid.kindAt(row, column);
            if (!kind)
                return fail(QStringLiteral("The level grid has not been built."));
            kinds[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = *kind;
        }
    }

    if (!append(blockLines(kinds, Block::First)))
        return false;
    // If the reopen fails, the first block stays in the file without the second, and no file is
    // open.
    m_file.close();
    if (!reopen())
        return false;
    return append(blockLines(kinds, Block::Second));
}

void LevelsetWriter::closeLevelset()
{
    m_file.close();
}

// Uses the same append mode, so writing goes on at the end of the file.
bool LevelsetWriter::reopen()
{
    m_file.setFileName(m_path);
    if (!m_file.open(appendMode))
        return fail(QStringLiteral("Cannot reopen \"%1\": %2").arg(m_path, m_file.errorString()));
    return true;
}

bool LevelsetWriter::append(const QByteArray &lines)
{
    // A write that puts out fewer bytes than asked counts as a failure; what it did write stays in
    // the file.
    if (!isOpen())
        return fail(QStringLiteral("No levelset file is open."));
    // The file is unbuffered: a write that returns has reached the operating system.
    if (m_file.write(lines) != lines.size())
        return fail(QStringLiteral("Cannot write to \"%1\": %2").arg(m_path, m_file.errorString()));
    return true;
}

bool LevelsetWriter::fail(const QString &cause)
{
    m_error = cause;
    return false;
}
