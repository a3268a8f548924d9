// A text cut into parts that each make a program of at most the limit:
// the parts joined are the text, they end at line ends where one is near,
// and never between a CR and the byte after it.
#include "listing/text_parts.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

constexpr qint64 limit = 24000;

// Lines of 1 to 90 letters, each ended as `lineEnd`, to about `size` bytes.
QByteArray linesOf(qsizetype size, const QByteArray &lineEnd)
{
    QRandomGenerator random(size);
    QByteArray text;
    while (text.size() < size)
        text += QByteArray(random.bounded(1, 91), char('a' + random.bounded(26))) + lineEnd;
    return text;
}

} // namespace

class TextPartsTest : public QObject {
    Q_OBJECT

private slots:
    void partsFitAndJoinToTheText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("lineSplit");
        QTest::addColumn<bool>("lfLineEnds");
        QTest::addColumn<int>("parts");
        QTest::newRow("empty") << QByteArray() << true << false << 1;
        QTest::newRow("10 KB") << linesOf(10'000, "\r\n") << true << false << 1;
        QTest::newRow("30 KB") << linesOf(30'000, "\r\n") << true << false << 2;
        QTest::newRow("80 KB") << linesOf(80'000, "\r\n") << true << false << 5;
        QTest::newRow("200 KB") << linesOf(200'000, "\r\n") << true << false << 11;
        QTest::newRow("200 KB without Line Split") << linesOf(200'000, "\r\n") << false << false << 9;
        QTest::newRow("LF line ends") << linesOf(80'000, "\n") << true << true << 5;
        // No line end near: cut where the limit falls, but not after a CR.
        QTest::newRow("one long line") << QByteArray(50'000, 'x') << true << false << 5;
        QTest::newRow("CRs without LF") << QByteArray("abc\r").repeated(30'000) << false << false << 3;
        // A CR after a CR is the byte it takes, and may end a part.
        QTest::newRow("runs of CRs") << (QByteArray(10'001, 'x') + QByteArray(7, '\r')).repeated(6) << false << false << 4;
    }

    void partsFitAndJoinToTheText()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, lineSplit);
        QFETCH(bool, lfLineEnds);
        QFETCH(int, parts);
        ListingEncoding encoding;
        encoding.lineSplit = lineSplit;
        encoding.lfLineEnds = lfLineEnds;
        const QList<qsizetype> ends = TextParts::ends(text, encoding, limit);
        QCOMPARE(ends.size(), parts);
        QCOMPARE(ends.last(), text.size());
        QByteArray joined;
        qsizetype begin = 0;
        for (const qsizetype end : ends) {
            QVERIFY(end > begin || text.isEmpty());
            const QByteArray part = text.mid(begin, end - begin);
            QVERIFY2(TextParts::programBytes(part, encoding) <= limit, qPrintable(QString::number(end)));
            if (end < text.size()) {
                // Never between a CR and the byte after it: a run of CRs before the cut pairs off whole.
                qsizetype crs = 0;
                while (crs < end && text[end - crs - 1] == '\r')
                    ++crs;
                QCOMPARE(crs % 2, 0);
                // A line end in the part's last tenth is where it ends.
                const qsizetype lastLineEnd = part.lastIndexOf('\n');
                QVERIFY(lastLineEnd < 0 || lastLineEnd < part.size() * 9 / 10 || lastLineEnd == part.size() - 1);
                // And it is no shorter than it must be: the next byte would not fit, or a line end was chosen.
                QVERIFY(part.endsWith('\n') || text[end] == '\r'
                        || TextParts::programBytes(text.mid(begin, end - begin + 1), encoding) > limit);
            }
            joined += part;
            begin = end;
        }
        QCOMPARE(joined, text);
    }
};

QTEST_GUILESS_MAIN(TextPartsTest)
#include "tst_text_parts.moc"
