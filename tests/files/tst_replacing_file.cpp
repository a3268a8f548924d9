// A file replaced whole or not at all: until it is committed, and after any
// failure, the file of the target's name is as it was and nothing is left.
#include "kept_backups.h"
#include "replacing_file.h"
#include "made_files.h"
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
        MadeFiles backupsMade({});
        KeptBackups backups(backupsMade);
        QVERIFY2(backups.commit(file), qPrintable(backups.errorString()));
        QCOMPARE(backups.backupPath(), pathOf(backup));
        QCOMPARE(TestFiles::contents(pathOf("levels.z80")), QByteArray("new text"));
        QCOMPARE(TestFiles::contents(pathOf(backup)), QByteArray("older"));
        if (inTheWay == "file")
            QCOMPARE(TestFiles::contents(pathOf("levels.z80.bak")), QByteArray("oldest"));
    }

    // Backups do not pile up: of the backups that commits made, the newest
    // few stay, whatever numbers they took, and the older ones are named as
    // removed. Nothing else is ever removed: a copy made by hand under a
    // backup's name, a backup written to since, files that only look like
    // backups, the target itself; and without a record, nothing at all.
    void onlyTheOlderBackupsMadeHereGo_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("byHand");   // NAME=TEXT, older than any backup
        QTest::addColumn<QString>("changedLater"); // a backup written to after the first commit
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<qint64>("firstTime");     // of what the first backup holds, in seconds after the epoch
        QTest::addColumn<QStringList>("kept");     // the texts of the files beside the target afterwards
        QTest::newRow("its own backups") << "levels.z80" << QStringList{} << "" << true
                                         << qint64(1000) << QStringList{"v3", "v4", "v5"};
        QTest::newRow("a copy made by hand") << "levels.z80" << QStringList{"levels.z80.bak=mine"} << "" << true
                                             << qint64(1000) << QStringList{"mine", "v3", "v4", "v5"};
        QTest::newRow("a backup written to since") << "levels.z80" << QStringList{} << "levels.z80.bak" << true
                                                   << qint64(1000) << QStringList{"v0 and more", "v3", "v4", "v5"};
        QTest::newRow("names that only look like backups")
            << "levels.z80" << QStringList{"levels.z80.x.bak=x", "levels.z80.02.bak=02"} << "" << true
            << qint64(1000) << QStringList{"02", "v3", "v4", "v5", "x"};
        // Under a clock ahead the backups look newer than the levelset just written.
        QTest::newRow("a levelset named like a backup") << "levels.bak" << QStringList{} << "" << true
                                                        << qint64(4'000'000'000) << QStringList{"v3", "v4", "v5"};
        QTest::newRow("no record") << "levels.z80" << QStringList{"levels.z80.bak=mine"} << "" << false
                                   << qint64(1000) << QStringList{"mine", "v0", "v1", "v2", "v3", "v4", "v5"};
    }

    void onlyTheOlderBackupsMadeHereGo()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, byHand);
        QFETCH(QString, changedLater);
        QFETCH(bool, recorded);
        QFETCH(qint64, firstTime);
        QFETCH(QStringList, kept);
        const QTemporaryDir data;
        QVERIFY(QDir(m_dir.path()).mkdir("set"));
        const QString folder = pathOf("set");
        for (const QString &file : byHand) {
            const QStringList nameAndText = file.split(u'=');
            QVERIFY(TestFiles::write(folder + "/" + nameAndText[0], nameAndText[1].toLatin1()));
            QVERIFY(TestFiles::setModified(folder + "/" + nameAndText[0], 500));
        }
        QVERIFY(TestFiles::write(folder + "/" + target, "v0"));
        QStringList removed;
        for (int version = 1; version <= 6; ++version) {
            // What each holds was written at a moment of its own.
            QVERIFY(TestFiles::setModified(folder + "/" + target, firstTime + version * 10));
            MadeFiles backupsMade(recorded ? data.filePath("made") : QString());
            ReplacingFile file(folder + "/" + target);
            QVERIFY(file.openForWriting());
            QVERIFY(file.write("v" + QByteArray::number(version)) == 2);
            KeptBackups backups(backupsMade);
            QVERIFY2(backups.commit(file), qPrintable(backups.errorString()));
            for (const QString &gone : backups.removedBackups()) {
                QVERIFY2(!QFile::exists(gone), qPrintable(gone));
                removed << gone;
            }
            if (version == 1 && !changedLater.isEmpty()) {
                QFile backup(folder + "/" + changedLater);
                QVERIFY(backup.open(QIODevice::Append) && backup.write(" and more") == 9);
            }
        }
        QCOMPARE(TestFiles::contents(folder + "/" + target), QByteArray("v6"));
        QStringList texts;
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            if (name != target)
                texts << TestFiles::contents(folder + "/" + name);
        texts.sort();
        QCOMPARE(texts, kept);
        QCOMPARE(removed.size(), 6 + byHand.size() - kept.size());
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
