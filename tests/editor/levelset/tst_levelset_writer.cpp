/*
 * Checks a writer that appends levelset text to a file: each test opens a path in a shared
 * temporary folder, writes headers or level records, then reads the file back and compares it byte
 * for byte. A level record is two blocks of sixteen ".db" lines in all, each ending in CR LF.
 * Walls and bombs get one code in the first block and another in the second. Other tests cover
 * paths the writer must refuse, writes with no open levelset, a size limit hit part way through a
 * write, and a file moved, replaced or shortened while the writer still holds it. Test data rows
 * pass enum values through QFETCH.
 */
#include "level_tiles.h"
#include "levelset_text.h"
#include "file_size_limit.h"
#include "test_files.h"
#include "levelset/levelset_writer.h"
#include "model/tile_grid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Registers the enums so QTest data columns can hold them and QFETCH can read them back.
Q_DECLARE_METATYPE(HeaderKind)
Q_DECLARE_METATYPE(TileKind)

namespace {

using namespace LevelsetText;
using LevelTiles::uniform;
using TestFiles::contents;

// Both headers are built once with the count "5", which is the count most tests pass to
// writeHeader.
const QByteArray startUpHeader5 = startUpHeader("5");
const QByteArray fileNewHeader5 = fileNewHeader("5");

// A level from seven rows of letters: W wall, B bomb, I time increase, D
// time decrease, P poison, '.' blank.
TileGrid::Tiles level(const QStringList &rows)
{
    // Value-initialized, so any cell the given rows do not reach is left at the enum's zero value.
    TileGrid::Tiles tiles{};
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column) {
            TileKind &tile = tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // Any letter not listed, '.' included, falls to Blank.
            switch (rows[row][column].toLatin1()) {
            case 'W': tile = TileKind::Wall; break;
            case 'B': tile = TileKind::Bomb; break;
            case 'I': tile = TileKind::TimeInc; break;
            case 'D': tile = TileKind::TimeDec; break;
            case 'P': tile = TileKind::Poison; break;
            default: tile = TileKind::Blank; break;
            }
        }
    }
    return tiles;
}

// An all-blank grid, whose record is uniformRecord('0', '0'); tests use it when only the placement
// of a record matters.
const TileGrid::Tiles blankLevel = uniform(TileKind::Blank);

} // namespace

