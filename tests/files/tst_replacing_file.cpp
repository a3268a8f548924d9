// A file replaced whole or not at all: until it is committed, and after any
// failure, the file of the target's name is as it was and nothing is left.
#include "replacing_file.h"
#include "file_size_limit.h"
#include "test_files.h"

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
