/*
 * Checks the 27 by 32 notepad picture that drawNotepadPicture makes: the committed 24-bit BMP must
 * equal it, chosen rows must read as given letter strings, and it must use exactly four colours.
 * rowLetters turns one row into letters so that a row's expected look can be written out and
 * compared as a string.
 */
#include "notepad_picture.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>

namespace {

const QRgb black = qRgb(0, 0, 0);
const QRgb white = qRgb(255, 255, 255);
const QRgb grey = qRgb(128, 128, 128);
const QRgb silver = qRgb(192, 192, 192);

// One row of the picture as letters: k black, w white, g grey, s silver.
QString rowLetters(const QImage &image, int row)
{
    QString letters;
    for (int x = 0; x < image.width(); ++x) {
        // Exact colour match: any other colour becomes '?', which makes the row's comparison fail.
        switch (image.pixel(x, row)) {
        case black: letters += u'k'; break;
        case white: letters += u'w'; break;
        case grey: letters += u'g'; break;
        case silver: letters += u's'; break;
        default: letters += u'?'; break;
        }
    }
    return letters;
}

} // namespace

class NotepadPictureTest : public QObject {
    Q_OBJECT

private slots:
    void committedFileMatchesDrawing()
    {
        const QString path = qEnvironmentVariable("QUARNIX_SOURCE_DIR") + "/assets/notepad.bmp";
        QFile bitmap(path);
        QVERIFY(bitmap.open(QIODevice::ReadOnly));
        // Byte 28 of a BMP header holds the bits per pixel, so the file must be stored as 24-bit.
        QCOMPARE(static_cast<int>(static_cast<uchar>(bitmap.read(30)[28])), 24);
        const QImage drawn = drawNotepadPicture();
        QCOMPARE(drawn.size(), QSize(27, 32));
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB888), drawn.convertToFormat(QImage::Format_RGB888));
    }

    void rowsAreDrawnAsDescribed_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("letters");
        //                          0         1         2
        //                          012345678901234567890123456
        QTest::newRow("rings") << 0 << "wwkkwkkwkkwkkwkkwkkwkkwkwww";
        QTest::newRow("shadow") << 1 << "wwggwggwggwggwggwggwggwgwww";
        QTest::newRow("hooks") << 2 << "gwwkwwkwwkwwkwwkwwkwwkwwwww";
        QTest::newRow("below the hooks") << 4 << "gwwwwwwwwwwwwwwwwwwwwwwsksk";
        QTest::newRow("first writing") << 7 << "gwwkkkkkkwwwwwwwkwkkkwwsksk";
        QTest::newRow("short bar") << 9 << "gwwkkkkkkwwwwwwwwwwwwwwsksk";
        QTest::newRow("long bar") << 18 << "gwwkkkkkkkkkkkkkkkkkkwwsksk";
        QTest::newRow("last sheet row") << 29 << "gwwwwwwwwwwwwwwwwwwwwwwsksk";
        QTest::newRow("bottom edge") << 30 << "wwssssssssssssssssssssskskw";
        QTest::newRow("bottom line") << 31 << "wwkkkkkkkkkkkkkkkkkkkkkkkww";
    }

    void rowsAreDrawnAsDescribed()
    {
        QFETCH(int, row);
        QFETCH(QString, letters);
        QCOMPARE(rowLetters(drawNotepadPicture(), row), letters);
    }

    void usesOnlyItsFourColours()
    {
        const QImage picture = drawNotepadPicture();
        QSet<QRgb> used;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                used.insert(picture.pixel(x, y));
        // Set equality also demands that each of the four colours appears somewhere.
        QCOMPARE(used, (QSet<QRgb>{black, white, grey, silver}));
    }
};

QTEST_GUILESS_MAIN(NotepadPictureTest)
#include "tst_notepad_picture.moc"
