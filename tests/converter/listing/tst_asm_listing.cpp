/*
 * Checks AsmListingWriter, which turns a text into an assembly listing with one line for each byte
 * between a fixed header and trailer, padding each line to a multiple of 24 characters when Line
 * Split is on. Most tests compare its output with plainListing, a one-byte-at-a-time restatement
 * of the same conversion, across read sizes, line ends and random text. Others check the program
 * size counted before writing, progress and cancel, and that every failure leaves the older
 * listing and the input as they were. encodeListing works on any pair of devices; writeListing
 * works on paths and replaces the listing file.
 */
#include "listing/asm_listing.h"
#include "listing/listing_encoding.h"
#include "listing_text.h"
#include "file_size_limit.h"
#include "test_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QScopeGuard>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// Registered so that ListingStep can be a column in the test data.
Q_DECLARE_METATYPE(ListingStep)

using namespace ListingText;
using TestFiles::contents;

namespace {

// The conversion written as plainly as it can be, one byte at a time.
QByteArray plainListing(const QByteArray &input, bool lineSplit)
{
    // lines[v] is the listing line for byte value v, built once so that the loop below only
    // appends.
    QList<QByteArray> lines;
    for (int value = 0; value < 256; ++value)
        lines << character(value);
    QByteArray listing = header;
    listing.reserve(input.size() * 12);
    // length counts the characters on the current line, for padding.
    qint64 length = 0;
    for (qsizetype at = 0; at < input.size(); ++at) {
        // A CR ends the line. With Line Split the line is padded up to the next multiple of 24:
        // "Hi" gets 22 pads, and a line of exactly 24 gets a full 24 more, since 24 % 24 is 0.
        if (input[at] == '\r') {
            if (lineSplit)
                listing += pads(24 - length % 24);
            length = 0;
            // The byte after a CR is skipped whatever it is, so "A\rB" loses its B; a CR as the
            // last byte simply ends the loop.
            ++at;
        } else {
            listing += lines[static_cast<unsigned char>(input[at])];
            ++length;
        }
    }
    // A last line not ended by a CR gets one pad for each character it holds, even without Line
    // Split: "Hi" gets pads(2). After a final CR length is 0, so none are added.
    return listing + pads(length) + trailer;
}

// A listing device that takes `capacity` bytes and then only short writes
// without any reason given, as a full pipe or a broken network share may.
class FillingDevice : public QIODevice {
public:
    // The device is opened for writing at once, so it can be handed straight to encodeListing.
    explicit FillingDevice(qint64 capacity)
        : m_capacity(capacity)
    {
        open(QIODevice::WriteOnly);
    }

    qint64 received() const { return m_received; }

protected:
    // Reads fail; the device only takes writes.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        // Writes are cut to the room left: with capacity 1000 the first 1000 bytes are taken, then
        // each write returns 0 and sets no error string, and the tests expect the writer to report
        // that as a failed write.
        const qint64 taken = std::min(size, m_capacity - m_received);
        m_received += taken;
        return taken;
    }

private:
    qint64 m_capacity;
    qint64 m_received = 0;
};

// The bytes are random but come from a fixed seed, so a failing row repeats. Up to size/50 CRs are
// then put at random places to make many lines; a place can be hit twice.
QByteArray randomText(qsizetype size, quint32 seed)
{
    QByteArray text(size, '\0');
    QRandomGenerator generator(seed);
    for (char &byte : text)
        byte = static_cast<char>(generator.bounded(256));
    for (qsizetype i = 0; i < size / 50; ++i)
        text[generator.bounded(size)] = '\r';
    return text;
}

} // namespace

class AsmListingTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