class LevelsetWriterTest : public QObject {
    Q_OBJECT

private:
    // One folder serves every test function; pathOf builds every file name inside it.
    QTemporaryDir m_dir;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // Runs before each test function, checking that the folder is usable and passes
    // TestFiles::empty.
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(TestFiles::empty(m_dir.path()));
    }

    // The count is written exactly as given, between ".db " and CR LF: "" yields ".db \r\n", and "
    // 12 levels " keeps its spaces, giving ".db  12 levels \r\n".
    void headerIsWrittenByteForByte_data()
    {
        QTest::addColumn<HeaderKind>("kind");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("start-up") << HeaderKind::StartUp << "5" << startUpHeader5;
        QTest::newRow("file new") << HeaderKind::FileNew << "5" << fileNewHeader5;
        QByteArray empty = startUpHeader5;
        empty.replace(".db 5\r\n", ".db \r\n");
        QTest::newRow("cancelled count") << HeaderKind::StartUp << "" << empty;
        QByteArray words = startUpHeader5;
        words.replace(".db 5\r\n", ".db  12 levels \r\n");
        QTest::newRow("count as typed") << HeaderKind::StartUp << " 12 levels " << words;
    }

    void headerIsWrittenByteForByte()
    {
        QFETCH(HeaderKind, kind);
        QFETCH(QString, count);
        QFETCH(QByteArray, expected);

        LevelsetWriter writer;
        QVERIFY(writer.openLevelset(pathOf("set.z80")));
        // QVERIFY2 shows the writer's own error text if the write is refused.
        QVERIFY2(writer.writeHeader(count, kind), qPrintable(writer.errorString()));
        // Already on disk while the writer still holds the file.
        QCOMPARE(contents(pathOf("set.z80")), expected);
    }

    // Paints one of each tile kind in the second row, so a single record shows every code in both
    // blocks.
    void levelRecordIsWrittenByteForByte()
    {
        const TileGrid::Tiles painted = level({"WWWWWWWWWWWW",
                                "WBIDP......W",
                                "W..........W",
                                "W..........W",
                                "W..........W",
                                "W..........W",
                                "WWWWWWWWWWWW"});
        LevelsetWriter writer;
        QVERIFY(writer.openLevelset(pathOf("set.z80")));
        QVERIFY2(writer.writeLevel(painted), qPrintable(writer.errorString()));
        QVERIFY(writer.isOpen());

        // Each block is seven painted rows plus a row of zeros. Tracing "WBIDP......W": the first
        // block gives 1,3,5,6,7,0…,1, and the second block gives 2,4,5,6,7,0…,2, because only
        // walls and bombs change code between the blocks.
        const QByteArray expected =
            ".db 1,1,1,1,1,1,1,1,1,1,1,1\r\n"
            ".db 1,3,5,6,7,0,0,0,0,0,0,1\r\n"
            ".db 1,0,0,0,0,0,0,0,0,0,0,1\r\n"
            ".db 1,0,0,0,0,0,0,0,0,0,0,1\r\n"
            ".db 1,0,0,0,0,0,0,0,0,0,0,1\r\n"
            ".db 1,0,0,0,0,0,0,0,0,0,0,1\r\n"
            ".db 1,1,1,1,1,1,1,1,1,1,1,1\r\n"
            ".db 0,0,0,0,0,0,0,0,0,0,0,0\r\n"
            ".db 2,2,2,2,2,2,2,2,2,2,2,2\r\n"
            ".db 2,4,5,6,7,0,0,0,0,0,0,2\r\n"
            ".db 2,0,0,0,0,0,0,0,0,0,0,2\r\n"
            ".db 2,0,0,0,0,0,0,0,0,0,0,2\r\n"
            ".db 2,0,0,0,0,0,0,0,0,0,0,2\r\n"
            ".db 2,0,0,0,0,0,0,0,0,0,0,2\r\n"
            ".db 2,2,2,2,2,2,2,2,2,2,2,2\r\n"
            ".db 0,0,0,0,0,0,0,0,0,0,0,0\r\n";
        QCOMPARE(contents(pathOf("set.z80")), expected);
    }

    // Only walls (1 then 2) and bombs (3 then 4) differ between the blocks; time tiles, poison and
    // blank keep the same code in both.
    void everyKindHasItsCodeInBothBlocks_data()
    {
        QTest::addColumn<TileKind>("kind");
        QTest::addColumn<char>("firstCode");
        QTest::addColumn<char>("secondCode");
        QTest::newRow("wall") << TileKind::Wall << '1' << '2';
        QTest::newRow("bomb") << TileKind::Bomb << '3' << '4';
        QTest::newRow("time inc") << TileKind::TimeInc << '5' << '5';
        QTest::newRow("time dec") << TileKind::TimeDec << '6' << '6';
        QTest::newRow("poison") << TileKind::Poison << '7' << '7';
        QTest::newRow("blank") << TileKind::Blank << '0' << '0';
    }

    void everyKindHasItsCodeInBothBlocks()
    {
        QFETCH(TileKind, kind);
        QFETCH(char, firstCode);
        QFETCH(char, secondCode);


        LevelsetWriter writer;
        QVERIFY(writer.openLevelset(pathOf("set.z80")));
        // uniform fills the whole grid with one kind, so every cell of each block carries that
        // block's code.
        QVERIFY(writer.writeLevel(uniform(kind)));
        QCOMPARE(contents(pathOf("set.z80")), uniformRecord(firstCode, secondCode));
    }

    // Existing text is kept as it is, including a file of a single byte or one with no final line
    // end.
    void appendsAfterExistingText_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::newRow("ends in a line end") << QByteArray("; my levels\r\n.db 1\r\n");
        QTest::newRow("no final line end") << QByteArray("; my levels\r\n.db 1");
        QTest::newRow("one byte") << QByteArray("x");
    }

    void appendsAfterExistingText()
    {
        QFETCH(QByteArray, existing);
        QVERIFY(TestFiles::write(pathOf("set.z80"), existing));

        LevelsetWriter writer;
        QVERIFY(writer.openLevelset(pathOf("set.z80")));
        QVERIFY(writer.writeHeader("5", HeaderKind::StartUp));
        // A header follows the old text directly, with no separator added even after "; my
        // levels\r\n.db 1". That is unlike a record, which is moved onto a fresh line.
        QCOMPARE(contents(pathOf("set.z80")), existing + startUpHeader5);
    }

    // Calling openLevelset again on the same path appends after what the first opening wrote
    // rather than truncating it. The expected bytes give the calls in order: header, two records,
    // header, record.
    void exportsAndFileNewOnTheSameFileAppendInOrder()
    {
        const QString path = pathOf("set.z80");

        LevelsetWriter writer;
        QVERIFY(writer.openLevelset(path));
        QVERIFY(writer.writeHeader("5", HeaderKind::StartUp));
        QVERIFY(writer.writeLevel(blankLevel));
        QVERIFY(writer.writeLevel(blankLevel));
        QVERIFY(writer.openLevelset(path));
        QVERIFY(writer.writeHeader("5", HeaderKind::FileNew));
        QVERIFY(writer.writeLevel(blankLevel));
        writer.closeLevelset();
        // After closeLevelset the writer reports itself closed.
        QVERIFY(!writer.isOpen());

        const QByteArray blank = uniformRecord('0', '0');
        QCOMPARE(contents(path), startUpHeader5 + blank + blank + fileNewHeader5 + blank);
    }

    // Everything written must be in the file once the writer goes out of scope, with no explicit
    // close.
    void destroyingTheWriterKeepsEverythingWritten()
    {
        {
            LevelsetWriter writer;
            QVERIFY(writer.openLevelset(pathOf("set.z80")));
            QVERIFY(writer.writeHeader("5", HeaderKind::StartUp));
            QVERIFY(writer.writeLevel(blankLevel));
        }
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader5 + uniformRecord('0', '0'));
    }

    // In the name column, "<dir>" becomes the temporary folder, "<pipe>" becomes a named pipe, and
    // a leading "<existing>" selects openExisting instead of openLevelset. The cause column is a
    // fragment the error text must contain.
    void openRefusesPathsItCannotAppendTo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cause");
        QTest::newRow("empty") << "" << "No file was chosen";
        // A bare "*.z80" is a filter left as a name, and is refused as a pattern.
        QTest::newRow("cancelled dialog") << "*.z80" << "pattern";
        QTest::newRow("pattern in folder") << "<dir>/*.z80" << "pattern";
        QTest::newRow("question mark") << "<dir>/level?.z80" << "pattern";
        QTest::newRow("missing folder") << "<dir>/missing/set.z80" << "No such file";
        QTest::newRow("folder") << "<dir>" << "folder";
        QTest::newRow("named pipe") << "<pipe>" << "not a regular file";
        // Continuing opens what exists, and never creates a file.
        QTest::newRow("missing file, to continue") << "<existing><dir>/new.z80" << "does not exist";
        QTest::newRow("named pipe, to continue") << "<existing><pipe>" << "not a regular file";
    }

    void openRefusesPathsItCannotAppendTo()
    {
        QFETCH(QString, name);
        QFETCH(QString, cause);
        // The pipe lies in a folder of its own, so that the watched folder holds only what the writer made.
        const QTemporaryDir pipeFolder;
        QVERIFY(pipeFolder.isValid());
        const QString pipe = pipeFolder.filePath("pipe.z80");
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const bool existingOnly = name.startsWith("<existing>");
        // The "<existing>" tag is removed before the placeholders are filled in, so only the flag
        // computed on the line above remembers it.
        const QString path = QString(name).remove("<existing>").replace("<dir>", m_dir.path()).replace("<pipe>", pipe);
        // A relative name would land in the current folder: make that the watched one.
        const QString previousFolder = QDir::currentPath();
        // Switched back before any assertion below, so that a failing check does not leave later
        // tests in the temporary folder.
        QVERIFY(QDir::setCurrent(m_dir.path()));

        const QString earlier = pathOf("earlier.z80");
        LevelsetWriter writer;
        // An earlier levelset is opened first, so the test shows that a refused open also closes
        // whatever was open before.
        QVERIFY(writer.openLevelset(earlier));
        const bool opened = existingOnly ? writer.openExisting(path) : writer.openLevelset(path);
        QVERIFY(QDir::setCurrent(previousFolder));

        QVERIFY(!opened);
        QVERIFY(!writer.isOpen());
        QVERIFY2(writer.errorString().contains(cause), qPrintable(writer.errorString()));
        // Only the earlier file may exist: a refused path must not leave any file, pipe or folder
        // behind.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"earlier.z80"});
        QVERIFY(!writer.writeHeader("5", HeaderKind::StartUp));
        // The earlier file exists but is empty, which shows that openLevelset creates the file and
        // that the refused header was not sent to it.
        QCOMPARE(contents(earlier), QByteArray());
    }

    void writesWithoutAnOpenLevelsetFail()
    {
        LevelsetWriter writer;
        QVERIFY(!writer.writeHeader("5", HeaderKind::StartUp));
        // Both kinds of write give the same "No levelset" error when nothing has been opened.
        QVERIFY(writer.errorString().contains("No levelset"));
        QVERIFY(!writer.writeLevel(blankLevel));
        QVERIFY(writer.errorString().contains("No levelset"));

        QVERIFY(writer.openLevelset(pathOf("set.z80")));
        writer.closeLevelset();
        QVERIFY(!writer.writeLevel(blankLevel));
        // The file openLevelset created stays empty once it has been closed.
        QCOMPARE(contents(pathOf("set.z80")), QByteArray());
    }

    // The disk fills part way through a header or a record: what was written of it is cut off again.
    void writeThatStopsPartWayLeavesNothing_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("staysOpen");
        const QByteArray oneLevel = startUpHeader5 + uniformRecord('0', '0');
        QTest::newRow("start-up header") << QByteArray() << "start-up" << false;
        QTest::newRow("file new header after levels") << oneLevel << "file new" << false;
        QTest::newRow("record") << oneLevel << "record" << true;
        QTest::newRow("record after a note added by hand") << oneLevel + "; note" << "record" << true;
    }

    // Data rows decide whether the writer stays open afterward: a failed header closes it, while a
    // failed record leaves it open.
    void writeThatStopsPartWayLeavesNothing()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QString, write);
        QFETCH(bool, staysOpen);
        QVERIFY(TestFiles::write(pathOf("set.z80"), existing));
        LevelsetWriter writer;
        QVERIFY(writer.openLevelset(pathOf("set.z80")));

        bool written = true;
        {
            // Room for a few lines, not for a whole header or record.
            const FileSizeLimit limit(static_cast<rlim_t>(existing.size() + 60));
            QVERIFY(limit.applied());
            written = write == "record"  ? writer.writeLevel(blankLevel)
                    : write == "start-up" ? writer.writeHeader("5", HeaderKind::StartUp)
                                          : writer.writeHeader("5", HeaderKind::FileNew);
        }

        QVERIFY(!written);
        // The error names the file and gives one of two wordings, since the cause reported may
        // depend on the platform.
        QVERIFY2(writer.errorString().contains("set.z80"), qPrintable(writer.errorString()));
        QVERIFY2(writer.errorString().contains("too large") || writer.errorString().contains("disk is full"),
                 qPrintable(writer.errorString()));
        // Whatever part of the header or record reached the disk has been cut off, leaving the
        // file exactly as it was before.
        QCOMPARE(contents(pathOf("set.z80")), existing);
        QCOMPARE(writer.isOpen(), staysOpen);
        // Once there is room again, a record goes where an open levelset takes it, and nowhere else.
        const bool exported = writer.writeLevel(blankLevel);
        QCOMPARE(exported, staysOpen);
        if (!staysOpen) {
            QVERIFY2(writer.errorString().contains("No levelset"), qPrintable(writer.errorString()));
            QCOMPARE(contents(pathOf("set.z80")), existing);
        } else {
            // Since the partial record was cut off, the file ends as it did before. When that
            // ending is "; note" with no LF, the next record is moved onto a line of its own with
            // CR LF.
            const QByteArray separator = existing.endsWith("\n") ? QByteArray() : QByteArray("\r\n");
            QCOMPARE(contents(pathOf("set.z80")), existing + separator + uniformRecord('0', '0'));
        }
    }

    // A note added by hand while the levelset is open does not swallow the next record's first row.
    void recordStartsOnALineOfItsOwn_data()
    {
        QTest::addColumn<QByteArray>("added");
        QTest::addColumn<QByteArray>("separator");
        QTest::newRow("nothing added") << QByteArray() << QByteArray();
        QTest::newRow("note with CR LF") << QByteArray("; note\r\n") << QByteArray();
        QTest::newRow("note with LF") << QByteArray("; note\n") << QByteArray();
        QTest::newRow("note without a line end") << QByteArray("; note") << QByteArray("\r\n");
        QTest::newRow("note ending in CR alone") << QByteArray("; note\r") << QByteArray("\r\n");
    }

    void recordStartsOnALineOfItsOwn()
    {
        QFETCH(QByteArray, added);
        QFETCH(QByteArray, separator);
        LevelsetWriter writer;
        QVERIFY(writer.openLevelset(pathOf("set.z80")));
        QVERIFY(writer.writeHeader("5", HeaderKind::StartUp));
        // A second handle appends while the writer still holds the file, just as a hand edit in
        // another program would.
        QFile outside(pathOf("set.z80"));
        QVERIFY(outside.open(QIODevice::Append));
        QCOMPARE(outside.write(added), added.size());
        outside.close();

        QVERIFY2(writer.writeLevel(blankLevel), qPrintable(writer.errorString()));
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader5 + added + separator + uniformRecord('0', '0'));
    }

    void movedOrDeletedLevelsetIsNotWrittenAnywhere_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("renamed") << "rename";
        QTest::newRow("deleted") << "delete";
        QTest::newRow("another file took its name") << "replace";
        QTest::newRow("its folder was removed") << "remove folder";
        QTest::newRow("a named pipe took its name") << "pipe";
        // What would follow stands without its header: refused as well.
        QTest::newRow("emptied in place") << "empty";
        QTest::newRow("cut short in place") << "cut";
    }

    // The levelset sits in a subfolder so that the "remove folder" case can delete the whole
    // folder.
    void movedOrDeletedLevelsetIsNotWrittenAnywhere()
    {
        QFETCH(QString, change);
        QVERIFY(QDir(m_dir.path()).mkdir("levels"));
        const QString path = pathOf("levels/set.z80");
        const QString renamed = pathOf("renamed.z80");
        LevelsetWriter writer;
        QVERIFY(writer.openLevelset(path));
        QVERIFY(writer.writeHeader("5", HeaderKind::StartUp));

        if (change == "rename")
            QVERIFY(QFile::rename(path, renamed));
        else if (change == "delete")
            QVERIFY(QFile::remove(path));
        else if (change == "replace")
            QVERIFY(QFile::rename(path, renamed) && TestFiles::write(path, "someone else's"));
        else if (change == "pipe")
            QVERIFY(QFile::rename(path, renamed) && mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        else if (change == "empty" || change == "cut")
            QVERIFY(QFile::resize(path, change == "empty" ? 0 : startUpHeader5.size() - 3));
        else
            QVERIFY(QDir(pathOf("levels")).removeRecursively());
        // Captured after the shrink, so the comparison below can prove the refused write added
        // nothing.
        const QByteArray left = change == "empty" || change == "cut" ? contents(path) : QByteArray();

        // A pipe is refused at once, not waited on.
        const QString cause = change == "pipe"                     ? "not a regular file"
                            : change == "empty" || change == "cut" ? "holds less than it did after the last write"
                                                                   : "was moved, deleted or replaced";
        // A second attempt is refused for the same reason, so the refusal does not clear itself
        // after the first report.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QVERIFY(!writer.writeLevel(blankLevel));
            QVERIFY2(writer.errorString().contains(cause), qPrintable(writer.errorString()));
            QVERIFY(writer.errorString().contains(path));
        }
        if (change == "empty" || change == "cut")
            QCOMPARE(contents(path), left);
        else if (change != "pipe")
            QCOMPARE(contents(path), change == "replace" ? QByteArray("someone else's") : QByteArray("<unreadable>"));
        // The moved-away file still holds only the header, so nothing followed it to its new name.
        if (change == "rename" || change == "replace" || change == "pipe")
            QCOMPARE(contents(renamed), startUpHeader5);
    }

    // After the rename back the same writer accepts a record again. The file holds only that
    // record because this test never wrote a header.
    void levelsetMovedBackTakesExportsAgain()
    {
        LevelsetWriter writer;
        QVERIFY(writer.openLevelset(pathOf("set.z80")));
        QVERIFY(QFile::rename(pathOf("set.z80"), pathOf("away.z80")));
        QVERIFY(!writer.writeLevel(blankLevel));
        QVERIFY(QFile::rename(pathOf("away.z80"), pathOf("set.z80")));
        QVERIFY2(writer.writeLevel(blankLevel), qPrintable(writer.errorString()));
        QCOMPARE(contents(pathOf("set.z80")), uniformRecord('0', '0'));
    }
};

// A Qt core application is enough for these tests, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(LevelsetWriterTest)
#include "tst_levelset_writer.moc"
