// The picture of what changed between two versions of a levelset: a changed
// cell framed in its place, a deleted level crossed out, and nothing drawn
// of levels that stayed.
#include "levelset/levelset_parts.h"
#include "levelset/record_text.h"
#include "picture/diff_sheet.h"

#include <QTest>

namespace {

constexpr QRgb frame = 0xFFE00000;

TileGrid::Tiles blank()
{
    TileGrid::Tiles tiles;
    for (auto &row : tiles)
        row.fill(TileKind::Blank);
    return tiles;
}

LevelsetParts levelset(const std::vector<TileGrid::Tiles> &levels)
{
    QByteArray bytes = ".db \"QRXLVL\",0\r\n.db " + QByteArray::number(qsizetype(levels.size())) + "\r\n";
    for (const TileGrid::Tiles &tiles : levels)
        bytes += RecordText::lines(tiles);
    return LevelsetParts::read(bytes);
}

// Where the framed pixels are, or an empty rectangle.
QRect framed(const QImage &sheet)
{
    QRect found;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (sheet.pixel(x, y) == frame)
                found |= QRect(x, y, 1, 1);
    return found;
}

} // namespace

class DiffSheetTest : public QObject {
    Q_OBJECT

private slots:
    void aChangedCellIsFramedInItsPlace()
    {
        TileGrid::Tiles walled = blank();
        walled[0].fill(TileKind::Wall);
        TileGrid::Tiles painted = walled;
        painted[2][4] = TileKind::Bomb;
        const QImage sheet = DiffSheet::draw(levelset({walled, blank()}), levelset({painted, blank()}), {}).image;
        // The first level's picture: under the title line and its own caption line.
        const int pitch = DiffSheet::leastScale + 1;
        const QRect cell(LevelSheet::margin + 1 + 4 * pitch,
                         LevelSheet::margin + 2 * LevelSheet::textLinePixels + LevelSheet::margin + 1 + 2 * pitch,
                         DiffSheet::leastScale, DiffSheet::leastScale);
        const QRect found = framed(sheet);
        QVERIFY2(!found.isEmpty() && cell.contains(found),
                 qPrintable(QStringLiteral("framed %1,%2 %3x%4").arg(found.x()).arg(found.y()).arg(found.width()).arg(found.height())));
    }

    void aDeletedLevelIsCrossedOut()
    {
        TileGrid::Tiles walled = blank();
        walled[0].fill(TileKind::Wall);
        const QImage sheet = DiffSheet::draw(levelset({walled, blank()}), levelset({blank()}), {}).image;
        const QRect found = framed(sheet);
        // From corner to corner of the level's picture.
        QVERIFY(found.width() >= TileGrid::columns * (DiffSheet::leastScale + 1) - 2);
        QVERIFY(found.height() >= TileGrid::rows * (DiffSheet::leastScale + 1) - 2);
    }

    void levelsThatStayedAreNotDrawn()
    {
        TileGrid::Tiles walled = blank();
        walled[0].fill(TileKind::Wall);
        const QImage same = DiffSheet::draw(levelset({walled, blank()}), levelset({blank(), walled}), {}).image;
        QVERIFY(framed(same).isEmpty());
        const QImage added = DiffSheet::draw(levelset({walled}), levelset({walled, blank()}), {}).image;
        // A row of levels on the sheet, where none stood before: the one added.
        QCOMPARE(added.height() - same.height(),
                 LevelSheet::textLinePixels + TileGrid::rows * (DiffSheet::leastScale + 1) + 1 + LevelSheet::margin);
    }
};

QTEST_MAIN(DiffSheetTest)
#include "tst_diff_sheet.moc"
