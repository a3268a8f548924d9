// A text split into parts that each make a program of at most the limit:
// the parts joined are the text; they end after a line end where one is
// near, else after a blank, and within a word only when it is longer than a
// part; never between a CR and the byte after it, and no part after the
// first begins with an empty line.
#include "listing/text_split.h"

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

// Paragraphs of words of 2 to 9 letters, each paragraph one line of about `width` bytes.
QByteArray paragraphsOf(qsizetype size, qsizetype width)
{
    QRandomGenerator random(size + width);
    QByteArray text;
    while (text.size() < size) {
        QByteArray line;
        while (line.size() < width)
            line += QByteArray(random.bounded(2, 10), char('a' + random.bounded(26))) + ' ';
        text += line + "\r\n";
    }
    return text;
}

// How many CRs stand just before `at`: an odd number parts the last from its byte.
qsizetype crsBefore(const QByteArray &text, qsizetype at)
{
    qsizetype crs = 0;
    while (crs < at && text[at - crs - 1] == '\r')
        ++crs;
    return crs;
}

// Whether a line ends just before `at`: after an LF, or after a CR and the
// byte it takes, a CR that begins a character (the last of an odd run).
bool lineEndBefore(const QByteArray &text, qsizetype at)
{
    return text[at - 1] == '\n' || (at >= 2 && text[at - 2] == '\r' && crsBefore(text, at - 1) % 2 == 1);
}

// Whether a CR that ends a line stands at `at`.
bool lineEndAt(const QByteArray &text, qsizetype at)
{
    return at < text.size() && text[at] == '\r' && crsBefore(text, at) % 2 == 0;
}

} // namespace

class TextSplitTest : public QObject {
    Q_OBJECT

private slots:
    void partsFitAndJoinToTheText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("lineSplit");
        QTest::addColumn<bool>("lfLineEnds");
        QTest::addColumn<int>("parts"); // -1: as many as it takes
        QTest::newRow("empty") << QByteArray() << true << false << 1;
        QTest::newRow("10 KB") << linesOf(10'000, "\r\n") << true << false << 1;
        QTest::newRow("30 KB") << linesOf(30'000, "\r\n") << true << false << 2;
        QTest::newRow("80 KB") << linesOf(80'000, "\r\n") << true << false << 5;
        QTest::newRow("200 KB") << linesOf(200'000, "\r\n") << true << false << 11;
        QTest::newRow("200 KB without Line Split") << linesOf(200'000, "\r\n") << false << false << 9;
        QTest::newRow("LF line ends") << linesOf(80'000, "\n") << true << true << 5;
        // No blank and no line end: a word longer than a part, cut where the limit falls, but not after a CR.
        QTest::newRow("a word longer than a part") << QByteArray(50'000, 'x') << true << false << 5;
        QTest::newRow("CRs without LF") << QByteArray("abc\r").repeated(30'000) << false << false << -1;
        // A CR after a CR is the byte it takes, and may end a part.
        QTest::newRow("runs of CRs") << (QByteArray(10'001, 'x') + QByteArray(7, '\r')).repeated(6) << false << false << -1;
        // Paragraphs far longer than a tenth of a part: cut after a blank, never within a word.
        QTest::newRow("paragraphs longer than a part") << paragraphsOf(120'000, 30'000) << true << false << -1;
        QTest::newRow("paragraphs without Line Split") << paragraphsOf(120'000, 3'000) << false << false << -1;
        // Long lines of one word each: a CR LF at the cut goes with the line before it.
        // A CR that takes a CR: the byte after the pair is text, not a new line.
        QTest::newRow("CR pairs within words") << QByteArray("ab\r\rcd ").repeated(9'000) << false << false << -1;
        QTest::newRow("a CR LF at the cut") << (QByteArray(2'599, 'x') + "\r\n").repeated(40) << true << false << -1;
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
        const QList<qsizetype> ends = TextSplit::ends(text, encoding, limit);
        if (parts >= 0)
            QCOMPARE(ends.size(), parts);
        QCOMPARE(ends.last(), text.size());
        QByteArray joined;
        qsizetype begin = 0;
        for (const qsizetype end : ends) {
            QVERIFY(end > begin || text.isEmpty());
            const QByteArray part = text.mid(begin, end - begin);
            QVERIFY2(TextSplit::programBytes(part, encoding) <= limit, qPrintable(QString::number(end)));
            if (end < text.size()) {
                // Never between a CR and the byte after it: a run of CRs before the cut pairs off whole.
                QCOMPARE(crsBefore(text, end) % 2, 0);
                // The next part begins with no empty line.
                QVERIFY2(!lineEndAt(text, end), qPrintable(QString::number(end)));
                const bool afterALineEnd = lineEndBefore(text, end);
                const bool afterABlank = text[end - 1] == ' ' || text[end - 1] == '\t';
                // A line end in the part's last tenth is where it ends.
                const qsizetype lastLineEnd = part.lastIndexOf('\n');
                QVERIFY(afterALineEnd || lastLineEnd < 0 || lastLineEnd < part.size() * 9 / 10);
                // Within a word only when the part holds no blank to end at.
                if (!afterALineEnd && !afterABlank)
                    QVERIFY2(!part.contains(' ') && !part.contains('\t'), qPrintable(QString::number(end)));
                // Within a word, no shorter than it must be: the next byte would not fit.
                if (!afterALineEnd && !afterABlank)
                    QVERIFY(lineEndAt(text, end + 1) || text[end] == '\r'
                            || TextSplit::programBytes(text.mid(begin, end - begin + 1), encoding) > limit);
            }
            joined += part;
            begin = end;
        }
        QCOMPARE(joined, text);
    }
};

QTEST_GUILESS_MAIN(TextSplitTest)
#include "tst_text_split.moc"
