#include "listing_size.h"

#include <QBuffer>
#include <QTest>

class ListingSizeTest : public QObject {
    Q_OBJECT

private slots:
    void dbLinesAreCountedAsTheAssemblerWould_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<qint64>("bytes");

        QTest::newRow("a listing as the converter writes it")
            << QByteArray(".db \"text\"\r\n .db $FF\r\n .db  72 \r\n .db  105 \r\n .db \" \"\r\n"
                          " .db \"EOF\"\r\n .db 0,0,$FF\r\n.end")
            << qint64(4 + 1 + 2 + 1 + 3 + 3);
        QTest::newRow("without dots, in capitals") << QByteArray("DB 1,2\n\tdb 'ab'\nEND") << qint64(4);
        QTest::newRow("nothing after end counts") << QByteArray(" .db 1\n .end\n .db 2,3\n") << qint64(1);
        QTest::newRow("end of a line that has no line end") << QByteArray(" .db 7") << qint64(1);
        QTest::newRow("comments, labels and other lines")
            << QByteArray("; .db 1,2,3\nstart: ld a,1\n .org 0\n .db 4 ; ,5,6\n.dbx 1\n") << qint64(1);
        QTest::newRow("separators inside strings") << QByteArray(" .db \"a,b;c\",9\n") << qint64(6);
        QTest::newRow("expressions") << QByteArray(" .db 1+2, 'x' , (3*4)\n") << qint64(3);
        QTest::newRow("empty") << QByteArray() << qint64(0);
    }

    void dbLinesAreCountedAsTheAssemblerWould()
    {
        QFETCH(QByteArray, listing);
        QFETCH(qint64, bytes);
        QBuffer device(&listing);
        QVERIFY(device.open(QIODevice::ReadOnly));
        const ListingSize::Measured measured = ListingSize::measure(device);
        QCOMPARE(measured.error, QString());
        QCOMPARE(measured.bytes, bytes);
    }

    void lineAcrossReadBlocksCountsOnce()
    {
        // Lines of 11 bytes never line up with 1 MiB blocks.
        const qint64 lines = 200000;
        QByteArray listing = QByteArray(" .db  65 \r\n").repeated(lines);
        QBuffer device(&listing);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QCOMPARE(ListingSize::measure(device).bytes, lines);
    }
};

QTEST_GUILESS_MAIN(ListingSizeTest)
#include "tst_listing_size.moc"
