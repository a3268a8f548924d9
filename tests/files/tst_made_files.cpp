// The record of files a program made: a file counts as made only while it
// is the very file made, unchanged, and the record survives being read back.
#include "made_files.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Every test shares one QTemporaryDir, and Qt runs init before each test function and before each
// data row, so each row fails at once if TestFiles::empty on that folder returns false.
class MadeFilesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void init() { QVERIFY(TestFiles::empty(m_dir.path())); }

    // The column "after" names what happens to the backup between saving the record and asking
    // about it, and "made" is the expected answer; the first row's value matches no branch below,
    // so nothing is done.
    void aFileIsMadeOnlyWhileItIsAsMade_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("made");
        QTest::newRow("as it was made") << "" << true;
        QTest::newRow("by another spelling") << "spelled" << true;
        QTest::newRow("written to") << "written" << false;
        QTest::newRow("given another time") << "touched" << false;
        QTest::newRow("a copy in its place") << "copied" << false;
        QTest::newRow("a link in its place") << "linked" << false;
        QTest::newRow("gone") << "removed" << false;
        QTest::newRow("forgotten") << "forgotten" << false;
    }

    void aFileIsMadeOnlyWhileItIsAsMade()
    {
        QFETCH(QString, after);
        QFETCH(bool, made);
        const QString backup = pathOf("levels.z80.bak");
        QVERIFY(TestFiles::write(backup, "levels"));
        // A fixed modification time lets the written and copied rows restore it, so in those rows
        // only the contents or the file itself differ from what was recorded.
        QVERIFY(TestFiles::setModified(backup, 1000));
        {
            MadeFiles record(pathOf("data/made"));
            record.add(backup);
            QVERIFY2(record.save(), qPrintable(record.errorString()));
        }
        MadeFiles record(pathOf("data/made"));
        QString asked = backup;
        if (after == "spelled") {
            // This names the same file through another spelling, and it still counts as made.
            asked = pathOf("data/../levels.z80.bak");
        } else if (after == "written") {
            QFile file(backup);
            QVERIFY(file.open(QIODevice::Append) && file.write("!") == 1);
            file.close();
            // The time is set back to 1000 so that only the one appended byte differs, and that
            // alone makes the file not made.
            QVERIFY(TestFiles::setModified(backup, 1000));
        } else if (after == "touched") {
            QVERIFY(TestFiles::setModified(backup, 1001));
        } else if (after == "copied") {
            // The file is moved away and a copy with the same bytes and time is put at its name;
            // that copy is another file and is not made.
            QVERIFY(QFile::rename(backup, pathOf("moved")));
            QVERIFY(QFile::copy(pathOf("moved"), backup));
            QVERIFY(TestFiles::setModified(backup, 1000));
        } else if (after == "linked") {
            QVERIFY(QFile::rename(backup, pathOf("moved")));
            // A symbolic link now stands at the name and leads to the very file that was recorded,
            // yet the answer is still not made.
            QVERIFY(QFile::link(pathOf("moved"), backup));
        } else if (after == "removed") {
            QVERIFY(QFile::remove(backup));
        } else if (after == "forgotten") {
            record.forget(backup);
            QVERIFY(record.save());
            // The record is read back from disk so that the answer comes from the saved text, not
            // from memory.
            record = MadeFiles(pathOf("data/made"));
        }
        QCOMPARE(record.isMade(asked), made);
        // A file no longer as made leaves the record when it is next saved.
        QVERIFY(record.save());
        QCOMPARE(MadeFiles(pathOf("data/made")).entries().size(), made ? 1 : 0);
        QVERIFY(!MadeFiles({}).isMade(backup));
    }

    // What cannot be read costs only its own line.
    void aRecordIsReadLineByLine_data()
    {
        // A good line has five colon-separated unsigned numbers, a tab, then an absolute path in
        // which spaces and nul are percent-encoded.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("read");
        QTest::newRow("as written") << QByteArray("1:2:3:4:5\t/set/levels.z80.bak") << true;
        QTest::newRow("spaces percent-encoded") << QByteArray("1:2:3:4:5\t/my%20set/a.bak") << true;
        QTest::newRow("cut short") << QByteArray("1:2:3:4:5") << false;
        QTest::newRow("a field missing") << QByteArray("1:2:3:4\t/set/a.bak") << false;
        QTest::newRow("a sign") << QByteArray("1:2:3:-4:5\t/set/a.bak") << false;
        QTest::newRow("a relative path") << QByteArray("1:2:3:4:5\tset/a.bak") << false;
        QTest::newRow("a bare space") << QByteArray("1:2:3:4:5\t/my set/a.bak") << false;
        QTest::newRow("a nul") << QByteArray("1:2:3:4:5\t/set/a%00.bak") << false;
        QTest::newRow("an empty path") << QByteArray("1:2:3:4:5\t") << false;
    }

    void aRecordIsReadLineByLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, read);
        const MadeFiles::Entries entries =
            MadeFiles::read("# heading\n" + line + "\n2:3:4:5:6\t/other\n\xff\xfe garbage\n");
        QCOMPARE(entries.size(), read ? 2 : 1);
        QCOMPARE(entries.value("/other"), QByteArray("2:3:4:5:6"));
        // Read back from its own text, a record is the same.
        QCOMPARE(MadeFiles::read(MadeFiles::text(entries)), entries);
    }

    // Paths with any character, a line end or a tab among them, come back whole.
    void pathsComeBackWhole()
    {
        // A tab and a line end inside a path would otherwise split the line or the record, so text
        // must encode them for the path to read back whole.
        const MadeFiles::Entries entries{{"/set/lev\tels\n.z80.bak", "1:2:3:4:5"}, {"/sét/ü.bak", "6:7:8:9:0"}};
        QCOMPARE(MadeFiles::read(MadeFiles::text(entries)), entries);
    }

    void aRecordThatCannotBeWrittenSaysWhy_data()
    {
        QTest::addColumn<QString>("record");
        // Save fails in two ways here: a regular file stands where the record's folder must go, or
        // a folder stands where the record file goes.
        QTest::newRow("a file where its folder goes") << "file/made";
        QTest::newRow("a folder in its place") << "folder";
    }

    void aRecordThatCannotBeWrittenSaysWhy()
    {
        QFETCH(QString, record);
        QVERIFY(TestFiles::write(pathOf("file"), "mine"));
        QVERIFY(QDir(m_dir.path()).mkdir("folder"));
        QVERIFY(TestFiles::write(pathOf("levels.z80.bak"), "levels"));
        MadeFiles made(pathOf(record));
        made.add(pathOf("levels.z80.bak"));
        QVERIFY(!made.save());
        QVERIFY(!made.errorString().isEmpty());
        // The file that stood in the way keeps its contents after the failed save.
        QCOMPARE(TestFiles::contents(pathOf("file")), QByteArray("mine"));
    }
};

QTEST_GUILESS_MAIN(MadeFilesTest)
#include "tst_made_files.moc"
