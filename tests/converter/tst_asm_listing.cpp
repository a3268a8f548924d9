/*
 * Checks that AsmListingWriter turns an input file into an assembly listing whose bytes match
 * expected text built from the ListingText helpers, byte for byte. Small cases spell out each rule
 * by hand, and large inputs are compared with plainListing, a one-byte-at-a-time version of the
 * same conversion. Each test writes its input into a shared temporary folder, calls writeListing
 * and reads the files back. Other tests cover how the input and output files are handled:
 * overwriting, a missing or read-only input, failures reported by step, and refusing a listing
 * path that reaches the input file.
 */
#include "asm_listing.h"
#include "listing_text.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Lets ListingStep be a test-data column in failuresNameTheirStep_data and be read back with
// QFETCH.
Q_DECLARE_METATYPE(ListingStep)

using namespace ListingText;
using TestFiles::contents;

namespace {

// The conversion written as plainly as it can be, one byte at a time.
QByteArray plainListing(const QByteArray &input, bool lineSplit)
{
    // Each input byte becomes one character line. A CR ends the line, and the byte after the CR is
    // dropped whatever it is.
    QByteArray listing = header;
    qint64 length = 0;
    for (qsizetype at = 0; at < input.size(); ++at) {
        if (input[at] == '\r') {
            if (lineSplit)
                listing += pads(24 - length % 24);
            length = 0;
            // Skips the byte after the CR. A CR as the last byte steps past the end and stops the
            // loop.
            ++at;
        } else {
            listing += character(static_cast<unsigned char>(input[at]));
            ++length;
        }
    }
    // The unterminated last line is padded by its own length, with or without Line Split, so "Hi"
    // gets 2 pads either way.
    return listing + pads(length) + trailer;
}

} // namespace

class AsmListingTest : public QObject {
    Q_OBJECT

private:
    // One folder serves every test and row, so the file names are reused and overwritten from row
    // to row.
    QTemporaryDir m_dir;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void listingIsWrittenByteForByte_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("lineSplit");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray hi = characters("Hi");
        // "Hi" is 2 characters, and 24 - 2 = 22 pads complete the line.
        QTest::newRow("text line, split") << QByteArray("Hi\r\n") << true << header + hi + pads(22) + trailer;
        QTest::newRow("text line, no split") << QByteArray("Hi\r\n") << false << header + hi + trailer;
        QTest::newRow("no line end, split") << QByteArray("Hi") << true << header + hi + pads(2) + trailer;
        QTest::newRow("no line end, no split") << QByteArray("Hi") << false << header + hi + pads(2) + trailer;
        QTest::newRow("empty") << QByteArray() << true << header + trailer;
        QTest::newRow("empty line, split") << QByteArray("\r\n") << true << header + pads(24) + trailer;
        // Without Line Split a CR adds no pads, so an empty line leaves only the header and
        // trailer.
        QTest::newRow("empty line, no split") << QByteArray("\r\n") << false << header + trailer;

        const QByteArray line24(24, 'x'), line30(30, 'y'), line48(48, 'z');
        QTest::newRow("24 characters") << line24 + "\r\n" << true << header + characters(line24) + pads(24) + trailer;
        QTest::newRow("30 characters") << line30 + "\r\n" << true << header + characters(line30) + pads(18) + trailer;
        QTest::newRow("48 characters") << line48 + "\r\n" << true << header + characters(line48) + pads(24) + trailer;
        // The first line gets 22 pads, and the unterminated 30-character line gets 30 pads, not
        // 18.
        QTest::newRow("last line of 30 characters")
            << "ab\r\n" + line30 << true << header + characters("ab") + pads(22) + characters(line30) + pads(30) + trailer;

        // The B after the CR is swallowed, so only A and its 23 pads remain.
        QTest::newRow("byte after CR is lost") << QByteArray("A\rB") << true << header + character(65) + pads(23) + trailer;
        QTest::newRow("CR last") << QByteArray("A\r") << true << header + character(65) + pads(23) + trailer;
        // A lone LF is an ordinary byte, written as character 10, and it counts toward the line
        // length.
        QTest::newRow("LF only")
            << QByteArray("a\nb\n") << true << header + characters("a\nb\n") + pads(4) + trailer;
        QTest::newRow("CR CR LF")
            << QByteArray("A\r\r\nB") << true << header + character(65) + pads(23) + character(10) + character(66) + pads(2) + trailer;
        QTest::newRow("CR CR LF, no split")
            << QByteArray("A\r\r\nB") << false << header + character(65) + character(10) + character(66) + pads(2) + trailer;

