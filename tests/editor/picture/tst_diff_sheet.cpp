// The picture of what changed between two versions of a levelset: a changed
// cell framed in its place with its older kind readable in it, a deleted
// level crossed out, moves and copies captioned, nothing drawn of levels
// that stayed; and the same as pages, any number of levels, each whole.
#include "levelset/levelset_parts.h"
#include "levelset/record_text.h"
#include "picture/diff_sheet.h"

#include <QBuffer>
#include <QPdfWriter>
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

// The picture's cell at `row`, `column` (from 0) of the sheet's first level.
QRect firstLevelCell(int row, int column)
{
    // Under the title line and the level's own caption line.
    const int pitch = DiffSheet::leastScale + 1;
    return QRect(LevelSheet::margin + 1 + column * pitch,
                 LevelSheet::margin + 2 * LevelSheet::textLinePixels + LevelSheet::margin + 1 + row * pitch,
                 DiffSheet::leastScale, DiffSheet::leastScale);
}

QStringList captionsOf(const std::vector<DiffSheet::Change> &changes)
{
    QStringList captions;
    for (const DiffSheet::Change &change : changes)
        captions << change.caption;
    return captions;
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
        const QRect cell = firstLevelCell(2, 4);
        const QRect found = framed(sheet);
        // On the lines around the cell, and no further.
        QVERIFY2(!found.isEmpty() && cell.adjusted(-2, -2, 2, 2).contains(found) && found.contains(cell),
                 qPrintable(QStringLiteral("framed %1,%2 %3x%4").arg(found.x()).arg(found.y()).arg(found.width()).arg(found.height())));
    }

    // The older kind fills the lower right half of the cell, clear of the
    // frame: a third of the cell at least, where a corner under the frame was a few pixels.
    void theOlderKindIsReadableInItsCell()
    {
        TileGrid::Tiles was = blank();
        was[3][6] = TileKind::Wall;
        TileGrid::Tiles now = blank();
        now[3][6] = TileKind::Bomb;
        const QImage sheet = DiffSheet::draw(levelset({was}), levelset({now}), {}).image;
        const QRect cell = firstLevelCell(3, 6);
        const QRgb wall = QColor::fromRgb(factsOf(TileKind::Wall).colour).rgb();
        int wallPixels = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                wallPixels += sheet.pixel(x, y) == wall;
        QVERIFY2(wallPixels * 3 >= cell.width() * cell.height(), qPrintable(QString::number(wallPixels)));
        QCOMPARE(sheet.pixel(cell.bottomRight() - QPoint(2, 2)), wall);
        QVERIFY(sheet.pixel(cell.topLeft() + QPoint(2, 2)) != wall);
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

    void eachChangeIsCaptioned_data()
    {
        QTest::addColumn<std::vector<TileGrid::Tiles>>("older");
        QTest::addColumn<std::vector<TileGrid::Tiles>>("newer");
        QTest::addColumn<QStringList>("captions");
        TileGrid::Tiles a = blank(), b = blank(), c = blank(), d = blank();
        a[0].fill(TileKind::Wall);
        b[6].fill(TileKind::Poison);
        c[3].fill(TileKind::Bomb);
        d[1][1] = TileKind::TimeInc;
        TileGrid::Tiles aPainted = a;
        aPainted[4][4] = TileKind::TimeDec;
        using Levels = std::vector<TileGrid::Tiles>;
        QTest::newRow("the same") << Levels{a, b, c} << Levels{a, b, c} << QStringList{};
        QTest::newRow("changed in place") << Levels{a, b, c} << Levels{aPainted, b, c} << QStringList{"1"};
        QTest::newRow("one inserted: the others stayed") << Levels{a, b, c} << Levels{d, a, b, c} << QStringList{"1 added"};
        QTest::newRow("moved") << Levels{a, b, c} << Levels{b, c, a} << QStringList{"3 moved from 1"};
        QTest::newRow("copied") << Levels{a, b, c} << Levels{a, b, c, a} << QStringList{"4 a copy of 1"};
        QTest::newRow("deleted") << Levels{a, b, c} << Levels{a, c} << QStringList{"2 deleted"};
        QTest::newRow("moved and changed") << Levels{a, b, c} << Levels{b, c, aPainted} << QStringList{"3 (was 1)"};
        QTest::newRow("changed in the place of one deleted") << Levels{b, a, c} << Levels{aPainted, c} << QStringList{"1", "2 deleted"};
    }

    void eachChangeIsCaptioned()
    {
        QFETCH(std::vector<TileGrid::Tiles>, older);
        QFETCH(std::vector<TileGrid::Tiles>, newer);
        QFETCH(QStringList, captions);
        QCOMPARE(captionsOf(DiffSheet::changes(levelset(older), levelset(newer))), captions);
    }

    // A moved level takes a row on the sheet; levels that stayed take none.
    void movedLevelsAreDrawnAndStayedOnesAreNot()
    {
        TileGrid::Tiles walled = blank();
        walled[0].fill(TileKind::Wall);
        TileGrid::Tiles bombed = blank();
        bombed[2].fill(TileKind::Bomb);
        const QImage same = DiffSheet::draw(levelset({walled, bombed}), levelset({walled, bombed}), {}).image;
        const QImage moved = DiffSheet::draw(levelset({walled, bombed, blank()}), levelset({bombed, blank(), walled}), {}).image;
        QVERIFY(framed(same).isEmpty() && framed(moved).isEmpty());
        QCOMPARE(moved.height() - same.height(),
                 LevelSheet::textLinePixels + TileGrid::rows * (DiffSheet::leastScale + 1) + 1 + LevelSheet::margin);
    }

    // Pages of 1,000 changed levels, past what one picture holds: as many
    // pages as whole levels fill, a page's levels drawn at a time.
    void pagesHoldEveryLevelWhole()
    {
        std::vector<TileGrid::Tiles> many;
        for (int number = 0; number < 1000; ++number) {
            TileGrid::Tiles tiles = blank();
            tiles[number / 12 % 7][number % 12] = TileKind::Bomb;
            tiles[number / 84 % 7][number / 588] = TileKind::Poison;
            many.push_back(tiles);
        }
        const std::vector<DiffSheet::Change> changes = DiffSheet::changes(levelset({}), levelset(many));
        QCOMPARE(changes.size(), std::size_t(1000));
        QBuffer pdf;
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        QPdfWriter writer(&pdf);
        SheetPages::useA4(writer);
        const SheetPages::Drawing drawing = SheetPages::draw(writer, DiffSheet::pagesOf(changes, "a.z80 -> b.z80"));
        QVERIFY2(drawing.outcome == SheetPages::Drawing::Outcome::Done, qPrintable(drawing.problem));
        const int perPage = SheetPages::levelsPerPage(writer);
        QVERIFY(perPage > 1 && perPage < 1000);
        QCOMPARE(pdf.data().count("/Type /Page\n"), (1000 + perPage - 1) / perPage);
    }
};

QTEST_MAIN(DiffSheetTest)
#include "tst_diff_sheet.moc"
