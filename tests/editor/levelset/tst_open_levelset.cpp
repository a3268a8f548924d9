// The levelset that Export Level appends to: started, continued after its
// count, caught up with levels appended elsewhere, and never written to when
// it is no whole levelset any more.
#include "continuing.h"
#include "levelset/open_levelset.h"
#include "level_tiles.h"
#include "levelset_text.h"
#include "test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace LevelsetText;
using TestFiles::contents;

namespace {

// Each record is 16 lines of 29 bytes (".db ", 12 codes, 11 commas, CR LF), so 5 * 29 and 3 * 29
// below cut a record after whole lines; bombRecord is what appending `level` writes, as the
// continuing test checks.
const QByteArray wallRecord = uniformRecord('1', '2');
const QByteArray blankRecord = uniformRecord('0', '0');
const QByteArray bombRecord = uniformRecord('3', '4');
// What each append writes.
const TileGrid::Tiles level = LevelTiles::uniform(TileKind::Bomb);

} // namespace

class OpenLevelsetTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder serves every test function; pathOf names files inside it, and
    // QTemporaryDir removes it with the test object.
    QTemporaryDir m_dir;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

    // Continues a levelset and waits for its count: whether it was continued.
    static bool continueAndWait(OpenLevelset &open, const QString &path)
    {
        // The helper gets the starting call as a lambda rather than its result, so it can run that
        // call itself.
        return ::continueAndWait(open, [&] { return open.continueFrom(path); });
    }