        // The lines are given as raw bytes rather than through character(). This checks the
        // decimal spelling and that 255 is written unsigned. With no CR in the input, the 3 bytes
        // form one unterminated line of 3 pads.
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
        // Checks the final bytes against a fixed sequence, independent of the trailer constant.
        QVERIFY(listing.endsWith(QByteArray::fromHex("2E656E64")));
        // Converting never alters the input file.
        QCOMPARE(contents(pathOf("input.txt")), input);
    }

    void fixedLinesHaveTheirExactBytes()
    {
        // Ties each ListingText constant to literal bytes, so the expected listings in the other
        // tests cannot drift together with the code they check.
        QCOMPARE(header, QByteArray::fromHex("2E6462202274657874220D0A202E6462202446460D0A"));
        QCOMPARE(padLine, QByteArray::fromHex("202E6462202220220D0A"));
        QCOMPARE(trailer, QByteArray::fromHex("202E64622022454F46220D0A202E646220302C302C2446460D0A2E656E64"));
        QCOMPARE(character(65), QByteArray::fromHex("202E646220203635200D0A"));
    }

    void largeInputsMatchThePlainConversion_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("lineSplit");

        // A CR as the last byte of a 1 MiB read: the byte after it is in the next read.
        QByteArray boundary(3 << 20, 'q');
        // The CR must swallow the X at the start of the next read and reset the line length there.
        boundary[(1 << 20) - 1] = '\r';
        boundary[1 << 20] = 'X';
        QTest::newRow("CR at a read boundary") << boundary << true;

        QByteArray random(5 << 19, '\0');
        QRandomGenerator generator(20261212);
        for (char &byte : random)
            byte = static_cast<char>(generator.bounded(256));
        // Adds many extra CRs so that lines are short and every padding length occurs.
        for (int i = 0; i < 20000; ++i)
            random[generator.bounded(random.size())] = '\r';
        QTest::newRow("random, split") << random << true;
        QTest::newRow("random, no split") << random << false;

        QByteArray allValues;
        for (int value = 0; value < 256; ++value)
            allValues += static_cast<char>(value);
        // Byte value 13 is a CR, so in each repetition it swallows byte 14.
        QTest::newRow("every byte value") << allValues.repeated(3) << true;
    }

    void largeInputsMatchThePlainConversion()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, lineSplit);
        QVERIFY(TestFiles::write(pathOf("large.bin"), input));
        const ListingResult result = AsmListingWriter().writeListing(pathOf("large.bin"), pathOf("LARGE.asm"), lineSplit);
        QVERIFY2(result.ok(), qPrintable(result.message()));
        // QVERIFY with == reports only pass or fail, so a mismatch prints no megabyte-sized
        // arrays.
        QVERIFY(contents(pathOf("LARGE.asm")) == plainListing(input, lineSplit));
    }

    void listingIsReplacedNotAppended()
    {
        QVERIFY(TestFiles::write(pathOf("input.txt"), "Hi\r\n"));
        // The existing 5000-byte file is longer than the new listing. Any leftover or appended
        // bytes would break the comparisons below.
        QVERIFY(TestFiles::write(pathOf("OUT.asm"), QByteArray(5000, '#')));
        AsmListingWriter writer;
        QVERIFY(writer.writeListing(pathOf("input.txt"), pathOf("OUT.asm"), true).ok());
        const QByteArray first = contents(pathOf("OUT.asm"));
        // The same writer is used a second time, so a rerun must give the same bytes.
        QVERIFY(writer.writeListing(pathOf("input.txt"), pathOf("OUT.asm"), true).ok());
        QCOMPARE(contents(pathOf("OUT.asm")), first);
        QCOMPARE(first, header + characters("Hi") + pads(22) + trailer);
    }

    void missingInputIsCreatedEmpty()
    {
        QVERIFY(!QFile::exists(pathOf("new.txt")));
        const ListingResult result = AsmListingWriter().writeListing(pathOf("new.txt"), pathOf("NEW.asm"), true);
        QVERIFY2(result.ok(), qPrintable(result.message()));
        // The writer creates a missing input file as an empty file and converts it, leaving only
        // the header and trailer.
        QVERIFY(QFile::exists(pathOf("new.txt")));
        QCOMPARE(contents(pathOf("new.txt")), QByteArray());
        QCOMPARE(contents(pathOf("NEW.asm")), header + trailer);
    }

    void readOnlyInputConverts()
    {
        QVERIFY(TestFiles::write(pathOf("locked.txt"), "Hi"));
        // Leaves the owner read permission only; converting needs nothing more.
        QVERIFY(QFile::setPermissions(pathOf("locked.txt"), QFileDevice::ReadOwner));
        const ListingResult result = AsmListingWriter().writeListing(pathOf("locked.txt"), pathOf("LOCKED.asm"), true);
        QVERIFY2(result.ok(), qPrintable(result.message()));
        QCOMPARE(contents(pathOf("LOCKED.asm")), header + characters("Hi") + pads(2) + trailer);
    }

    void failuresNameTheirStep_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("listing");
        QTest::addColumn<ListingStep>("step");
        QTest::addColumn<QByteArray>("listingAfter");

        const QByteArray older = "older listing";
        // When the input cannot be opened, the old listing at OLD.asm must still hold its earlier
        // text.
        QTest::newRow("input folder missing")
            << "<dir>/missing/in.txt" << "<dir>/OLD.asm" << ListingStep::OpenInput << older;
        QTest::newRow("input is a folder") << "<dir>" << "<dir>/OLD.asm" << ListingStep::OpenInput << older;
        QTest::newRow("listing folder missing")
            << "<dir>/in.txt" << "<dir>/missing/OUT.asm" << ListingStep::CreateListing << QByteArray("<unreadable>");
        QTest::newRow("listing is a folder") << "<dir>/in.txt" << "<dir>" << ListingStep::CreateListing
                                             << QByteArray("<unreadable>");
        // Opening /dev/full succeeds, but writing to it fails, so the failure is reported at the
        // Write step.
        QTest::newRow("disk full") << "<dir>/in.txt" << "/dev/full" << ListingStep::Write << QByteArray();
    }

    void failuresNameTheirStep()
    {
        QFETCH(QString, input);
        QFETCH(QString, listing);
        QFETCH(ListingStep, step);
        QFETCH(QByteArray, listingAfter);
        // The placeholder is replaced only here, because the temporary folder's path is known only
        // at run time.
        input.replace("<dir>", m_dir.path());
        listing.replace("<dir>", m_dir.path());
        QVERIFY(TestFiles::write(pathOf("in.txt"), "Hi\r\nthere"));
        QVERIFY(TestFiles::write(pathOf("OLD.asm"), "older listing"));

        const ListingResult result = AsmListingWriter().writeListing(input, listing, true);
        QCOMPARE(result.failedStep, step);
        QVERIFY(!result.ok());
        QVERIFY(!result.cause.isEmpty());
        QVERIFY(result.message().contains(result.cause));
        // /dev/full cannot be read back as a listing, so its contents are not checked.
        if (listing != "/dev/full")
            QCOMPARE(contents(listing), listingAfter);
        QCOMPARE(contents(pathOf("in.txt")), QByteArray("Hi\r\nthere"));
        // A failure does not create the missing folder.
        QVERIFY(!QFile::exists(pathOf("missing")));
    }

    void listingThatIsTheInputIsRefused_data()
    {
        QTest::addColumn<QString>("listing");
        QTest::newRow("same path") << "<dir>/in.txt";
        QTest::newRow("dot") << "<dir>/./in.txt";
        // The sub folder is made in the test so that the path with .. leads back to in.txt.
        QTest::newRow("dot dot") << "<dir>/sub/../in.txt";
        QTest::newRow("symbolic link") << "<dir>/link.txt";
        QTest::newRow("hard link") << "<dir>/hard.txt";
        // Resolves against the current folder, which the test sets to the temporary folder.
        QTest::newRow("relative") << "in.txt";
    }

    void listingThatIsTheInputIsRefused()
    {
        QFETCH(QString, listing);
        listing.replace("<dir>", m_dir.path());
        const QByteArray text = "Hi\r\nthere";
        QVERIFY(TestFiles::write(pathOf("in.txt"), text));
        QDir(m_dir.path()).mkdir("sub");
        // Old links from the previous row are removed first, since making a link fails when the
        // name exists.
        QFile::remove(pathOf("link.txt"));
        QFile::remove(pathOf("hard.txt"));
        QVERIFY(QFile::link(pathOf("in.txt"), pathOf("link.txt")));
        // The hard link shares the input's file, so no path comparison alone can tell them apart.
        QVERIFY(::link(QFile::encodeName(pathOf("in.txt")).constData(),
                       QFile::encodeName(pathOf("hard.txt")).constData()) == 0);

        const QString previousFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        const ListingResult result = AsmListingWriter().writeListing(pathOf("in.txt"), listing, true);
        // The previous folder is restored before any check, so a failing check cannot leave later
        // tests in the temporary folder.
        QVERIFY(QDir::setCurrent(previousFolder));

        // Every alias of the input is refused at CreateListing, and the input keeps its bytes.
        QCOMPARE(result.failedStep, ListingStep::CreateListing);
        QCOMPARE(contents(pathOf("in.txt")), text);
    }
};

QTEST_GUILESS_MAIN(AsmListingTest)
#include "tst_asm_listing.moc"
