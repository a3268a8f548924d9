// Two ways to tell one file: by its paths before it is opened, and by the
// file itself once it is.
#include "same_file.h"
#include "test_files.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// initTestCase builds in.txt, a copy of it with the same bytes, a folder sub, a symbolic link and
// a hard link to in.txt; all tests share them.
class SameFileTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(TestFiles::write(pathOf("in.txt"), "Hi"));
        QVERIFY(TestFiles::write(pathOf("copy.txt"), "Hi"));
        QVERIFY(QDir(m_dir.path()).mkdir("sub"));
        QVERIFY(QFile::link(pathOf("in.txt"), pathOf("link.txt")));
        // POSIX link gives in.txt a second name for the same file, while QFile::link makes a
        // symbolic link.
        QCOMPARE(::link(QFile::encodeName(pathOf("in.txt")).constData(), QFile::encodeName(pathOf("hard.txt")).constData()), 0);
    }

    void pathsOfOneFileAreTheSame_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("same");
        // The placeholder <dir> is replaced with the temporary folder; the relative row resolves
        // against the current folder set below.
        QTest::newRow("same path") << "<dir>/in.txt" << true;
        QTest::newRow("dot") << "<dir>/./in.txt" << true;
        QTest::newRow("dot dot") << "<dir>/sub/../in.txt" << true;
        QTest::newRow("symbolic link") << "<dir>/link.txt" << true;
        QTest::newRow("hard link") << "<dir>/hard.txt" << true;
        QTest::newRow("relative") << "in.txt" << true;
        QTest::newRow("a copy") << "<dir>/copy.txt" << false;
        QTest::newRow("a file to come") << "<dir>/new.txt" << false;
    }

    void pathsOfOneFileAreTheSame()
    {
        QFETCH(QString, other);
        QFETCH(bool, same);
        other.replace("<dir>", m_dir.path());
        const QString previousFolder = QDir::currentPath();
        // The current folder is restored before QCOMPARE, because a failing compare leaves the
        // function early.
        QVERIFY(QDir::setCurrent(m_dir.path()));
        const bool answer = isSameFile(pathOf("in.txt"), other);
        QVERIFY(QDir::setCurrent(previousFolder));
        QCOMPARE(answer, same);
    }

    void pathsToAFileToComeAreTheSameWhenTheyWillBe()
    {
        // Neither file exists, so they are the same only when their paths resolve to one name.
        QVERIFY(isSameFile(pathOf("new.txt"), pathOf("sub/../new.txt")));
        QVERIFY(!isSameFile(pathOf("new.txt"), pathOf("other.txt")));
    }

    // An open file keeps its identity when renamed; a file put in its place has another.
    void openFileKeepsItsIdentity()
    {
        QVERIFY(TestFiles::write(pathOf("kept.txt"), "kept"));
        const int descriptor = ::open(QFile::encodeName(pathOf("kept.txt")).constData(), O_RDONLY);
        QVERIFY(descriptor >= 0);
        const auto close = qScopeGuard([descriptor] { ::close(descriptor); });
        // The identity is taken from the open descriptor and matches TestFiles::identity of the
        // path; after the rename it follows the renamed file, while an invalid descriptor gives
        // nullopt.
        const std::optional<FileIdentity> first = FileIdentity::of(descriptor);
        QVERIFY(first);
        QCOMPARE(first->text(), TestFiles::identity(pathOf("kept.txt")));
        QVERIFY(QFile::rename(pathOf("kept.txt"), pathOf("renamed.txt")));
        QVERIFY(TestFiles::write(pathOf("kept.txt"), "another"));
        QCOMPARE(first->text(), TestFiles::identity(pathOf("renamed.txt")));
        QVERIFY(first->text() != TestFiles::identity(pathOf("kept.txt")));
        QCOMPARE(FileIdentity::of(-1), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(SameFileTest)
#include "tst_same_file.moc"