private slots:

    void listingIsWrittenByteForByte_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("lineSplit");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray hi = characters("Hi");
        // With Line Split, "Hi" plus 22 pads fills one 24-character line; the LF is the byte
        // skipped after the CR.
        QTest::newRow("text line, split") << QByteArray("Hi\r\n") << true << header + hi + pads(22) + trailer;
        // Without Line Split a CR adds nothing to the listing.
        QTest::newRow("text line, no split") << QByteArray("Hi\r\n") << false << header + hi + trailer;
        QTest::newRow("no line end, split") << QByteArray("Hi") << true << header + hi + pads(2) + trailer;
        // An unended last line is padded by its length even without Line Split.
        QTest::newRow("no line end, no split") << QByteArray("Hi") << false << header + hi + pads(2) + trailer;
        QTest::newRow("empty") << QByteArray() << true << header + trailer;
        // An empty line becomes 24 pads with Line Split.
        QTest::newRow("empty line, split") << QByteArray("\r\n") << true << header + pads(24) + trailer;
        QTest::newRow("empty line, no split") << QByteArray("\r\n") << false << header + trailer;

        const QByteArray line24(24, 'x'), line30(30, 'y'), line48(48, 'z');
        QTest::newRow("24 characters") << line24 + "\r\n" << true << header + characters(line24) + pads(24) + trailer;
        QTest::newRow("30 characters") << line30 + "\r\n" << true << header + characters(line30) + pads(18) + trailer;
        QTest::newRow("48 characters") << line48 + "\r\n" << true << header + characters(line48) + pads(24) + trailer;
        // The unended last line of 30 is padded by 30, not up to 48.
        QTest::newRow("last line of 30 characters")
            << "ab\r\n" + line30 << true << header + characters("ab") + pads(22) + characters(line30) + pads(30) + trailer;

        QTest::newRow("byte after CR is lost") << QByteArray("A\rB") << true << header + character(65) + pads(23) + trailer;
        QTest::newRow("CR last") << QByteArray("A\r") << true << header + character(65) + pads(23) + trailer;
        // Without the LF option an LF is an ordinary character: four characters on one unended
        // line, so 4 pads.
        QTest::newRow("LF only")
            << QByteArray("a\nb\n") << true << header + characters("a\nb\n") + pads(4) + trailer;
        // The second CR is the byte skipped after the first, so the LF is listed as character 10
        // and "\nB" is an unended line of 2.
        QTest::newRow("CR CR LF")
            << QByteArray("A\r\r\nB") << true << header + character(65) + pads(23) + character(10) + character(66) + pads(2) + trailer;
        QTest::newRow("CR CR LF, no split")
            << QByteArray("A\r\r\nB") << false << header + character(65) + character(10) + character(66) + pads(2) + trailer;

        // The lines for these three values are given as exact bytes rather than through
        // character().
        QTest::newRow("values 0, 9, 255")
            << QByteArray("\x00\x09\xff", 3) << false
            << header
                   + QByteArray::fromHex("202E646220203020") + "\r\n"
                   + QByteArray::fromHex("202E646220203920") + "\r\n"
                   + QByteArray::fromHex("202E6462202032353520") + "\r\n"
                   + pads(3) + trailer;
    }

    void listingIsWrittenByteForByte()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, lineSplit);
        QFETCH(QByteArray, expected);

        QVERIFY(TestFiles::write(pathOf("input.txt"), input));
        const ListingResult result = AsmListingWriter().writeListing(pathOf("input.txt"), pathOf("OUT.asm"), lineSplit);
        QVERIFY2(result.ok(), qPrintable(result.message()));
        const QByteArray listing = contents(pathOf("OUT.asm"));
        QCOMPARE(listing, expected);
        // The listing ends in the trailer's final bytes, with nothing after them.
        QVERIFY(listing.endsWith(QByteArray::fromHex("2E656E64")));
        // The input is left as it was.
        QCOMPARE(contents(pathOf("input.txt")), input);
    }

    void lfLineEndsEndLinesAsCrDoes_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("lineSplit");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray hi = characters("Hi"), ab = characters("ab");
        // With the option an LF ends a line as a CR does: "Hi" gets 22 pads, and the unended "ab"
        // gets 2.
        QTest::newRow("LF only") << QByteArray("Hi\nab") << true << header + hi + pads(22) + ab + pads(2) + trailer;
        QTest::newRow("LF only, no split") << QByteArray("Hi\nab\n") << false << header + hi + ab + trailer;
        // After a CR the LF is the skipped byte, so CR LF gives what it gives without the option.
        QTest::newRow("CR LF as without the option") << QByteArray("Hi\r\nab") << true
                                                     << header + hi + pads(22) + ab + pads(2) + trailer;
        // "ab" ended by an LF gets 22 pads; the unended "c" gets 1.
        QTest::newRow("mixed") << QByteArray("Hi\r\nab\nc") << true
                               << header + hi + pads(22) + ab + pads(22) + characters("c") + pads(1) + trailer;
        // The first LF is the byte skipped after the CR; the second ends an empty line.
        QTest::newRow("LF after the skipped byte") << QByteArray("Hi\r\n\nab") << true
                                                   << header + hi + pads(22) + pads(24) + ab + pads(2) + trailer;
        // Nothing is skipped after an LF: "a" gets 23 pads, then the CR ends an empty line of 24
        // pads and skips the "b", so the "b" never appears.
        QTest::newRow("byte after a LF is kept") << QByteArray("a\n\rb") << true
                                                 << header + characters("a") + pads(23) + pads(24) + trailer;
    }

    void lfLineEndsEndLinesAsCrDoes()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, lineSplit);
        QFETCH(QByteArray, expected);
        QVERIFY(TestFiles::write(pathOf("input.txt"), input));
        AsmListingWriter writer;
        writer.setLfLineEnds(true);
        const ListingResult result = writer.writeListing(pathOf("input.txt"), pathOf("OUT.asm"), lineSplit);
        QVERIFY2(result.ok(), qPrintable(result.message()));
        QCOMPARE(contents(pathOf("OUT.asm")), expected);
    }

    // Lines that LF alone ends run on into the next on the calculator: a
    // text of LF line ends is told as such, and one whose other lines end in
    // CR by how many there are and where the first one is; the LF of a CR LF
    // is not one of them, even where a read ends between the two.
    void lineEndsThatRunOnAreTold_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("lfLineEnds");
        QTest::addColumn<qint64>("readSize");
        QTest::addColumn<bool>("lfWithoutCr");
        QTest::addColumn<qint64>("lfOnly");
        QTest::addColumn<qint64>("first");
        // With one-byte reads each CR and its LF come in separate reads, and still nothing is
        // told.
        QTest::newRow("CR LF only") << QByteArray("a\r\nb\r\n") << false << qint64(1) << false << qint64(0) << qint64(0);
        // A text with no CR at all is told by lfWithoutCr, and its lines are not counted.
        QTest::newRow("LF only") << QByteArray("a\nb\n") << false << qint64(4096) << true << qint64(0) << qint64(0);
        QTest::newRow("mixed") << QByteArray("a\r\nb\nc\r\nd\ne") << false << qint64(4096) << false << qint64(2) << qint64(2);
        QTest::newRow("mixed, one byte a read") << QByteArray("a\r\nb\nc\r\nd\ne") << false << qint64(1) << false << qint64(2)
                                                << qint64(2);
        QTest::newRow("CR alone ends a line too") << QByteArray("a\rxb\r\nc\nd") << false << qint64(3) << false << qint64(1)
                                                  << qint64(3);
        // With LF Line Ends every LF ends a line, so nothing runs on and nothing is told.
        QTest::newRow("mixed, with LF Line Ends") << QByteArray("a\r\nb\nc") << true << qint64(4096) << false << qint64(0)
                                                  << qint64(0);
    }

    void lineEndsThatRunOnAreTold()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, lfLineEnds);
        QFETCH(qint64, readSize);
        QFETCH(bool, lfWithoutCr);
        QFETCH(qint64, lfOnly);
        QFETCH(qint64, first);
        QVERIFY(TestFiles::write(pathOf("input.txt"), input));
        AsmListingWriter writer;
        writer.setLfLineEnds(lfLineEnds);
        writer.setReadSize(readSize);
        const ListingResult result = writer.writeListing(pathOf("input.txt"), pathOf("OUT.asm"), true);
        QVERIFY2(result.ok(), qPrintable(result.message()));
        QCOMPARE(result.lfWithoutCr, lfWithoutCr);
        QCOMPARE(result.lfOnlyLines.count, lfOnly);
        QCOMPARE(result.lfOnlyLines.first, first);
    }

    // The program size told before writing is the one the listing defines:
    // one byte for each line but the header, the trailer's lines and .end,
    // which define 11 together.
    void programSizeIsTheListingsOwn_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("lineSplit");
        QTest::addColumn<bool>("lfLineEnds");
        QTest::newRow("empty") << QByteArray() << true << false;
        QTest::newRow("text and line ends") << QByteArray("Hi\r\nab\r\n\r\nlast") << true << false;
        QTest::newRow("without Line Split") << QByteArray("Hi\r\nab\r\nlast") << false << false;
        QTest::newRow("LF line ends") << QByteArray("Hi\nab\r\n\nc") << true << true;
        QTest::newRow("a CR last") << QByteArray("abc\r") << true << false;
        QTest::newRow("random bytes") << randomText(70000, 5) << true << false;
    }

    void programSizeIsTheListingsOwn()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, lineSplit);
        QFETCH(bool, lfLineEnds);
        QByteArray listing;
        QBuffer in(&input), out(&listing);
        QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        AsmListingWriter writer;
        writer.setLfLineEnds(lfLineEnds);
        QVERIFY(writer.encodeListing(in, input.size(), out, lineSplit).ok());
        // The four CR LFs of the header and trailer are taken off and 11 put back for them. An
        // empty text lists as header plus trailer: 4 - 4 + 11 = 11.
        const qint64 defined = listing.count("\r\n") - 4 + 11;
        // The same text is read again from its start, this time for counting.
        QVERIFY(in.seek(0));
        // Given the size as its limit, the count reaches it exactly without passing it; one byte
        // less and it is past.
        const ProgramSize counted = programSize(in, {lineSplit, lfLineEnds, 7, {}}, defined);
        QCOMPARE(counted.bytes, defined);
        QVERIFY(!counted.pastLimit);
        QVERIFY(in.seek(0));
        QVERIFY(programSize(in, {lineSplit, lfLineEnds, 7, {}}, defined - 1).pastLimit);
    }

    // A text whose listing no calculator file holds is refused before a
    // listing is written; the older listing stays as it was. The message says
    // what helps: leaving out Line Split where its padding is what makes it
    // too large (with the size then), or a shorter text.
    void textTooLargeWritesNoListing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("remedy");
        QTest::addColumn<qint64>("bytesWithoutLineSplit");
        // 10000 empty lines become 24 pads each with Line Split, far past the limit. Without it
        // every CR adds nothing and its LF is skipped, leaving the 11 bytes of an empty text.
        QTest::newRow("line ends that Line Split pads") << QByteArray("\r\n").repeated(10000)
                                                         << "Line Split pads each line of the text to a multiple of "
                                                            "24 characters; without it the program would be 11 bytes, "
                                                            "which a file holds."
                                                         << qint64(11);
        // 70000 characters are past the limit with or without Line Split, so no size without it is
        // given.
        QTest::newRow("too large either way") << QByteArray(70000, 'a')
                                              << "Only a shorter text fits in one program: split it into programs of their own."
                                              << qint64(0);
    }

    void textTooLargeWritesNoListing()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, remedy);
        QFETCH(qint64, bytesWithoutLineSplit);
        QVERIFY(TestFiles::write(pathOf("lines.txt"), text));
        QVERIFY(TestFiles::write(pathOf("OUT.asm"), "older"));
        AsmListingWriter writer;
        // The limit is set explicitly, so the message's number is known.
        writer.setLargestProgram(65516);
        const ListingResult result = writer.writeListing(pathOf("lines.txt"), pathOf("OUT.asm"), true);
        QCOMPARE(result.failedStep, ListingStep::TooLarge);
    QCOMPARE(result.message(), "The listing of " + pathOf("lines.txt") + " would define a program of more than 65516 "
                                   "bytes, more than a calculator file holds, so it was not written. " + remedy);
        QCOMPARE(result.bytesWithoutLineSplit, bytesWithoutLineSplit);
        QCOMPARE(contents(pathOf("OUT.asm")), QByteArray("older"));
        // Where it says so, the same text without Line Split is a program a file holds.
        if (bytesWithoutLineSplit > 0) {
            QVERIFY(writer.writeListing(pathOf("lines.txt"), pathOf("OUT.asm"), false).ok());
            // The size told without Line Split is the one the listing written without it defines,
            // counted as in programSizeIsTheListingsOwn.
            QCOMPARE(contents(pathOf("OUT.asm")).count("\r\n") - 4 + 11, bytesWithoutLineSplit);
        }
    }

    void lfTextGivesTheListingOfItsCrLfTwin()
    {
        QByteArray lf = randomText(20000, 11);
        // Removing every CR makes the LF the only line end, so the twin's only CRs are the ones
        // put before its LFs.
        lf.replace('\r', 'x');
        QByteArray crLf = lf;
        crLf.replace("\n", "\r\n");
        QVERIFY(TestFiles::write(pathOf("lf.txt"), lf));
        QVERIFY(TestFiles::write(pathOf("crlf.txt"), crLf));
        AsmListingWriter writer;
        writer.setLfLineEnds(true);
        QVERIFY(writer.writeListing(pathOf("lf.txt"), pathOf("LF.asm"), true).ok());
        QVERIFY(AsmListingWriter().writeListing(pathOf("crlf.txt"), pathOf("CRLF.asm"), true).ok());
        QVERIFY(contents(pathOf("LF.asm")) == contents(pathOf("CRLF.asm")));
    }

    void progressIsToldAndCanCancel()
    {
        QVERIFY(TestFiles::write(pathOf("in.txt"), QByteArray(10000, 'a')));
        QVERIFY(TestFiles::write(pathOf("OLD.asm"), "older listing"));
        AsmListingWriter writer;
        // 10000 bytes in reads of 1000 give a report before the first read and one after each
        // read, 11 in all.
        writer.setReadSize(1000);
        QList<qint64> told;
        writer.setProgress([&told](qint64 done, qint64 total) {
            told << done;
            // true goes on; the answer is whether the total is the input's size, so a wrong total
            // would cancel the listing and fail the test.
            return total == 10000;
        });
        QVERIFY(writer.writeListing(pathOf("in.txt"), pathOf("NEW.asm"), true).ok());
        QVERIFY(contents(pathOf("NEW.asm")) == plainListing(QByteArray(10000, 'a'), true));
        QCOMPARE(told, (QList<qint64>{0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000}));

    }

    // The user cancels while a block is converted: the answer at the next
    // report counts, also after the last block, up to the replacing.
    void cancelAtAnyReportKeepsTheOlderListing_data()
    {
        QTest::addColumn<int>("inputSize");
        QTest::addColumn<qint64>("cancelledAt");
        // cancelledAt is the first done value at which the callback answers false: 0 cancels at
        // the first report, and 10000 cancels after the last block, when the listing is complete
        // but has not yet replaced the older one.
        QTest::newRow("before the first block") << 10000 << qint64(0);
        QTest::newRow("between blocks") << 10000 << qint64(3000);
        QTest::newRow("during the last block") << 10000 << qint64(10000);
        // 500 bytes fit in one read of 1000, so the reports are 0 and 500.
        QTest::newRow("during the only block") << 500 << qint64(500);
    }

    void cancelAtAnyReportKeepsTheOlderListing()
    {
        QFETCH(int, inputSize);
        QFETCH(qint64, cancelledAt);
        QVERIFY(TestFiles::write(pathOf("in.txt"), QByteArray(inputSize, 'a')));
        QVERIFY(TestFiles::write(pathOf("OLD.asm"), "older listing"));
        AsmListingWriter writer;
        writer.setReadSize(1000);
        writer.setProgress([cancelledAt](qint64 done, qint64) { return done < cancelledAt; });
        // The listing path is OLD.asm itself, so only the cancel stands between it and
        // replacement.
        const ListingResult result = writer.writeListing(pathOf("in.txt"), pathOf("OLD.asm"), true);
        QCOMPARE(result.failedStep, ListingStep::Cancelled);
        QVERIFY2(result.message().contains("cancelled"), qPrintable(result.message()));
        QVERIFY2(result.message().contains("OLD.asm"), qPrintable(result.message()));
        QCOMPARE(contents(pathOf("OLD.asm")), QByteArray("older listing"));
        // Nothing else beginning with OLD is left, so nothing written beside the listing for the
        // replacing remains.
        QCOMPARE(QDir(m_dir.path()).entryList({"OLD*"}, QDir::AllEntries | QDir::Hidden), QStringList{"OLD.asm"});
    }

    void fixedLinesHaveTheirExactBytes()
    {
        // Pins the shared fixed lines to exact bytes; the other tests build their expected
        // listings from these same constants, so a change there would otherwise go unseen.
        QCOMPARE(header, QByteArray::fromHex("2E6462202274657874220D0A202E6462202446460D0A"));
        QCOMPARE(padLine, QByteArray::fromHex("202E6462202220220D0A"));
        QCOMPARE(trailer, QByteArray::fromHex("202E64622022454F46220D0A202E646220302C302C2446460D0A2E656E64"));
        QCOMPARE(character(65), QByteArray::fromHex("202E646220203635200D0A"));
    }

    void readsOfAnySizeMatchThePlainConversion_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("lineSplit");
        QTest::addColumn<qint64>("readSize");

        // A CR as the last byte of a read: the byte after it comes with the next read.
        QByteArray boundary(48, 'q');
        // With reads of 16 the CR at index 15 is the last byte of the first read, and the X it
        // skips at index 16 is the first byte of the second.
        boundary[15] = '\r';
        boundary[16] = 'X';
        QTest::newRow("CR at a read boundary") << boundary << true << qint64(16);
        // One-byte reads, and the last CR has nothing after it to skip.
        QTest::newRow("CR at the end of a one-byte read") << QByteArray("ab\r\ncd\r") << true << qint64(1);

        const QByteArray random = randomText(40000, 20261212);
        QTest::newRow("random, split, odd reads") << random << true << qint64(4093);
        QTest::newRow("random, no split, odd reads") << random << false << qint64(4093);
        // More than one read of the default size and more than one full output buffer.
        QTest::newRow("random, default reads") << randomText(1200000, 7) << true << AsmListingWriter::defaultReadSize;

        QByteArray allValues;
        for (int value = 0; value < 256; ++value)
            allValues += static_cast<char>(value);
        // Every byte value appears three times, read 100 bytes at a time, a size that does not
        // divide 256.
        QTest::newRow("every byte value") << allValues.repeated(3) << true << qint64(100);
    }

    void readsOfAnySizeMatchThePlainConversion()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, lineSplit);
        QFETCH(qint64, readSize);
        QVERIFY(TestFiles::write(pathOf("large.bin"), input));
        AsmListingWriter writer;
        writer.setReadSize(readSize);
        const ListingResult result = writer.writeListing(pathOf("large.bin"), pathOf("LARGE.asm"), lineSplit);
        QVERIFY2(result.ok(), qPrintable(result.message()));
        QVERIFY(contents(pathOf("LARGE.asm")) == plainListing(input, lineSplit));
    }

    // A size that reads 0 tells nothing of what a file holds: files of /proc
    // and of some network file systems say 0 and hold bytes.
    void inputIsReadToItsEndWhateverItsSizeSaid_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("a file of /proc") << "/proc/version";
        QTest::newRow("a device whose size is given as 0") << "device";
    }

    void inputIsReadToItsEndWhateverItsSizeSaid()
    {
        QFETCH(QString, source);
        ListingResult result;
        QByteArray input;
        QByteArray listing;
        // For the device row encodeListing is told a size of 0 for nine bytes.
        if (source == "device") {
            input = "Hi\r\nthere";
            QBuffer device(&input);
            QVERIFY(device.open(QIODevice::ReadOnly));
            QBuffer written(&listing);
            QVERIFY(written.open(QIODevice::WriteOnly));
            result = AsmListingWriter().encodeListing(device, 0, written, true);
        } else {
            // The /proc row first checks that the file really gives its size as 0 and yet holds
            // bytes.
            QCOMPARE(QFileInfo(source).size(), qint64(0));
            input = contents(source);
            QVERIFY(!input.isEmpty());
            result = AsmListingWriter().writeListing(source, pathOf("PROC.asm"), true);
            listing = contents(pathOf("PROC.asm"));
        }
        QVERIFY2(result.ok(), qPrintable(result.message()));
        // inputBytes counts the bytes read, not the size given.
        QCOMPARE(result.inputBytes, qint64(input.size()));
        QVERIFY(listing == plainListing(input, true));
    }

    void listingIsReplacedNotAppended()
    {
        QVERIFY(TestFiles::write(pathOf("input.txt"), "Hi\r\n"));
        // The older file is longer than the new listing, so anything written over it in place or
        // added to it would show in the comparison.
        QVERIFY(TestFiles::write(pathOf("OUT.asm"), QByteArray(5000, '#')));
        AsmListingWriter writer;
        QVERIFY(writer.writeListing(pathOf("input.txt"), pathOf("OUT.asm"), true).ok());
        const QByteArray first = contents(pathOf("OUT.asm"));
        const ListingResult second = writer.writeListing(pathOf("input.txt"), pathOf("OUT.asm"), true);
        QVERIFY(second.ok());
        // A second run over an existing listing gives the same bytes.
        QCOMPARE(contents(pathOf("OUT.asm")), first);
        QCOMPARE(first, header + characters("Hi") + pads(22) + trailer);
        // The identity told is that of the file which now has the name.
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(pathOf("OUT.asm")).constData(), &status), 0);
        // The identity is the device and inode of the file now at the path, read with stat after
        // the write, formatted as "device:inode".
        QCOMPARE(second.listingIdentity, QString("%1:%2").arg(status.st_dev).arg(status.st_ino));
    }

    void missingInputIsCreatedEmpty()
    {
        QVERIFY(!QFile::exists(pathOf("new.txt")));
        const ListingResult result = AsmListingWriter().writeListing(pathOf("new.txt"), pathOf("NEW.asm"), true);
        QVERIFY2(result.ok(), qPrintable(result.message()));
        // A missing input is created as an empty file, and its listing is the header and trailer
        // only.
        QVERIFY(QFile::exists(pathOf("new.txt")));
        QCOMPARE(contents(pathOf("new.txt")), QByteArray());
        QCOMPARE(contents(pathOf("NEW.asm")), header + trailer);
    }

    // An executable that is running cannot be opened for writing, by root
    // either, so this shows that the writer only ever asks to read its input.
    void inputIsOpenedForReadingOnly()
    {
        const QString input = pathOf("running");
        QFile::remove(input);
        // A copy of /bin/sleep is run for 30 seconds; the guard kills it on every way out,
        // including a failed check or a skip.
        QVERIFY(QFile::copy("/bin/sleep", input));
        QProcess running;
        running.start(input, {"30"});
        QVERIFY(running.waitForStarted());
        const auto stop = qScopeGuard([&running] {
            running.kill();
            running.waitForFinished();
        });
        QFile probe(input);
        // Where a running program can be opened read-write, the test would show nothing, so it is
        // skipped.
        if (probe.open(QIODevice::ReadWrite))
            QSKIP("This system lets a running program be opened for writing.");
        const QByteArray before = contents(input);
        const QDateTime modified = QFileInfo(input).lastModified();

        const ListingResult result = AsmListingWriter().writeListing(input, pathOf("RUNNING.asm"), true);
        QVERIFY2(result.ok(), qPrintable(result.message()));
        QVERIFY(contents(pathOf("RUNNING.asm")) == plainListing(before, true));
        QCOMPARE(contents(input), before);
        // The modification time is unchanged as well as the bytes.
        QCOMPARE(QFileInfo(input).lastModified(), modified);
    }

    void failuresKeepTheOlderListing_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("listing");
        QTest::addColumn<ListingStep>("step");
        QTest::addColumn<qint64>("fileSizeLimit");

        const QString older = "<dir>/OLD.asm";
        QTest::newRow("input folder missing") << "<dir>/missing/in.txt" << older << ListingStep::OpenInput << 0ll;
        QTest::newRow("input is a folder") << "<dir>" << older << ListingStep::OpenInput << 0ll;
        // A named pipe as input is refused when the input is opened.
        QTest::newRow("input is a named pipe") << "<dir>/pipe" << older << ListingStep::OpenInput << 0ll;
        QTest::newRow("listing folder missing")
            << "<dir>/in.txt" << "<dir>/missing/OUT.asm" << ListingStep::CreateListing << 0ll;
        QTest::newRow("listing is a folder") << "<dir>/in.txt" << "<dir>" << ListingStep::CreateListing << 0ll;
        // /dev/full as the listing is refused when the listing is created.
        QTest::newRow("listing is a device") << "<dir>/in.txt" << "/dev/full" << ListingStep::CreateListing << 0ll;
        // The 300 KB input makes a listing of about 3 MB, written in 1 MiB blocks.
        QTest::newRow("disk fills in the first write") << "<dir>/in.txt" << older << ListingStep::Write << 100000ll;
        // A limit of 1500000 bytes lets the first 1 MiB block through and fails a later one.
        QTest::newRow("disk fills in a later write") << "<dir>/in.txt" << older << ListingStep::Write << 1500000ll;
    }

    void failuresKeepTheOlderListing()
    {
        QFETCH(QString, input);
        QFETCH(QString, listing);
        QFETCH(ListingStep, step);
        QFETCH(qint64, fileSizeLimit);
        input.replace("<dir>", m_dir.path());
        listing.replace("<dir>", m_dir.path());
        QVERIFY(TestFiles::empty(m_dir.path()));
        // 25 bytes repeated 12000 times gives the 300000-byte input of the comment above.
        const QByteArray text = QByteArray("Hi\r\nthere, a line of 24\r\n").repeated(12000);
        QVERIFY(TestFiles::write(pathOf("in.txt"), text));
        QVERIFY(TestFiles::write(pathOf("OLD.asm"), "older listing"));
        // The pipe is made in every row, so the entries compared afterwards are the same in each.
        QCOMPARE(::mkfifo(QFile::encodeName(pathOf("pipe")).constData(), 0600), 0);
        // System is included so the pipe counts among the entries.
        const QStringList entriesBefore = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);

        ListingResult result;
        {
            // The limit is kept within this block, around the single writeListing call.
            std::optional<FileSizeLimit> limit;
            if (fileSizeLimit > 0) {
                limit.emplace(static_cast<rlim_t>(fileSizeLimit));
                QVERIFY(limit->applied());
            }
            result = AsmListingWriter().writeListing(input, listing, true);
        }

        QCOMPARE(result.failedStep, step);
        QVERIFY(!result.cause.isEmpty());
        QVERIFY2(result.message().contains(result.cause), qPrintable(result.message()));
        // The message names the input for an open failure and the listing for every other step.
        QVERIFY2(result.message().contains(step == ListingStep::OpenInput ? input : listing), qPrintable(result.message()));
        QCOMPARE(contents(pathOf("OLD.asm")), QByteArray("older listing"));
        QCOMPARE(contents(pathOf("in.txt")), text);
        // No half-written listing and no temporary file is left behind.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
                 entriesBefore);
        // /dev still has only "full" with that prefix, so nothing was made beside the device.
        QCOMPARE(QDir("/dev").entryList({"full*"}, QDir::AllEntries | QDir::System), QStringList{"full"});
    }

    void failingListingDeviceStopsTheConversion_data()
    {
        QTest::addColumn<qint64>("capacity");
        QTest::addColumn<QString>("cause");
        // A capacity of -1 selects /dev/full, whose writes fail for lack of space; the other rows
        // use FillingDevice.
        QTest::newRow("full disk") << qint64(-1) << "the disk is full";
        QTest::newRow("device fills in the first block") << qint64(1000) << "could not be written";
        QTest::newRow("device fills in a later block") << qint64(1500000) << "could not be written";
    }

    void failingListingDeviceStopsTheConversion()
    {
        QFETCH(qint64, capacity);
        QFETCH(QString, cause);
        QByteArray text = randomText(300000, 3);
        QBuffer input(&text);
        QVERIFY(input.open(QIODevice::ReadOnly));

        QFile full("/dev/full");
        // Clamped to 0 so that the unused FillingDevice of the /dev/full row has a valid capacity.
        FillingDevice filling(std::max<qint64>(capacity, 0));
        QIODevice *listing = &filling;
        if (capacity < 0) {
            // Unbuffered, so each write reaches the device and fails at once.
            QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            listing = &full;
        }
        AsmListingWriter writer;
        writer.setReadSize(4096);
        const ListingResult result = writer.encodeListing(input, text.size(), *listing, true);

        QCOMPARE(result.failedStep, ListingStep::Write);
        QVERIFY2(result.cause.contains(cause), qPrintable(result.cause));
        // The writer wrote until the device took no more.
        if (capacity >= 0)
            QCOMPARE(filling.received(), capacity);
        // The conversion stops at the failing write instead of reading on to the end.
        QVERIFY2(input.pos() < text.size(), qPrintable(QString::number(input.pos())));
    }

    void listingThatIsTheInputIsRefused_data()
    {
        QTest::addColumn<QString>("listing");
        QTest::newRow("same path") << "<dir>/in.txt";
        QTest::newRow("symbolic link") << "<dir>/link.txt";
    }

    void listingThatIsTheInputIsRefused()
    {
        QFETCH(QString, listing);
        listing.replace("<dir>", m_dir.path());
        const QByteArray text = "Hi\r\nthere";
        QVERIFY(TestFiles::write(pathOf("in.txt"), text));
        // Any earlier link is removed first, so one can be made on each row.
        QFile::remove(pathOf("link.txt"));
        QVERIFY(QFile::link(pathOf("in.txt"), pathOf("link.txt")));

        // The symbolic link names the same file by another path, so refusing it takes a check on
        // the file and not on the path.
        const ListingResult result = AsmListingWriter().writeListing(pathOf("in.txt"), listing, true);

        QCOMPARE(result.failedStep, ListingStep::CreateListing);
        // The input is left as it was.
        QCOMPARE(contents(pathOf("in.txt")), text);
    }
};

QTEST_GUILESS_MAIN(AsmListingTest)
#include "tst_asm_listing.moc"
