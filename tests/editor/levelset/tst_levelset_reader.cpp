/*
 * Tests of LevelsetReader and LevelsetIndex: each test writes a levelset, with LevelsetWriter or
 * as text built from the LevelsetText and RecordText helpers, then reads it back through
 * summarize, readLevel, the Visitor-driven read, summarizeFurther or a built index. The tests
 * compare tiles, line numbers, byte offsets and the exact error texts. All files go into the one
 * QTemporaryDir the test object holds. Qt Test calls cleanup between test functions, and that slot
 * checks the directory with TestFiles::empty. The reads that could block or run long, a 20 GB file
 * and a named pipe, go through answersWithin, so a hang fails the test instead of stalling the
 * run.
 */
#include "failing_reader.h"
#include "levelset/levelset_index.h"
#include "levelset/levelset_reader.h"
#include "levelset_text.h"
#include "levelset/levelset_writer.h"
#include "levelset/record_text.h"
#include "test_files.h"
#include "model/tile_grid.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <mutex>
#include <sys/stat.h>
#include <thread>

using namespace LevelsetText;

namespace {

// A level that holds every kind in every row, different from row to row.
TileGrid::Tiles everyKind(int shift)
{
    TileGrid::Tiles tiles{};
    // Each cell takes allTileKinds[(row + column + shift) % size], so each row is its neighbour
    // shifted one step, and a different shift per level keeps levels apart; with shift 2, cell
    // (0,0) takes allTileKinds[2].
    for (int row = 0; row < TileGrid::rows; ++row)
        for (int column = 0; column < TileGrid::columns; ++column)
            tiles[row][column] = allTileKinds[(row + column + shift) % allTileKinds.size()];
    return tiles;
}

// The malformed cases below bear out its shape: every cell Wall, code 1 in the first block and 2
// in the second, 16 lines in all. Each block is seven rows and a line of twelve zeros.
const QByteArray wallRecord = uniformRecord('1', '2');

// Runs `work` on a thread of its own and tells whether it ended within the
// time; a thread that hangs is left behind, and the test fails at once.
bool answersWithin(int seconds, std::function<void()> work)
{
    // Held through a shared_ptr, so a detached thread that outlives this call still owns the
    // mutex, the flag and the condition variable it touches.
    struct Shared {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, work = std::move(work)] {
        // The work runs without the lock; only the flag is set under it, so the waiting side reads
        // it without a race.
        work();
        const std::lock_guard lock(shared->mutex);
        shared->done = true;
        shared->ended.notify_one();
    }).detach();
    std::unique_lock lock(shared->mutex);
    // The predicate covers both a spurious wake-up and a notify that came before the wait began;
    // on timeout this returns false and the thread keeps running.
    return shared->ended.wait_for(lock, std::chrono::seconds(seconds), [&shared] { return shared->done; });
}

} // namespace

