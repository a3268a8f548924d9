// A file replaced whole or not at all: until it is committed, and after any
// failure, the file of the target's name is as it was and nothing is left.
#include "replacing_file.h"
#include "file_size_limit.h"
#include "test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class ReplacingFileTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }
    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void init() { QVERIFY(TestFiles::empty(m_dir.path())); }

    void committedItTakesTheNameWhole_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("no file of that name") << "";
        QTest::newRow("an older file") << "older";
        QTest::newRow("a link to someone else's file") << "link";
    }

    void committedItTakesTheNameWhole()
    {
        QFETCH(QString, before);
        const QTemporaryDir elsewhere;
        if (before == "older")
            QVERIFY(TestFiles::write(pathOf("OUT.asm"), "older"));
        if (before == "link") {
            QVERIFY(TestFiles::write(elsewhere.filePath("theirs"), "someone else's"));
            QVERIFY(QFile::link(elsewhere.filePath("theirs"), pathOf("OUT.asm")));
        }
        ReplacingFile file(pathOf("OUT.asm"));
        QVERIFY(file.openForWriting());
        QCOMPARE(file.write("new "), qint64(4));
        QCOMPARE(TestFiles::contents(pathOf("OUT.asm")),
                 before == "older" ? QByteArray("older") : before == "link" ? QByteArray("someone else's") : QByteArray("<unreadable>"));
        QCOMPARE(file.write("text"), qint64(4));
        QVERIFY2(file.commit(), qPrintable(file.errorString()));
        QCOMPARE(TestFiles::contents(pathOf("OUT.asm")), QByteArray("new text"));
        QVERIFY(!QFileInfo(pathOf("OUT.asm")).isSymLink());
        QCOMPARE(file.identity(), TestFiles::identity(pathOf("OUT.asm")));
        QCOMPARE(entries(), QStringList{"OUT.asm"});
        if (before == "link")
            QCOMPARE(TestFiles::contents(elsewhere.filePath("theirs")), QByteArray("someone else's"));
    }

    // Not committed, or failed part way: the older file is as it was, and no part is left.
    // The old file keeps a second name that nothing there had: NAME.bak,
    // or the next number when anything at all stands at that name.
    void committedWithABackupKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("inTheWay");
        QTest::addColumn<QString>("backup");
        QTest::newRow("nothing in the way") << "" << "levels.z80.bak";
        QTest::newRow("a backup of before") << "file" << "levels.z80.2.bak";
        QTest::newRow("a folder") << "folder" << "levels.z80.2.bak";
        QTest::newRow("a link that leads nowhere") << "link" << "levels.z80.2.bak";
    }

    void committedWithABackupKeepsTheOldFile()
    {
        QFETCH(QString, inTheWay);
        QFETCH(QString, backup);
        QVERIFY(TestFiles::write(pathOf("levels.z80"), "older"));
        if (inTheWay == "file")
            QVERIFY(TestFiles::write(pathOf("levels.z80.bak"), "oldest"));
        else if (inTheWay == "folder")
            QVERIFY(QDir(m_dir.path()).mkdir("levels.z80.bak"));
        else if (inTheWay == "link")
            QVERIFY(QFile::link(pathOf("nowhere"), pathOf("levels.z80.bak")));
        ReplacingFile file(pathOf("levels.z80"));
        QVERIFY(file.openForWriting());
        QCOMPARE(file.write("new text"), qint64(8));
        QVERIFY2(file.commitKeepingBackup(), qPrintable(file.errorString()));
        QCOMPARE(file.backupPath(), pathOf(backup));
        QCOMPARE(TestFiles::contents(pathOf("levels.z80")), QByteArray("new text"));
        QCOMPARE(TestFiles::contents(pathOf(backup)), QByteArray("older"));
        if (inTheWay == "file")
            QCOMPARE(TestFiles::contents(pathOf("levels.z80.bak")), QByteArray("oldest"));
    }

    // Backups do not pile up: the newest few stay, whatever numbers they
    // took, and the older ones are named as removed. Files that only look
    // like backups stay.
    void onlyTheNewestBackupsStay()
    {
        QVERIFY(TestFiles::write(pathOf("levels.z80"), "v0"));
        QVERIFY(TestFiles::write(pathOf("levels.z80.x.bak"), "not a backup"));
        QVERIFY(TestFiles::write(pathOf("levels.z80.02.bak"), "not a backup"));
        QStringList removed;
        for (int version = 1; version <= 6; ++version) {
            // What each holds was written at a moment of its own.
            QTest::qWait(30);
            ReplacingFile file(pathOf("levels.z80"));
            QVERIFY(file.openForWriting());
            QVERIFY(file.write("v" + QByteArray::number(version)) == 2);
            QVERIFY2(file.commitKeepingBackup(), qPrintable(file.errorString()));
            for (const QString &gone : file.removedBackups())
                removed << QFileInfo(gone).fileName();
        }
        QStringList kept;
        for (const QString &name : QDir(m_dir.path()).entryList({"levels.z80*.bak"}, QDir::Files))
            if (name != "levels.z80.x.bak" && name != "levels.z80.02.bak")
                kept << TestFiles::contents(pathOf(name));
        kept.sort();
        QCOMPARE(kept, (QStringList{"v3", "v4", "v5"}));
        QCOMPARE(removed.size(), 3);
        QCOMPARE(TestFiles::contents(pathOf("levels.z80")), QByteArray("v6"));
        QCOMPARE(TestFiles::contents(pathOf("levels.z80.x.bak")), QByteArray("not a backup"));
        QCOMPARE(TestFiles::contents(pathOf("levels.z80.02.bak")), QByteArray("not a backup"));
    }

    void uncommittedOrFailedItLeavesNothing_data()
    {
        QTest::addColumn<bool>("diskFills");
        QTest::newRow("given up") << false;
        QTest::newRow("disk fills part way") << true;
    }

    void uncommittedOrFailedItLeavesNothing()
    {
        QFETCH(bool, diskFills);
        QVERIFY(TestFiles::write(pathOf("OUT.asm"), "older"));
        {
            ReplacingFile file(pathOf("OUT.asm"));
            QVERIFY(file.openForWriting());
            std::optional<FileSizeLimit> limit;
            if (diskFills) {
                limit.emplace(1000);
                QVERIFY(limit->applied());
            }
            const QByteArray text(3000, 'x');
            const qint64 written = file.write(text);
            QCOMPARE(written < text.size(), diskFills);
        }
        QCOMPARE(TestFiles::contents(pathOf("OUT.asm")), QByteArray("older"));
        QCOMPARE(entries(), QStringList{"OUT.asm"});
    }

    void commitKeepsTheOlderFilesPermissions()
    {
        QVERIFY(TestFiles::write(pathOf("OUT.asm"), "older"));
        QVERIFY(QFile::setPermissions(pathOf("OUT.asm"), QFile::ReadOwner | QFile::WriteOwner));
        ReplacingFile file(pathOf("OUT.asm"));
        QVERIFY(file.openForWriting());
        QVERIFY(file.commit());
        // The group and the others may still not read it.
        const QFile::Permissions forAll = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup
            | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(pathOf("OUT.asm")) & forAll, QFile::ReadUser | QFile::WriteUser);
    }
};

QTEST_GUILESS_MAIN(ReplacingFileTest)
#include "tst_replacing_file.moc"
