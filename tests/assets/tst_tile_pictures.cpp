/*
 * Checks the tile pictures that TilePictures draws against committed BMP files and against where
 * their ink must lie. The file test reads each BMP's header, compares sizes and RGB888 pixels with
 * the drawing, and requires the drawing to use exactly the listed colours. The shape tests measure
 * black or white ink with inkBounds and allOf over rectangles given as inclusive column and row
 * ranges.
 */
#include "tile_pictures.h"

#include <QImage>
#include <QRect>
#include <QSet>
#include <QTest>

namespace {

const QColor black(0, 0, 0);
const QColor white(255, 255, 255);

QString assetPath(const char *name)
{
    return qEnvironmentVariable("QUARNIX_SOURCE_DIR") + QStringLiteral("/assets/") + QLatin1String(name);
}

// The smallest rectangle holding every pixel of `colour` inside `region`.
QRect inkBounds(const QImage &image, QColor colour, QRect region)
{
    // Starts as a null QRect, which uniting ignores, so a region with no such pixel gives back a
    // null rectangle.
    QRect bounds;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool allOf(const QImage &image, QColor colour, QRect region)
{
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

// Both corners are inclusive: columnsRows(3, 24, 7, 27) is 22 columns wide and 21 rows tall.
QRect columnsRows(int left, int right, int top, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

class TilePicturesTest : public QObject {
    Q_OBJECT

private slots:
    void committedFileMatchesDrawing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QImage>("drawn");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QColor>>("colours");

        const QList<QColor> blackOnWhite{black, white};
        // The wall is one flat grey and, below, the blank tile is all white, so each lists a
        // single colour.
        QTest::newRow("wall") << assetPath("wall.bmp") << TilePictures::wall() << QSize(360, 290)
                              << QList<QColor>{QColor(128, 128, 128)};
        QTest::newRow("bomb") << assetPath("bomb.bmp") << TilePictures::bomb() << QSize(50, 38) << blackOnWhite;
        QTest::newRow("time inc") << assetPath("time_inc.bmp") << TilePictures::timeIncrease()
                                  << QSize(50, 38) << blackOnWhite;
        QTest::newRow("time dec") << assetPath("time_dec.bmp") << TilePictures::timeDecrease()
                                  << QSize(50, 38) << blackOnWhite;
        QTest::newRow("poison") << assetPath("poison.bmp") << TilePictures::poison() << QSize(50, 38)
                                << blackOnWhite;
        QTest::newRow("blank") << assetPath("blank.bmp") << TilePictures::blank() << QSize(76, 61)
                               << QList<QColor>{white};
    }

    void committedFileMatchesDrawing()
    {
        QFETCH(QString, file);
        QFETCH(QImage, drawn);
        QFETCH(QSize, size);
        QFETCH(QList<QColor>, colours);

        QFile bitmap(file);
        QVERIFY(bitmap.open(QIODevice::ReadOnly));
        const QByteArray header = bitmap.read(30);
        QCOMPARE(header.left(2), QByteArray("BM"));
        QCOMPARE(static_cast<int>(static_cast<uchar>(header[28])), 24); // bits per pixel

        const QImage stored(file);
        QCOMPARE(stored.size(), size);
        QCOMPARE(drawn.size(), size);
        QCOMPARE(stored.convertToFormat(QImage::Format_RGB888), drawn.convertToFormat(QImage::Format_RGB888));

        QSet<QRgb> used;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                used.insert(drawn.pixel(x, y));
        QSet<QRgb> allowed;
        for (const QColor &colour : colours)
            allowed.insert(colour.rgb());
        // Set equality fails on a colour outside the list and on a listed colour the drawing never
        // uses.
        QCOMPARE(used, allowed);
    }

    void bombBodyFuseAndSpark()
    {
        const QImage bomb = TilePictures::bomb();
        // Left of the fuse there is only the body.
        QCOMPARE(inkBounds(bomb, black, columnsRows(0, 24, 0, 37)), columnsRows(3, 24, 7, 27));
        // From row 10 down and up to column 30, the ink ends at column 29: the body's right edge,
        // below the fuse.
        QCOMPARE(inkBounds(bomb, black, columnsRows(0, 30, 10, 37)), columnsRows(3, 29, 10, 27));
        // Right of column 30 the only ink is the spark, in columns 31 to 35 and rows 1 to 4.
        QCOMPARE(inkBounds(bomb, black, columnsRows(31, 49, 0, 37)), columnsRows(31, 35, 1, 4));
        // The fuse joins body and spark.
        QCOMPARE(inkBounds(bomb, black, columnsRows(25, 30, 0, 9)), columnsRows(25, 30, 4, 9));
    }

    void clockAndArrows_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QRect>("shaft");
        QTest::addColumn<int>("headBaseRow");
        QTest::addColumn<QRect>("arrow");
        // The up arrow's head base at row 8 lies just above its shaft's top row 9; the down
        // arrow's at 18 lies just below its shaft's bottom row 17.
        QTest::newRow("up") << TilePictures::timeIncrease() << columnsRows(25, 29, 9, 21) << 8
                            << columnsRows(22, 32, 3, 21);
        QTest::newRow("down") << TilePictures::timeDecrease() << columnsRows(25, 29, 5, 17) << 18
                              << columnsRows(22, 32, 5, 23);
    }

    void clockAndArrows()
    {
        QFETCH(QImage, picture);
        QFETCH(QRect, shaft);
        QFETCH(int, headBaseRow);
        QFETCH(QRect, arrow);

        // Left of column 21 the only ink is the clock, spanning columns 4 to 18 and rows 13 to 24
        // in both pictures.
        QCOMPARE(inkBounds(picture, black, columnsRows(0, 20, 0, 37)), columnsRows(4, 18, 13, 24));
        // Cut corners.
        for (QPoint corner : {QPoint(4, 13), QPoint(18, 13), QPoint(4, 24), QPoint(18, 24)})
            QCOMPARE(picture.pixelColor(corner), white);
        QVERIFY(allOf(picture, black, shaft));
        // The head's base is a solid black row across columns 22 to 32.
        QVERIFY(allOf(picture, black, columnsRows(22, 32, headBaseRow, headBaseRow)));
        QCOMPARE(inkBounds(picture, black, columnsRows(21, 49, 0, 37)), arrow);
        // The head is outlined, not filled: the pixel inside it next to the base is white.
        const int insideRow = headBaseRow < shaft.top() ? headBaseRow - 1 : headBaseRow + 1;
        QCOMPARE(picture.pixelColor(27, insideRow), white);
    }

    void poisonLinesStayInTheirBox()
    {
        const QImage poison = TilePictures::poison();
        // White ink stays within columns 1 to 38 and rows 1 to 31, leaving a border with none.
        QCOMPARE(inkBounds(poison, white, poison.rect()), columnsRows(1, 38, 1, 31));
        // Bone ends stick out at all four corners.
        for (QPoint end : {QPoint(1, 4), QPoint(38, 4), QPoint(1, 28), QPoint(38, 28)})
            QCOMPARE(poison.pixelColor(end), white);
    }
};

QTEST_GUILESS_MAIN(TilePicturesTest)
#include "tst_tile_pictures.moc"
