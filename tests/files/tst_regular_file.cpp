// The one rule for files the programs read, append to or replace: a regular
// file only, refused at once otherwise, never waited on.
#include "regular_file.h"
#include "test_files.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Fixtures are built once in initTestCase and shared by every test: a regular file, a named pipe,
// a folder, symbolic links to the file and to the pipe, and a bound Unix socket.
class RegularFileTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // This stays -1 until the socket is made and is closed in cleanupTestCase; the socket file
    // exists only while the socket is bound.
    int m_socket = -1;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(TestFiles::write(pathOf("regular"), "bytes"));
        // Opening a FIFO to read blocks until a writer appears, so if RegularFile::open waited on
        // this pipe, the test would hang instead of failing.
        QCOMPARE(::mkfifo(QFile::encodeName(pathOf("pipe")).constData(), 0600), 0);
        QVERIFY(QDir(m_dir.path()).mkdir("folder"));
        QVERIFY(QFile::link(pathOf("regular"), pathOf("link to regular")));
        QVERIFY(QFile::link(pathOf("pipe"), pathOf("link to pipe")));
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(m_socket >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // qstrncpy always ends the copy with a nul within sun_path.
        qstrncpy(address.sun_path, QFile::encodeName(pathOf("socket")).constData(), sizeof address.sun_path);
        QCOMPARE(::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    }

    void cleanupTestCase() { ::close(m_socket); }

    // Each kind of thing at a path, opened to read, to append (creating
    // what is missing) and looked at without opening.
    void onlyRegularFilesAreTaken_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        const QString notRegular = "it is not a regular file (a pipe, a device or a socket)";
        QTest::newRow("regular file") << "regular" << "";
        QTest::newRow("link to a regular file") << "link to regular" << "";
        QTest::newRow("named pipe") << "pipe" << notRegular;
        QTest::newRow("link to a named pipe") << "link to pipe" << notRegular;
        QTest::newRow("socket") << "socket" << notRegular;
        // Absolute names are used as they are, so the system's device files are tested in place.
        QTest::newRow("device") << "/dev/zero" << notRegular;
        QTest::newRow("device that is full") << "/dev/full" << notRegular;
        QTest::newRow("folder") << "folder" << "it is a folder";
    }

    void onlyRegularFilesAreTaken()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        const QString path = name.startsWith('/') ? name : pathOf(name);
        // The second set of flags would create a missing file; it must still refuse what exists
        // and is not regular, and it must not truncate the regular file.
        for (const int flags : {O_RDONLY, O_RDWR | O_APPEND | O_CREAT}) {
            const RegularFile::Opened opened = RegularFile::open(path, flags);
            // The guard closes the descriptor at the end of each pass, and only when opening
            // succeeded.
            const auto close = qScopeGuard([&opened] {
                if (opened.ok())
                    ::close(opened.descriptor);
            });
            QCOMPARE(opened.ok(), problem.isEmpty());
            QCOMPARE(opened.problem, problem);
            QVERIFY(!opened.missing);
        }
        // problemAt checks without opening; a regular file gives nullopt, which value_or turns
        // into the empty problem that row expects.
        QCOMPARE(RegularFile::problemAt(path).value_or(QString()), problem);
        QCOMPARE(TestFiles::contents(pathOf("regular")), QByteArray("bytes"));
    }

    void missingFilesAreMadeOnlyWhenAsked()
    {
        const RegularFile::Opened read = RegularFile::open(pathOf("missing"), O_RDONLY);
        // Read-only opening of an absent path fails with missing set and creates nothing;
        // problemAt reports no problem for it.
        QVERIFY(!read.ok() && read.missing);
        QVERIFY(!QFile::exists(pathOf("missing")));
        QCOMPARE(RegularFile::problemAt(pathOf("missing")), std::nullopt);
        const RegularFile::Opened made = RegularFile::open(pathOf("missing"), O_RDONLY | O_CREAT);
        QVERIFY(made.ok());
        ::close(made.descriptor);
        QCOMPARE(TestFiles::contents(pathOf("missing")), QByteArray());
        // The file is removed because later tests share this folder.
        QVERIFY(QFile::remove(pathOf("missing")));
    }

    // Opened again, the file is the one first opened, read from its start,
    // whatever took its name since.
    void openedAgainItIsTheSameFile()
    {
        QVERIFY(TestFiles::write(pathOf("first"), "first file"));
        const RegularFile::Opened opened = RegularFile::open(pathOf("first"), O_RDWR | O_APPEND);
        QVERIFY(opened.ok());
        const auto close = qScopeGuard([&opened] { ::close(opened.descriptor); });
        QVERIFY(QFile::rename(pathOf("first"), pathOf("moved")));
        QVERIFY(TestFiles::write(pathOf("first"), "another file"));
        // The write goes to the renamed file, not to the new file that now has its name.
        QCOMPARE(::write(opened.descriptor, "!", 1), 1);

        // Reading again from the descriptor starts at the beginning of the first file, even though
        // that descriptor was opened to append.
        const std::unique_ptr<QFile> read = RegularFile::openAgainForReading(opened.descriptor);
        QVERIFY(read);
        QCOMPARE(read->readAll(), QByteArray("first file!"));
        QCOMPARE(TestFiles::contents(pathOf("first")), QByteArray("another file"));
    }
};

QTEST_GUILESS_MAIN(RegularFileTest)
#include "tst_regular_file.moc"