private slots:
    // QtTest runs init before every test function and every data row, and the case stops here
    // unless TestFiles::empty succeeds on the shared folder, whose file names every case reuses.
    void init() { QVERIFY(TestFiles::empty(m_dir.path())); }

    // Export writes nothing, and says why, where a record would stand
    // without its header or in another file than the one chosen: a file
    // moved away or replaced (also while a continued one was counted, when
    // the old way created an empty file at the old path), or one emptied in
    // place.
    void exportToNoWholeLevelsetWritesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("error");
        // Errors are matched with contains, so these are fragments of the message; emptied stops
        // inside its parenthesis.
        const QString moved = "was moved, deleted or replaced by another file";
        const QString emptied = "holds less than it did after the last write (it was emptied";
        // With nothing started or continued, set.z80 and moved.z80 never exist, so both contents
        // checks compare the result for a missing file with itself.
        QTest::newRow("no levelset open") << "none" << "none" << "No levelset file is open.";
        QTest::newRow("started, then moved away") << "started" << "move" << moved;
        // The rename falls between continueFrom and continueEnded, so the count runs while its
        // file is leaving the path.
        QTest::newRow("continued, moved while counted") << "continued" << "move while counted" << moved;
        QTest::newRow("started, then replaced") << "started" << "replace" << moved;
        QTest::newRow("started, then emptied in place") << "started" << "empty" << emptied;
        QTest::newRow("continued, then emptied in place") << "continued" << "empty" << emptied;
        // Appends one record, then cuts the file back to the old levelset plus the new record's
        // first 5 lines, so it holds less than after that write.
        QTest::newRow("continued, exported, then cut short") << "continued" << "export, cut a record" << emptied;
    }

    void exportToNoWholeLevelsetWritesNothing()
    {
        QFETCH(QString, how);
        QFETCH(QString, change);
        QFETCH(QString, error);
        const QByteArray levelset = startUpHeader("5") + wallRecord;
        OpenLevelset open;
        // "started" writes a new levelset with count 5 at set.z80; "continued" writes a header and
        // one record first and continues from them.
        if (how == "started")
            QVERIFY(open.start(HeaderKind::StartUp, "5", pathOf("set.z80")));
        if (how == "continued") {
            QVERIFY(TestFiles::write(pathOf("set.z80"), levelset));
            QSignalSpy ended(&open, &OpenLevelset::continueEnded);
            QVERIFY(open.continueFrom(pathOf("set.z80")));
            if (change == "move while counted")
                QVERIFY(QFile::rename(pathOf("set.z80"), pathOf("moved.z80")));
            // The count may already have ended before this point; wait() only sees emissions made
            // after it is called, so waiting then would time out.
            if (ended.isEmpty())
                QVERIFY(ended.wait(30000));
            // The first argument of continueEnded tells whether continuing succeeded; every later
            // change assumes a continued levelset.
            QCOMPARE(ended.first().first().toBool(), true);
        }
        if (change == "move")
            QVERIFY(QFile::rename(pathOf("set.z80"), pathOf("moved.z80")));
        if (change == "replace") {
            QVERIFY(QFile::rename(pathOf("set.z80"), pathOf("moved.z80")));
            QVERIFY(TestFiles::write(pathOf("set.z80"), levelset));
        }
        if (change == "empty")
            QVERIFY(QFile::resize(pathOf("set.z80"), 0));
        if (change == "export, cut a record") {
            QVERIFY(open.append(level));
            // Worked: levelset is 8 header lines plus 16 record lines; the append adds a 16-line
            // record right after them, and resizing to levelset.size() + 145 keeps only its first
            // 5 lines.
            QVERIFY(QFile::resize(pathOf("set.z80"), levelset.size() + 5 * 29));
        }
        // Taken before the refused append so the checks below prove that neither file nor the
        // counter changed; a missing moved.z80 gives the same result both times.
        const QByteArray before = contents(pathOf("set.z80"));
        const QByteArray movedBefore = contents(pathOf("moved.z80"));
        const quint64 counter = open.levelCounter();

        QSignalSpy exported(&open, &OpenLevelset::levelExported);
        // A refused append returns false, emits no levelExported and leaves an error naming the
        // cause.
        QVERIFY(!open.append(level));
        QVERIFY(exported.isEmpty());
        QVERIFY2(open.errorString().contains(error), qPrintable(open.errorString()));
        QCOMPARE(open.levelCounter(), counter);
        QCOMPARE(contents(pathOf("set.z80")), before);
        QCOMPARE(contents(pathOf("moved.z80")), movedBefore);
    }


    // Continuing goes on with the file's last levelset: its levels, its count.
    void continuingAppendsWithoutAHeader_data()
    {
        QTest::addColumn<QByteArray>("levelset");
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("inLastLevelset");
        QTest::addColumn<QString>("status");
        // One levelset of two records: the counter is 3, the next level number.
        QTest::newRow("one header") << startUpHeader("5") + wallRecord + blankRecord << 2 << 2
                                    << "set.z80 · 2 of 5 levels · Export appends level 3";
        QTest::newRow("a header per File > New") << startUpHeader("5") + wallRecord + fileNewHeader("x") + blankRecord
                                                 << 2 << 1 << "set.z80 · levelset 2 (from line 31) · 1 level · Export appends level 2";
        // A header with no record yet: Export appends level 1 and the counter is 1.
        QTest::newRow("no level yet") << fileNewHeader("1") << 0 << 0 << "set.z80 · 0 of 1 levels · Export appends level 1";
        // Each CR LF becomes LF and the last LF is chopped, so the file ends without a line end;
        // the status warns that level 2 passes the declared count of 1.
        QTest::newRow("LF line ends, no final line end")
            << QByteArray(startUpHeader("1") + wallRecord).replace("\r\n", "\n").chopped(1) << 1 << 1
            << "set.z80 · 1 of 1 levels · Export appends level 2, past the 1 declared";
    }

    void continuingAppendsWithoutAHeader()
    {
        QFETCH(QByteArray, levelset);
        QFETCH(int, levels);
        QFETCH(int, inLastLevelset);
        QFETCH(QString, status);
        QVERIFY(TestFiles::write(pathOf("set.z80"), levelset));
        OpenLevelset open;
        // Starting other.z80 first makes continuing a switch away from an open levelset; the last
        // check shows that file kept only its header.
        QVERIFY(open.start(HeaderKind::StartUp, "5", pathOf("other.z80")));

        QVERIFY2(continueAndWait(open, pathOf("set.z80")), qPrintable(open.errorString()));
        QCOMPARE(contents(pathOf("set.z80")), levelset);
        // levelCounter is the number Export gives next: the levels of the last levelset plus one.
        QCOMPARE(open.levelCounter(), quint64(inLastLevelset + 1));
        QCOMPARE(open.statusText(), status);

        QVERIFY(open.append(level));
        QCOMPARE(open.levelCounter(), quint64(inLastLevelset + 2));
        // Only a file that does not end in a line end gets CR LF before the record, so the record
        // starts on its own line.
        const QByteArray separator = levelset.endsWith('\n') ? QByteArray() : QByteArray("\r\n");
        QCOMPARE(contents(pathOf("set.z80")), levelset + separator + bombRecord);
        // summarize counts the levels of the whole file across every levelset, hence levels + 1
        // and not inLastLevelset + 1.
        QCOMPARE(LevelsetReader::summarize(pathOf("set.z80")).levels, qint64(levels + 1));
        QCOMPARE(contents(pathOf("other.z80")), startUpHeader("5"));
    }


    void continuingAnythingButAWholeLevelsetIsRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no header") << wallRecord << "It has no header.";
        QTest::newRow("record cut short at its end") << startUpHeader("5") + wallRecord.left(3 * 29)
                                                     << "Line 11: the file ends inside the level record that begins at line 9.";
        QTest::newRow("a line that is no level line") << startUpHeader("5") + "ld a,5\r\n" + wallRecord
                                                      << "Line 9: it is neither a line of a level nor of a header or comment.";
        QTest::newRow("a level before the header") << wallRecord + startUpHeader("5")
                                                   << "Line 1: a level stands before the first header.";
        // Appending a record would make the record's first line its count.
        QTest::newRow("a header without its count line at the end") << startUpHeader("5") + wallRecord + ".db \"QRXLVL\",0\r\n"
                                                                    << "Line 25: the header ends the file without its count line.";
        QTest::newRow("empty") << QByteArray() << "It has no header.";
        // These two rows are markers the test reads, not contents: for "<missing>" nothing is
        // written, for "<folder>" a folder named bad.z80 is made.
        QTest::newRow("missing") << QByteArray("<missing>") << "does not exist.";
        QTest::newRow("a folder") << QByteArray("<folder>") << "is a folder.";
    }

    // The refusal names the file and the line; the levelset open before
    // stays open, and its counter with it.
    void continuingAnythingButAWholeLevelsetIsRefused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, cause);
        if (file == "<folder>")
            QVERIFY(QDir(m_dir.path()).mkdir("bad.z80"));
        else if (file != "<missing>")
            QVERIFY(TestFiles::write(pathOf("bad.z80"), file));
        OpenLevelset open;
        QVERIFY(open.start(HeaderKind::StartUp, "5", pathOf("open.z80")));
        QVERIFY(open.append(level));

        // The refusal must come through continueEnded, not only from the starting call.
        QVERIFY(!continueAndWait(open, pathOf("bad.z80")));
        // The message carries the path in native separators and ends with the row's cause.
        QVERIFY2(open.errorString().contains(QDir::toNativeSeparators(pathOf("bad.z80"))),
                 qPrintable(open.errorString()));
        QVERIFY2(open.errorString().endsWith(cause), qPrintable(open.errorString()));
        if (file != "<folder>")
            QCOMPARE(contents(pathOf("bad.z80")), file == "<missing>" ? QByteArray("<unreadable>") : file);
        QCOMPARE(open.path(), pathOf("open.z80"));
        // Counter 2: the started levelset got one append before the refusal, and it stays the one
        // Export writes to.
        QCOMPARE(open.levelCounter(), quint64(2));
        QCOMPARE(open.statusText(), QString("open.z80 · 1 of 5 levels · Export appends level 2"));
        QVERIFY(open.append(level));
        QCOMPARE(LevelsetReader::summarize(pathOf("open.z80")).levels, qint64(2));
    }

    // While a continued levelset is counted, Export waits for the count;
    // the status line says that it is counting.

    void exportWaitsForTheCount()
    {
        QVERIFY(TestFiles::write(pathOf("set.z80"), startUpHeader("5") + wallRecord));
        OpenLevelset open;
        QVERIFY(open.start(HeaderKind::StartUp, "5", pathOf("open.z80")));
        QSignalSpy ended(&open, &OpenLevelset::continueEnded);
        QVERIFY(open.continueFrom(pathOf("set.z80")));
        // The count's end is told through the event loop, not before.
        QVERIFY(open.isCounting());
        QVERIFY2(open.statusText().startsWith("Counting the levels of set.z80..."), qPrintable(open.statusText()));
        // An append during the count is refused, not queued.
        QVERIFY(!open.append(level));
        QVERIFY2(open.errorString().contains("still counting the levels of"), qPrintable(open.errorString()));
        QVERIFY(ended.wait(30000));
        QVERIFY(open.append(level));
        // Header, wall record and the one append give 2 levels in set.z80, while open.z80 keeps
        // just its header.
        QCOMPARE(LevelsetReader::summarize(pathOf("set.z80")).levels, qint64(2));
        QCOMPARE(contents(pathOf("open.z80")), startUpHeader("5"));
    }

    // Two windows go on with one levelset: each counts what the other
    // appended before it says what Export will do, and says when the file
    // is no whole levelset any more.

    void levelsAppendedElsewhereAreCounted()
    {
        QVERIFY(TestFiles::write(pathOf("set.z80"), startUpHeader("5") + wallRecord));
        OpenLevelset first;
        OpenLevelset second;
        // Both continue the same file of one level, so each counter starts at 2.
        QVERIFY(continueAndWait(first, pathOf("set.z80")));
        QVERIFY(continueAndWait(second, pathOf("set.z80")));
        QVERIFY(first.append(level));
        QVERIFY(first.append(level));
        // second does not see first's two appends until it refreshes.
        QCOMPARE(second.levelCounter(), quint64(2));
        second.refresh();
        // After refresh, three levels: counter 4, status "3 of 5".
        QCOMPARE(second.levelCounter(), quint64(4));
        QCOMPARE(second.statusText(), QString("set.z80 · 3 of 5 levels · Export appends level 4"));
        QVERIFY(second.append(level));
        QCOMPARE(second.levelCounter(), quint64(5));
        // set.z80 now holds four records, and second's counter is 5.
        QCOMPARE(LevelsetReader::summarize(pathOf("set.z80")).levels, qint64(4));
        // A second header appended elsewhere begins another levelset.
        QFile appended(pathOf("set.z80"));
        QVERIFY(appended.open(QIODevice::Append));
        appended.write(fileNewHeader("2"));
        appended.close();
        first.refresh();
        QCOMPARE(first.statusText(), QString("set.z80 · levelset 2 (from line 79) · 0 of 2 levels · Export appends level 1"));
        // The new levelset holds no level, so first would append level 1 to it.
        QCOMPARE(first.levelCounter(), quint64(1));
        // A line that belongs to no levelset: Export writes nothing and says why.
        QVERIFY(appended.open(QIODevice::Append));
        appended.write("ld a,5\r\n");
        appended.close();
        second.refresh();
        // The refresh puts the problem in the status text, ending with the line and its cause.
        QVERIFY2(second.statusText().contains("was changed by another program and is no whole levelset now")
                     && second.statusText().endsWith("Line 84: it is neither a line of a level nor of a header or comment."),
                 qPrintable(second.statusText()));
        const QByteArray before = contents(pathOf("set.z80"));
        QVERIFY(!second.append(level));
        // The refused append leaves the file byte for byte.
        QCOMPARE(contents(pathOf("set.z80")), before);
    }

};

QTEST_GUILESS_MAIN(OpenLevelsetTest)
#include "tst_open_levelset.moc"
