// The kinds stay apart in every picture of a level, in grey too: each cell
// of the six kinds, turned to grey, shows a pattern of its own, at every size
// the pictures and sheets draw cells, and the legends show the same cells.
#include "picture/level_picture.h"
#include "picture/level_sheet.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// The grey values of a cell's pixels, row by row.
QList<int> greyOf(const QImage &image, const QRect &cell)
{
    QList<int> grey;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            grey << qGray(image.pixel(x, y));
    return grey;
}

} // namespace

class LevelPictureTest : public QObject {
    Q_OBJECT

private slots:
    void theKindsStayApartInGrey_data()
    {
        QTest::addColumn<int>("cellSize");
        QTest::newRow("Open Level and the Rewrite box") << LevelPicture::cellPixels;
        QTest::newRow("a picture sheet, as small as it draws marks") << 5;
        QTest::newRow("the printed sheet") << 12;
        QTest::newRow("one level as a picture") << LevelSheet::levelCellPixels;
    }

    void theKindsStayApartInGrey()
    {
        QFETCH(int, cellSize);
        TileGrid::Tiles tiles{};
        for (auto &row : tiles)
            row.fill(TileKind::Blank);
        for (const TileKindFacts &facts : tileKinds)
            tiles[0][static_cast<std::size_t>(facts.kind)] = facts.kind;
        const QImage picture = LevelPicture::draw(tiles, cellSize);
        QList<QList<int>> patterns;
        for (const TileKindFacts &facts : tileKinds) {
            const QRect cell(1 + static_cast<int>(facts.kind) * (cellSize + 1), 1, cellSize, cellSize);
            const QList<int> pattern = greyOf(picture, cell);
            QVERIFY2(!patterns.contains(pattern), facts.name);
            patterns << pattern;
            // The legend's cell is the level's.
            QImage legend(cellSize, cellSize, QImage::Format_RGB32);
            QPainter painter(&legend);
            LevelPicture::drawCell(painter, legend.rect(), facts.kind);
            painter.end();
            QCOMPARE(greyOf(legend, legend.rect()), pattern);
        }
        // Two kinds differ not in a pixel or two: by a shape that can be seen.
        for (qsizetype one = 0; one < patterns.size(); ++one)
            for (qsizetype other = one + 1; other < patterns.size(); ++other) {
                int differing = 0;
                for (qsizetype pixel = 0; pixel < patterns[one].size(); ++pixel)
                    differing += std::abs(patterns[one][pixel] - patterns[other][pixel]) > 40;
                QVERIFY2(differing >= cellSize, qPrintable(QStringLiteral("%1 and %2: %3 pixels")
                                                                .arg(tileKinds[one].name, tileKinds[other].name)
                                                                .arg(differing)));
            }
    }
};

QTEST_MAIN(LevelPictureTest)
#include "tst_level_picture.moc"