// One object serves all the slots below, so the temporary directory and the file names in it are
// shared between test functions.
class LevelsetReaderTest : public QObject {
    Q_OBJECT

private:
    // Removed with its files when the test object is destroyed; set.z80 and other names are
    // written again by several tests.
    QTemporaryDir m_dir;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // The writer's own output read back, with a second header in the middle, through summarize,
    // the index and readLevel alike.
    void levelsWrittenAreReadBack()
    {
        LevelsetWriter writer;
        QVERIFY(writer.openLevelset(pathOf("set.z80")));
        QVERIFY(writer.writeHeader("3 levels", HeaderKind::StartUp));
        QList<TileGrid::Tiles> written;
        for (int level = 0; level < 3; ++level) {
            if (level == 2) { // File > New on the same file puts a second header between records
                // Opening the same file again keeps the two records already in it, as the three
                // levels read back below show.
                QVERIFY(writer.openLevelset(pathOf("set.z80")));
                QVERIFY(writer.writeHeader("", HeaderKind::FileNew));
            }
            written << everyKind(level);
            QVERIFY(writer.writeLevel(written.last()));
        }
        writer.closeLevelset();
        // Kept to prove, at the end, that no reading path changed a byte of the file.
        const QByteArray before = TestFiles::contents(pathOf("set.z80"));

        const LevelsetReader::Summary summary = LevelsetReader::summarize(pathOf("set.z80"));
        QCOMPARE(summary.result.error, QString());
        QCOMPARE(summary.levels, qint64(3));
        // Two headers, the File > New one last, with the count as it was typed.
        QCOMPARE(summary.headers(), 2);
        // The declared count is kept as text: "3 levels" is no number, and the set really holds 2.
        QCOMPARE(summary.levelsets[0].header.declaredCount, QString("3 levels"));
        QCOMPARE(summary.levelsets[0].header.line, qint64(7));
        QCOMPARE(summary.levelsets[0].firstLevelLine, qint64(9));
        QCOMPARE(summary.levelsets[0].levels, qint64(2));
        QCOMPARE(summary.levelsets[1].header.declaredCount, QString());
        QCOMPARE(summary.levelsets[1].header.line, qint64(47));
        QCOMPARE(summary.levelsets[1].levels, qint64(1));
        // firstLevel counts across the whole file: the second set's only level is level 3.
        QCOMPARE(summary.levelsets[1].firstLevel, qint64(3));
        // The index finds each level where it begins, and knows its levelset.
        const LevelsetIndex::Built built = LevelsetIndex::build(pathOf("set.z80"));
        QCOMPARE(built.error, QString());
        QCOMPARE(built.index.levels(), qint64(3));
        QCOMPARE(built.index.levelsets(), 2);
        // Levelsets are counted from 1, and level 3 is the first level of the second set.
        QCOMPARE((QList<int>{built.index.levelsetOf(1), built.index.levelsetOf(2), built.index.levelsetOf(3)}),
                 (QList<int>{1, 1, 2}));
        QCOMPARE(built.index.numberInLevelset(3), qint64(1));
        // Reading through the index and reading by number must give the same tiles.
        for (int level = 1; level <= 3; ++level) {
            const LevelsetReader::Level read = built.index.read(level);
            QCOMPARE(read.error, QString());
            QVERIFY2(read.tiles == written[level - 1], qPrintable(QString::number(level)));
        }
        for (int level = 1; level <= 3; ++level) {
            const LevelsetReader::Level read = LevelsetReader::readLevel(pathOf("set.z80"), level);
            QCOMPARE(read.error, QString());
            QVERIFY2(read.tiles == written[level - 1], qPrintable(QString::number(level)));
        }
        QCOMPARE(TestFiles::contents(pathOf("set.z80")), before);
    }

    // A run of levels read in one pass is the levels read one by one, across
    // notes and headers; the index tells when its file changed since it was
    // built, and a run read from a file cut short tells its levels are gone.
    void anIndexReadsRunsAndTellsAChange_data()
    {
        // change picks the action done to the file after the index is built; told is what change()
        // must then say, empty for no change.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("told");
        QTest::newRow("none") << "" << "";
        QTest::newRow("cut short") << "cut" << "it was changed since it was read";
        QTest::newRow("appended to") << "appended" << "it was changed since it was read";
        QTest::newRow("written over in place") << "rewritten" << "it was changed since it was read";
        QTest::newRow("another file at its name") << "replaced" << "another file took its name since it was read";
        QTest::newRow("gone") << "removed" << "it is gone since it was read";
    }

    void anIndexReadsRunsAndTellsAChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, told);
        QList<TileGrid::Tiles> written;
        // The declared count 3 need not match the five records; level 2 follows a hand-written
        // note, and levels 4 and 5 follow a File > New header.
        QByteArray text = startUpHeader("3");
        for (int level = 0; level < 5; ++level) {
            written << everyKind(level);
            text += (level == 1 ? "; a note by hand\r\n" : "") + RecordText::lines(written.last());
            if (level == 2)
                text += fileNewHeader("2");
        }
        const QString path = pathOf("set.z80");
        QVERIFY(TestFiles::write(path, text));
        // A fixed modified time, so the in-place rewrite below, which keeps the size, can be told
        // apart by a later time.
        QVERIFY(TestFiles::setModified(path, 1000));
        const LevelsetIndex::Built built = LevelsetIndex::build(path);
        QCOMPARE(built.error, QString());
        const LevelsetIndex &index = built.index;
        // The run length is clamped to what exists: {4, 10} gives 5 - 4 + 1 = 2 levels and {6, 1}
        // gives none.
        for (const auto &[first, count] : QList<std::pair<int, int>>{{1, 5}, {2, 2}, {4, 10}, {6, 1}}) {
            const std::vector<LevelsetReader::Level> run = index.readRun(first, count);
            QCOMPARE(run.size(), std::size_t(std::clamp(5 - first + 1, 0, count)));
            for (std::size_t at = 0; at < run.size(); ++at) {
                QCOMPARE(run[at].error, QString());
                QVERIFY(run[at].tiles == written[first - 1 + static_cast<int>(at)]);
            }
        }
        if (change == "cut") {
            // 500 bytes off the end reach into the last records, though the index still holds
            // their places.
            QVERIFY(QFile::resize(path, text.size() - 500));
        } else if (change == "appended") {
            QFile file(path);
            // Appending grows the file without touching the levels the index knows.
            QVERIFY(file.open(QIODevice::Append) && file.write(wallRecord) == wallRecord.size());
        } else if (change == "rewritten") {
            QByteArray other = text;
            // Same length and same size: only the bytes and the modified time differ.
            other.replace(".db 1,", ".db 3,");
            QFile file(path);
            // ReadWrite without truncation writes over the old bytes in place.
            QVERIFY(file.open(QIODevice::ReadWrite) && file.write(other) == other.size());
            file.close();
            QVERIFY(TestFiles::setModified(path, 2000));
        } else if (change == "replaced") {
            QVERIFY(TestFiles::write(pathOf("other.z80"), text));
            // The same bytes, yet a different file renamed over the name; the index must report
            // this apart from a rewrite.
            QVERIFY(::rename(QFile::encodeName(pathOf("other.z80")).constData(), QFile::encodeName(path).constData()) == 0);
        } else if (change == "removed") {
            QVERIFY(QFile::remove(path));
        }
        // change() is empty when nothing changed, so value_or maps that case to the "none" row's
        // empty string.
        QCOMPARE(index.change().value_or(QString()), told);
        if (change == "cut") {
            // A run over a cut file keeps all five entries: the intact first level reads fine and
            // the lost last one carries an error.
            const std::vector<LevelsetReader::Level> run = index.readRun(1, 5);
            QCOMPARE(run.size(), std::size_t(5));
            QCOMPARE(run[0].error, QString());
            QVERIFY2(!run[4].error.isEmpty(), "the last level is gone");
        }
    }

    // Records as Export Level writes them are read whole, the rest line by
    // line: both ways give the same levels and the same places, records
    // across the reader's 1 MB blocks and beside other lines included.
    void recordsReadWholeAndLineByLineAgree_data()
    {
        // commentEvery 0 means no comment lines; otherwise a comment stands before every
        // commentEvery-th level.
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<int>("commentEvery");
        QTest::newRow("as written") << QByteArray("\r\n") << 0;
        QTest::newRow("as written, comments between") << QByteArray("\r\n") << 7;
        QTest::newRow("LF line ends") << QByteArray("\n") << 0;
        QTest::newRow("CR line ends, comments between") << QByteArray("\r") << 5;
    }

    void recordsReadWholeAndLineByLineAgree()
    {
        QFETCH(QByteArray, lineEnd);
        QFETCH(int, commentEvery);
        // Sized past the reader's 1 MB block, so some record must straddle a block boundary.
        constexpr int levels = 3000; // over 1.3 MB
        QByteArray text = QByteArray(startUpHeader("3000")).replace("\r\n", lineEnd);
        // The number of the last line written so far: the header's eight lines.
        qint64 line = 8;
        QList<LevelsetReader::Record> expected;
        for (int level = 0; level < levels; ++level) {
            if (commentEvery && level % commentEvery == 0) {
                text += "; level " + QByteArray::number(level + 1) + lineEnd;
                ++line;
            }
            LevelsetReader::Record record;
            // A record's line is its first line, its offset the byte where it begins, and its end
            // the byte after its last line end.
            record.line = line + 1;
            record.offset = text.size();
            record.tiles = everyKind(level);
            text += RecordText::lines(record.tiles, lineEnd);
            record.end = text.size();
            expected << record;
            // Each record takes 16 lines whatever the line end.
            line += 16;
        }
        // The last record's last line without its line end is read line by line.
        text.chop(lineEnd.size());
        // Only the final record loses its line end, so only its end moves back.
        expected.last().end -= lineEnd.size();

        // Collects every record in the order reported and returns true for each.
        class Records : public LevelsetReader::Visitor {
        public:
            bool record(const LevelsetReader::Record &record) override
            {
                read << record;
                return true;
            }
            QList<LevelsetReader::Record> read;
        } visitor;
        // read works on any QIODevice, so the text is read straight from memory.
        QBuffer device(&text);
        QVERIFY(device.open(QIODevice::ReadOnly));
        const LevelsetReader::Result result = LevelsetReader::read(device, visitor);
        QCOMPARE(result.error, QString());
        QCOMPARE(visitor.read.size(), expected.size());
        for (int level = 0; level < levels; ++level) {
            const LevelsetReader::Record &read = visitor.read[level];
            const LevelsetReader::Record &wanted = expected[level];
            QVERIFY2(read.tiles == wanted.tiles, qPrintable(QString::number(level + 1)));
            QCOMPARE(read.line, wanted.line);
            QCOMPARE(read.offset, wanted.offset);
            QCOMPARE(read.end, wanted.end);
        }
        // The read ends at the end of the text, on the number of its last line: 8 header lines,
        // any comments and 16 per record.
        QCOMPARE(result.end.offset, qint64(text.size()));
        QCOMPARE(result.end.line, line);
    }

    void looseSpellingsAreRead_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("levels");
        QTest::newRow("LF line ends") << QByteArray(startUpHeader("2") + wallRecord + wallRecord).replace("\r\n", "\n") << 2;
        QTest::newRow("CR line ends") << QByteArray(startUpHeader("2") + wallRecord + wallRecord).replace("\r\n", "\r") << 2;
        QTest::newRow("mixed line ends")
            << QByteArray(startUpHeader("2") + wallRecord).replace("\r\n", "\n") + QByteArray(wallRecord).replace("\r\n", "\r") << 2;
        QTest::newRow("CR LF split by the read block")
            << "; " + QByteArray((1 << 16) - 3, 'x') + "\r\n" + QByteArray(wallRecord).replace("\r\n", "\r") << 1;
        QTest::newRow("spaces around numbers")
            << QByteArray(wallRecord).replace(".db 1,", "  .db  1 , ").replace(",0\r\n", ", 0 \r\n") << 1;
        QTest::newRow("end markers, comments and blank lines")
            << ".end\r\nEND\r\n" + startUpHeader("") + "\r\n; my best level\r\n" + wallRecord + "\r\n\r\n" << 1;
        // chopped(2) drops the final CR LF.
        QTest::newRow("no final line end") << wallRecord.chopped(2) << 1;
        QTest::newRow("long comment") << "; " + QByteArray(10000, 'x') + "\r\n" + wallRecord << 1;
        // 10000 characters stay under the 65536-character limit that the malformed cases hit.
        QTest::newRow("long count line") << startUpHeader(QByteArray(10000, '9')) + wallRecord << 1;
        // A header alone is a valid file of zero levels, so no level is read.
        QTest::newRow("no level") << startUpHeader("5") << 0;
    }

    void looseSpellingsAreRead()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, levels);
        QVERIFY(TestFiles::write(pathOf("loose.z80"), text));
        const LevelsetReader::Summary summary = LevelsetReader::summarize(pathOf("loose.z80"));
        QCOMPARE(summary.result.error, QString());
        QCOMPARE(summary.levels, qint64(levels));
        if (levels > 0) {
            const LevelsetReader::Level read = LevelsetReader::readLevel(pathOf("loose.z80"), 1);
            QCOMPARE(read.error, QString());
            // Any cell of wallRecord is Wall; (3,4) is one inside the grid.
            QCOMPARE(read.tiles[3][4], TileKind::Wall);
        }
    }

    void malformedRecordsNameTheirLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        const QByteArray header = startUpHeader("2"); // 8 lines
        // Splitting on LF leaves a CR on each piece, so the new line gets one back before the
        // join.
        const auto replaced = [](QByteArray record, int line, const QByteArray &with) {
            QList<QByteArray> lines = record.split('\n');
            lines[line - 1] = with + "\r";
            return lines.join('\n');
        };
        QTest::newRow("second-block code in the first block")
            << header + replaced(wallRecord, 2, ".db 1,1,2,1,1,1,1,1,1,1,1,1") << "Line 10: 2 in column 3 is no tile code of the first block.";
        QTest::newRow("first-block code in the second block")
            << header + replaced(wallRecord, 9, ".db 2,2,2,2,2,2,2,2,2,2,2,3") << "Line 17: 3 in column 12 is no tile code of the second block.";
        QTest::newRow("eleven values") << header + replaced(wallRecord, 4, ".db 1,1,1,1,1,1,1,1,1,1,1")
                                       << "Line 12: a line of a level holds 12 values, this one 11.";
        QTest::newRow("not a digit") << header + replaced(wallRecord, 1, ".db 1,1,1,1,x,1,1,1,1,1,1,1")
                                     << "Line 9: \"x\" in column 5 is no tile code.";
        QTest::newRow("blocks disagree") << header + replaced(wallRecord, 14, ".db 2,2,2,2,2,2,0,2,2,2,2,2")
                                         << "Line 22: column 7 is Blank here but Wall in the first block (line 14).";
        QTest::newRow("zero line with a tile") << header + replaced(wallRecord, 8, ".db 0,0,0,0,0,0,0,0,0,0,0,1")
                                               << "Line 16: the line that ends a block of a level must hold 12 zeros.";
        QTest::newRow("record cut short") << header + wallRecord + wallRecord.left(5 * 29)
                                          << "Line 29: the file ends inside the level record that begins at line 25.";
        QTest::newRow("not a levelset line") << header + "ld a,5\r\n" + wallRecord
                                             << "Line 9: it is neither a line of a level nor of a header or comment.";
        // A clone whose git merged a levelset by lines, its drivers never set up.
        const QString markers = "it is one of git's conflict markers, left by a merge of lines: run tessary --git-setup, "
                                "then git checkout -m on the levelset to merge it again by level and cell.";
        // The fault named is the first one met, the marker line right after the header.
        QTest::newRow("git's conflict markers") << header + "<<<<<<< HEAD\r\n" + wallRecord + "=======\r\n"
                                                << "Line 9: " + markers;
        // The base marker with an LF alone is still a marker, on the line after the record.
        QTest::newRow("git's marker of the base") << header + wallRecord + "|||||||\n" << "Line 25: " + markers;
        // Eight signs are not one of git's markers, so the generic message applies.
        QTest::newRow("seven signs that are no marker") << header + "<<<<<<<<\r\n" << "Line 9: it is neither a line of a level "
                                                                                   "nor of a header or comment.";
        QTest::newRow("header inside a record") << header + wallRecord.left(3 * 29) + header
                                                << "Line 18: a header stands inside the level record that begins at line 9.";
        const QString tooLong = "it is longer than 65536 characters, far longer than any line of a levelset.";
        // 70000 characters exceed 65536, and even a comment gets no exception.
        QTest::newRow("long line that is no comment") << header + ".db " + QByteArray(70000, '1') + "\r\n"
                                                      << "Line 9: " + tooLong;
        QTest::newRow("long comment") << header + "; " + QByteArray(70000, 'x') + "\r\n" + wallRecord
                                      << "Line 9: " + tooLong;
        // Without any line end the reader must still stop at the limit.
        QTest::newRow("long line with no line end") << header + QByteArray(70000, '\0') << "Line 9: " + tooLong;
        // A value spelt %1 must reach the message exactly as written.
        QTest::newRow("placeholder in a value") << header + replaced(wallRecord, 1, ".db 1,1,1,1,%1,1,1,1,1,1,1,1")
                                                << "Line 9: \"%1\" in column 5 is no tile code.";
        QTest::newRow("header without its count line at the end") << header + wallRecord + ".db \"QRXLVL\",0\r\n"
                                                                  << "Line 25: the header ends the file without its count line.";
        QTest::newRow("header without its count line or a line end")
            << header + wallRecord + "\r\n; a note\r\n  .db \"QRXLVL\",0"
            << "Line 27: the header ends the file without its count line.";
        QTest::newRow("CR-only file with a fault")
            << QByteArray(header + replaced(wallRecord, 2, ".db 1,1,2,1,1,1,1,1,1,1,1,1")).replace("\r\n", "\r")
            << "Line 10: 2 in column 3 is no tile code of the first block.";
    }

    void malformedRecordsNameTheirLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        QVERIFY(TestFiles::write(pathOf("bad.z80"), text));
        QCOMPARE(LevelsetReader::summarize(pathOf("bad.z80")).result.error, error);
        // The same fault stops the reading of a level behind it.
        QCOMPARE(LevelsetReader::readLevel(pathOf("bad.z80"), 2).error, error);
    }

    void levelsBeyondTheFileAndMissingFilesAreRefused()
    {
        // Records with no header still count as levels.
        QVERIFY(TestFiles::write(pathOf("two.z80"), wallRecord + wallRecord));
        QVERIFY(LevelsetReader::readLevel(pathOf("two.z80"), 3).error.contains("holds 2 levels, not 3"));
        for (const int number : {0, -1})
            QCOMPARE(LevelsetReader::readLevel(pathOf("two.z80"), number).error,
                     QString("There is no level %1: levels are counted from 1.").arg(number));
        // A path holding %1 and %2 must appear in the message as it stands.
        QVERIFY(TestFiles::write(pathOf("%1 %2.z80"), wallRecord));
        QCOMPARE(LevelsetReader::readLevel(pathOf("%1 %2.z80"), 2).error,
                 pathOf("%1 %2.z80") + " holds 1 levels, not 2.");
        QVERIFY(!LevelsetReader::summarize(pathOf("missing.z80")).result.error.isEmpty());
        // A directory is refused as a missing file is.
        QVERIFY(!LevelsetReader::summarize(m_dir.path()).result.error.isEmpty());
    }

    // A failing disk or a dropped share: the read ends with the line it was on.
    void readErrorEndsTheReadWithItsLine_data()
    {
        QTest::addColumn<QByteArray>("readable");
        QTest::addColumn<QString>("error");
        QTest::newRow("at once") << QByteArray() << "Line 1: the file cannot be read past this point: Input/output error";
        QTest::newRow("after a record") << startUpHeader("2") + wallRecord
                                        << "Line 25: the file cannot be read past this point: Input/output error";
        QTest::newRow("inside a long line") << startUpHeader("2") + "; " + QByteArray(30000, 'x')
                                            << "Line 9: the file cannot be read past this point: Input/output error";
    }

    void readErrorEndsTheReadWithItsLine()
    {
        QFETCH(QByteArray, readable);
        QFETCH(QString, error);
        // A fresh FailingReader for each call, since the first read uses up the first one.
        FailingReader counted(readable);
        QCOMPARE(LevelsetReader::summarize(counted).result.error, error);
        FailingReader read(readable);
        QCOMPARE(LevelsetReader::readLevel(read, 2).error, error);
    }

    // Neither a 20 GB line nor a pipe holds up the answer.
    void anyFileAnswersAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        // Only the start of the message is fixed; the rest may vary.
        QTest::newRow("20 GB of one line") << "huge" << "Line 1: it is longer than 65536 characters";
        QTest::newRow("named pipe") << "pipe" << "it is not a regular file";
    }

    void anyFileAnswersAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        QString path = pathOf(kind);
        if (kind == "huge") {
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(20LL << 30)); // sparse: it costs no disk
        } else if (kind == "pipe") {
            // Opening a FIFO for reading may block until a writer comes, which answersWithin
            // guards.
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            path = "/dev/zero";
        }
        // Only a hang is guarded against, generously: the answers decide.
        QString counted;
        QString read;
        // Both calls run on the one thread, and both must end within the time.
        QVERIFY2(answersWithin(30, [&] {
                     counted = LevelsetReader::summarize(path).result.error;
                     read = LevelsetReader::readLevel(path, 1).error;
                 }),
                 "the reader did not answer within 30 seconds");
        // contains, not equality, since each case fixes only part of the text.
        QVERIFY2(counted.contains(error), qPrintable(counted));
        QVERIFY2(read.contains(error), qPrintable(read));
    }

    // Qt Test calls this after every test function, so the check runs on the shared directory
    // between them.
    void cleanup() { QVERIFY(TestFiles::empty(m_dir.path())); }

    void largeLevelsetIsReadToItsLastLevel()
    {
        // About 2 MB of records, read a line at a time.
        QByteArray text = startUpHeader("5000");
        // The last record, 7 in both blocks, differs from all before it, proving the reader
        // reached the very end.
        for (int level = 0; level < 5000; ++level)
            text += level == 4999 ? uniformRecord('7', '7') : wallRecord;
        QVERIFY(TestFiles::write(pathOf("large.z80"), text));
        QCOMPARE(LevelsetReader::summarize(pathOf("large.z80")).levels, qint64(5000));
        const LevelsetReader::Level last = LevelsetReader::readLevel(pathOf("large.z80"), 5000);
        QCOMPARE(last.error, QString());
        // Code 7 is Poison, and (6,11) is the bottom right cell.
        QCOMPARE(last.tiles[6][11], TileKind::Poison);

        // The index tells its progress as it reads, and stops when told to.
        QList<qint64> told;
        // The callback returns false once total is the file's size, which the index takes as the
        // order to stop.
        const LevelsetIndex::Built cancelled = LevelsetIndex::build(pathOf("large.z80"), [&told, &text](qint64 done, qint64 total) {
            told << done;
            return total != qint64(text.size());
        });
        QVERIFY(cancelled.cancelled);
        // Stopped after its first report, with no levels kept.
        QCOMPARE(told.size(), 1);
        QCOMPARE(cancelled.index.levels(), qint64(0));
        const LevelsetIndex::Built built = LevelsetIndex::build(pathOf("large.z80"));
        QCOMPARE(built.index.levels(), qint64(5000));
        QCOMPARE(built.index.read(5000).tiles, last.tiles);
        QCOMPARE(built.index.read(4999).tiles[0][0], TileKind::Wall);
        // A number past the last level gives an error, not tiles.
        QVERIFY(built.index.read(5001).error.contains("There is no level 5001"));
    }

    // A reading that ended between records goes on there and counts only
    // what follows, as if the file had been read in one go.
    void readingGoesOnFromWhereItEnded_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("rest");
        // resumable is true only when the first part ends between whole records or headers.
        QTest::addColumn<bool>("resumable");
        QTest::newRow("levels behind") << startUpHeader("3") + wallRecord << wallRecord + wallRecord << true;
        QTest::newRow("a second header behind") << startUpHeader("3") + wallRecord << fileNewHeader("2") + wallRecord
                                                << true;
        QTest::newRow("inside a record") << startUpHeader("3") + wallRecord.left(29) << wallRecord.mid(29) << false;
        // An identifier line without its count leaves a header half read.
        QTest::newRow("after a header before its count") << QByteArray(".db \"QRXLVL\",0\r\n") << QByteArray(".db 3\r\n")
                                                         << false;
        QTest::newRow("inside a line") << startUpHeader("3") + "; a no" << QByteArray("te\r\n") + wallRecord << false;
    }

    void readingGoesOnFromWhereItEnded()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, rest);
        QFETCH(bool, resumable);
        QByteArray whole = first + rest;
        QBuffer device(&whole);
        QVERIFY(device.open(QIODevice::ReadOnly));
        LevelsetReader::Summary summary;
        // {} starts from the file's beginning and first.size() limits the read to the first part.
        LevelsetReader::summarizeFurther(summary, device, {}, first.size());
        QCOMPARE(summary.result.resumable, resumable);
        if (!resumable)
            return;
        // A resumable read ends exactly where the first part ends.
        QCOMPARE(summary.result.end.offset, qint64(first.size()));
        QVERIFY(device.seek(summary.result.end.offset));
        // The summary goes on from the end it recorded, adding what follows to the same counts.
        LevelsetReader::summarizeFurther(summary, device, summary.result.end);
        QBuffer again(&whole);
        QVERIFY(again.open(QIODevice::ReadOnly));
        const LevelsetReader::Summary inOneGo = LevelsetReader::summarize(again);
        QCOMPARE(summary.result.error, QString());
        QCOMPARE(summary.levels, inOneGo.levels);
        QCOMPARE(summary.result.end.line, inOneGo.result.end.line);
        QCOMPARE(summary.levelsets.size(), inOneGo.levelsets.size());
        // The last levelset must match the one-go read in header line and level count.
        QCOMPARE(summary.levelsets.back().header.line, inOneGo.levelsets.back().header.line);
        QCOMPARE(summary.levelsets.back().levels, inOneGo.levelsets.back().levels);
    }
};

// Runs the tests with a core application only, no GUI.
QTEST_GUILESS_MAIN(LevelsetReaderTest)
#include "tst_levelset_reader.moc"
