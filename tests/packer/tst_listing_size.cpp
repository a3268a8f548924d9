/*
 * Measures how many bytes an assembler listing would occupy, read from a QIODevice, and values the
 * constant expressions that size its space directives. ListingSize::measure gives a byte count and
 * an error text; constantExpressionValue gives a value or nothing, and in the rows shown a space
 * of unknown size counts as no bytes.
 */
#include "constant_expression.h"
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
        // Only .db 4 counts: a ';' starts a comment; labels, instructions and .org give nothing;
        // and .dbx is no byte directive.
        QTest::newRow("comments, labels and other lines")
            << QByteArray("; .db 1,2,3\nstart: ld a,1\n .org 0\n .db 4 ; ,5,6\n.dbx 1\n") << qint64(1);
        // "a,b;c" is five bytes, as a comma or semicolon inside quotes neither splits nor ends the
        // line; 9 makes six.
        QTest::newRow("separators inside strings") << QByteArray(" .db \"a,b;c\",9\n") << qint64(6);
        QTest::newRow("expressions") << QByteArray(" .db 1+2, 'x' , (3*4)\n") << qint64(3);
        QTest::newRow("empty") << QByteArray() << qint64(0);
        // The assembler wraps a space of 64 KiB to nothing: the count must not.
        QTest::newRow("space the assembler wraps") << QByteArray(" db 1,2\r\n ds 65536\r\n db 3,4,5\r\n end\r\n")
                                                   << qint64(65541);
        // The second operand is the fill byte, not part of the size: 10 + 3.
        QTest::newRow("space with a fill value") << QByteArray(" defs 10, $ff\n .ds 3,0\n") << qint64(13);
        // $100 = 256, 2*(3+4) = 14, 0FFh = 255, %101 = 5, 0x10 - 6 = 10.
        QTest::newRow("space in other spellings") << QByteArray(" ds $100\n ds 2*(3+4)\n ds 0FFh\n ds %101\n ds 0x10 - 6\n")
                                                  << qint64(256 + 14 + 255 + 5 + 10);
        // A symbol or the current address cannot be valued here, so the space counts as nothing
        // and no error is reported.
        QTest::newRow("space given by a symbol") << QByteArray("SIZE equ 100\n ds SIZE\n ds $\n") << qint64(0);
        // A word is two bytes even when it names a label: 4 + 2 + 2.
        QTest::newRow("words") << QByteArray(" dw 1,2\n DEFW label\n .dw 'a'\n") << qint64(8);
        QTest::newRow("bytes in other spellings") << QByteArray(" defb 1,2\n defm \"abc\"\n") << qint64(5);
        // Labels with or without a colon are skipped: 100 + 1 + 2, and ld adds nothing.
        QTest::newRow("labels before directives")
            << QByteArray("start: ds 100\nmain db 1\na_very_long_label: dw 5\n\tld a,1\n") << qint64(103);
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

    void constantExpressionsAreValuedOrLeftUnknown_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("value"); // -1: unknown
        QTest::newRow("decimal") << QByteArray("65536") << qint64(65536);
        QTest::newRow("precedence") << QByteArray("2+3*4") << qint64(14);
        QTest::newRow("parentheses and blanks") << QByteArray(" ( 2 + 3 ) * 4 ") << qint64(20);
        QTest::newRow("unary minus") << QByteArray("-3+10") << qint64(7);
        QTest::newRow("binary suffix") << QByteArray("101b") << qint64(5);
        // The $ prefix makes the trailing b a hex digit, not the binary suffix of the row above.
        QTest::newRow("hex that ends in b") << QByteArray("$1b") << qint64(27);
        QTest::newRow("symbol") << QByteArray("SIZE") << qint64(-1);
        QTest::newRow("current address") << QByteArray("$") << qint64(-1);
        QTest::newRow("division by zero") << QByteArray("1/0") << qint64(-1);
        QTest::newRow("unclosed") << QByteArray("(1+2") << qint64(-1);
        // Values past 64 bits are left unknown rather than wrapped.
        QTest::newRow("too large") << QByteArray("99999999999999999999") << qint64(-1);
        QTest::newRow("product too large") << QByteArray("1000000*1000000*1000000") << qint64(-1);
        // A hundred levels of parentheses are more nesting than the evaluator takes, so it gives
        // no value.
        QTest::newRow("nested too deep") << QByteArray(100, '(') + "1" + QByteArray(100, ')') << qint64(-1);
        QTest::newRow("digit out of base") << QByteArray("%102") << qint64(-1);
        QTest::newRow("empty") << QByteArray() << qint64(-1);
    }

    void constantExpressionsAreValuedOrLeftUnknown()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, value);
        const std::optional<qint64> valued = constantExpressionValue(std::string_view(text.constData(), text.size()));
        QCOMPARE(valued.value_or(-1), value);
    }

    void lineAcrossReadBlocksCountsOnce()
    {
        // Lines of 11 bytes never line up with 1 MiB blocks.
        const qint64 lines = 200000;
        // 200000 lines of 11 bytes make 2,200,000 bytes, crossing two 1 MiB boundaries, and
        // 1,048,576 is not a multiple of 11, so a line straddles a boundary; each line must still
        // count one byte.
        QByteArray listing = QByteArray(" .db  65 \r\n").repeated(lines);
        QBuffer device(&listing);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QCOMPARE(ListingSize::measure(device).bytes, lines);
    }
};

QTEST_GUILESS_MAIN(ListingSizeTest)
#include "tst_listing_size.moc"
