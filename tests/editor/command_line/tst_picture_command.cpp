// tessary --picture: a level, a sheet of levels or printable pages.
#include "tessary_run.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

using namespace LevelsetText;
using namespace TessaryRecords;
using TestFiles::contents;

class PictureCommandTest : public QObject, protected TessaryRun {
    Q_OBJECT

private slots:
    void init() { QVERIFY(folderIsEmpty()); }

    // Printable sheets: a PDF of A4 pages of fifteen levels each, and a
    // picture sheet whose size follows from its columns and scale alone.
    void sheetsAreLaidOutForTheirUse_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pages");   // of a PDF file
        QTest::addColumn<QSize>("size");  // of a picture
        QTest::newRow("pdf") << QStringList{} << "sheet.pdf" << 2 << QSize();
        // 8 + 4 levels of 12 x 17 + 1 pixels and 8 between; a title line, 8 rows of a number line and a picture, the legend.
        QTest::newRow("png, 4 columns at 16 pixels a cell") << QStringList{"--columns", "4", "--scale", "16"} << "sheet.png" << 0
                                                            << QSize(8 + 4 * (12 * 17 + 1 + 8), 8 + 24 + 8 * (16 + 7 * 17 + 1 + 8) + 24);
        QTest::newRow("png, the usual layout") << QStringList{} << "sheet.png" << 0
                                               << QSize(8 + 8 * (12 * 8 + 1 + 8), 8 + 24 + 4 * (16 + 7 * 8 + 1 + 8) + 24);
    }

    void sheetsAreLaidOutForTheirUse()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, name);
        QFETCH(int, pages);
        QFETCH(QSize, size);
        QVERIFY(QFile::copy(qEnvironmentVariable("QUARNIX_SOURCE_DIR") + "/tests/editor/fixtures/thirty.z80",
                            pathOf("thirty.z80")));
        const Run run = tessary(QStringList{"--picture", "thirty.z80", name} + options);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, "Wrote " + name.toLocal8Bit() + "\n");
        if (pages > 0) {
            const QByteArray pdf = contents(pathOf(name));
            QVERIFY(pdf.startsWith("%PDF-"));
            QCOMPARE(pdf.count("/Type /Page\n"), pages);
            QVERIFY(pdf.contains("/MediaBox [0 0 595.000000 842.000000]")); // A4
        } else {
            QCOMPARE(QImage(pathOf(name)).size(), size);
        }
        // Drawn again over itself; what is no such file stays.
        QVERIFY(TestFiles::write(pathOf("notes.pdf"), "my notes"));
        const Run refused = tessary(QStringList{"--picture", "thirty.z80", "notes.pdf"});
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(refused.err, QByteArray("tessary: notes.pdf exists and is no PDF file, so it is not replaced.\n"));
        QCOMPARE(contents(pathOf("notes.pdf")), QByteArray("my notes"));
        QCOMPARE(tessary(QStringList{"--picture", "thirty.z80", name} + options).exitCode, 0);
    }
    // --picture draws in the Open Level colours, a level large or a sheet of all.
    void pictureDrawsTheLevels()
    {
        QVERIFY(TestFiles::write(pathOf("levels.z80"), startUpHeader("3") + wall + bomb + poison));
        Run run = tessary({"--picture", "levels.z80", "one.png", "3"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QImage one(pathOf("one.png"));
        QVERIFY(!one.isNull());
        // In the corner of the first cell and the last, 24 pixels square from 8, 8 on a 25-pixel
        // pitch, the colour; in the middle, Poison's mark, a cross in white.
        const QColor poisonColour = QColor::fromRgb(factsOf(TileKind::Poison).colour);
        QCOMPARE(one.pixelColor(8 + 1, 8 + 1), poisonColour);
        QCOMPARE(one.pixelColor(8 + 1 + 11 * 25, 8 + 1 + 6 * 25), poisonColour);
        QCOMPARE(one.pixelColor(8 + 1 + 12, 8 + 1 + 12), QColor(Qt::white));

        run = tessary({"--picture", "levels.z80", "sheet.png"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QImage sheet(pathOf("sheet.png"));
        QVERIFY(sheet.width() > 3 * 97 && !sheet.isNull());
        // A second run draws the picture anew.
        run = tessary({"--picture", "levels.z80", "sheet.png", "1"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QImage(pathOf("sheet.png")).size() != sheet.size());

        // Arguments given in the wrong order never cost a levelset.
        const QByteArray levelset = contents(pathOf("levels.z80"));
        run = tessary({"--picture", "one.png", "levels.z80", "1"});
        QCOMPARE(run.exitCode, 1);
        run = tessary({"--picture", "sheet.png", "levels.z80"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("tessary: levels.z80 names no picture format"), run.err.constData());
        run = tessary({"--picture", "levels.z80", "levels.z80", "1"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("tessary: levels.z80 names no picture format that Tessary writes; its name ends in "
                                    "one of ") && run.err.contains(".png"), run.err.constData());
        QCOMPARE(contents(pathOf("levels.z80")), levelset);
        run = tessary({"--picture", "levels.z80", "four.png", "4"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("There is no level 4"), run.err.constData());
    }
    // The name's ending chooses the format written; an ending that names no
    // format Qt writes is refused before anything is written.
    void pictureIsWrittenInTheFormatItsNameAsks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start"); // the file's first bytes; empty: refused
        QTest::newRow("png") << "sheet.png" << QByteArray("\x89PNG\r\n\x1a\n", 8);
        QTest::newRow("upper-case ending") << "SHEET.PNG" << QByteArray("\x89PNG\r\n\x1a\n", 8);
        QTest::newRow("jpg") << "sheet.jpg" << QByteArray("\xff\xd8\xff", 3);
        QTest::newRow("bmp") << "sheet.bmp" << QByteArray("BM");
        QTest::newRow("gif, which Qt only reads") << "sheet.gif" << QByteArray();
        QTest::newRow("no ending") << "sheet" << QByteArray();
        QTest::newRow("a levelset's ending") << "sheet.z80" << QByteArray();
    }

    void pictureIsWrittenInTheFormatItsNameAsks()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        QVERIFY(TestFiles::write(pathOf("levels.z80"), startUpHeader("2") + wall + bomb));
        const Run run = tessary({"--picture", "levels.z80", name});
        if (start.isEmpty()) {
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.startsWith("tessary: " + name.toLocal8Bit() + " names no picture format"), run.err.constData());
            QVERIFY(!QFile::exists(pathOf(name)));
            return;
        }
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, "Wrote " + name.toLocal8Bit() + "\n");
        QVERIFY2(contents(pathOf(name)).startsWith(start), contents(pathOf(name)).left(8).toHex().constData());
        QVERIFY(!QImage(pathOf(name)).isNull());
        // A picture drawn before, in whatever format, is drawn anew.
        QCOMPARE(tessary({"--picture", "levels.z80", name, "1"}).exitCode, 0);
    }
    // A picture's name that holds anything but a picture is refused at once, touched by nothing.
    void pictureRefusesWhatIsNoPicture_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("said");
        QTest::newRow("a named pipe") << "pipe" << "out.png"
                                      << "tessary: out.png is not replaced: it is not a regular file (a pipe, a device or a socket).\n";
        QTest::newRow("a folder") << "folder" << "out.png" << "tessary: out.png is not replaced: it is a folder.\n";
        QTest::newRow("a text") << "text" << "out.png" << "tessary: out.png exists and is no picture, so it is not replaced.\n";
        // Not taken for a built-in resource that is missing, and so written over.
        QTest::newRow("a text whose name begins with a colon")
            << "text" << ":out.png" << "tessary: ./:out.png exists and is no picture, so it is not replaced.\n";
    }

    void pictureRefusesWhatIsNoPicture()
    {
        QFETCH(QString, what);
        QFETCH(QString, output);
        QFETCH(QString, said);
        QVERIFY(TestFiles::write(pathOf("levels.z80"), startUpHeader("1") + wall));
        if (what == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(pathOf(output)).constData(), 0600), 0);
        else if (what == "folder")
            QVERIFY(QDir(m_dir.path()).mkdir(output));
        else
            QVERIFY(TestFiles::write(pathOf(output), "my notes"));
        const Run run = tessary({"--picture", "levels.z80", output});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(QString::fromLocal8Bit(run.err), said);
        if (what == "text")
            QCOMPARE(contents(pathOf(output)), QByteArray("my notes"));
    }
    // A picture that cannot be written says why in words: a disk that
    // fills (a file system of 8 KB of the test's own), or a sheet too large
    // for the memory there is; nothing is left behind.
    void aPictureThatCannotBeWrittenSaysWhy_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("said");
        const QString smallDisk = "mount -t tmpfs -o size=8k tmpfs small || exit 77";
        QTest::newRow("a picture sheet onto a full disk") << QStringList{"--picture", "levels.z80", "small/sheet.png"}
                                                          << smallDisk << "Cannot write small/sheet.png: the disk is full";
        QTest::newRow("a PDF onto a full disk") << QStringList{"--picture", "levels.z80", "small/sheet.pdf"} << smallDisk
                                                << "Cannot write small/sheet.pdf: the disk is full";
        // 100 columns of levels 64 pixels a cell make a sheet of 1.5 GB.
        QTest::newRow("a sheet too large for memory")
            << QStringList{"--picture", "levels.z80", "sheet.png", "--columns", "100", "--scale", "64"}
            << "ulimit -v 1000000"
            << "There is not enough memory for a sheet this large: fewer --columns or a smaller --scale draw it.";
    }

    void aPictureThatCannotBeWrittenSaysWhy()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, setUp);
        QFETCH(QString, said);
        const bool smallDisk = setUp.startsWith("mount");
#ifdef __SANITIZE_ADDRESS__
        if (!smallDisk)
            QSKIP("AddressSanitizer's shadow memory does not fit under a memory limit.");
#endif
        QVERIFY(TestFiles::write(pathOf("levels.z80"), startUpHeader("255") + wall.repeated(1000)));
        QVERIFY(QDir(m_dir.path()).mkdir("small"));
        // A mount of the test's own, seen by nothing else, in namespaces that need no privilege.
        const QStringList wrapper = smallDisk ? QStringList{"unshare", "-rm", "sh"} : QStringList{};
        const Run run = tessary(arguments, false, {}, wrapper, setUp);
        if (run.exitCode == 77)
            QSKIP("This machine lets no test mount a small file system.");
        QCOMPARE(QString::fromLocal8Bit(run.err), "tessary: " + said + "\n");
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QDir(pathOf("small")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(!QFile::exists(pathOf("sheet.png")));
    }
};

QTEST_GUILESS_MAIN(PictureCommandTest)
#include "tst_picture_command.moc"
