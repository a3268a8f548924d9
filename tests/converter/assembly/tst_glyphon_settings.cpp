// A settings file as a hand or another program may leave it: every folder
// and file read from it is whole, or none at all.
#include "assembly/glyphon_settings.h"
#include "test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Writes glyphon.ini into a temporary folder, reads it back with GlyphonSettings, and compares the
// output folder and recent inputs it yields.
class GlyphonSettingsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void handWrittenPathsAreReadWhole_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("outputFolder");
        QTest::addColumn<QStringList>("recentInputs");
        // Relative paths are expected to resolve against the process's current folder.
        const QString here = QDir::currentPath();
        QTest::newRow("whole paths") << QByteArray("[General]\noutputFolder=/srv/out\nrecentInputs=/a.txt, /b.txt\n")
                                     << "/srv/out" << QStringList{"/a.txt", "/b.txt"};
        QTest::newRow("paths from the starting folder")
            << QByteArray("[General]\noutputFolder=out\nrecentInputs=a.txt\n") << here + "/out"
            << QStringList{here + "/a.txt"};
        // A NUL names no file: such a path is none, not the starting folder.
        QTest::newRow("paths with a NUL") << QByteArray("[General]\noutputFolder=\"o\\0ut\"\nrecentInputs=\"a\\0.txt\", /b.txt\n")
                                          << "" << QStringList{"/b.txt"};
        // Empty entries in the list are dropped rather than read as paths.
        QTest::newRow("empty entries") << QByteArray("[General]\nrecentInputs=, /b.txt, \n") << ""
                                       << QStringList{"/b.txt"};
        // Nine recent inputs are written; only the first eight, in file order, are kept.
        QTest::newRow("more than are kept")
            << QByteArray("[General]\nrecentInputs=/1, /2, /3, /4, /5, /6, /7, /8, /9\n") << ""
            << QStringList{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"};
    }

    void handWrittenPathsAreReadWhole()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, outputFolder);
        QFETCH(QStringList, recentInputs);
        QVERIFY(TestFiles::write(m_dir.filePath("glyphon.ini"), file));
        const GlyphonSettings settings(m_dir.filePath("glyphon.ini"));
        // No problem is reported even where entries were dropped.
        QCOMPARE(settings.problem(), QString());
        // The output folder comes back in native separators.
        QCOMPARE(settings.outputFolder(), QDir::toNativeSeparators(outputFolder));
        QCOMPARE(settings.recentInputs(), recentInputs);
    }
};

QTEST_GUILESS_MAIN(GlyphonSettingsTest)
#include "tst_glyphon_settings.moc"
