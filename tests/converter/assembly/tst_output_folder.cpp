#include "assembly/output_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class OutputFolderTest : public QObject {
    Q_OBJECT

private slots:
    void theFolderIsTheChosenOneOrAWritableDefault_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("programFolderWritable");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("nothing chosen") << "" << true << "<program>" << QStringList{};
        QTest::newRow("chosen and there") << "<dir>/chosen" << true << "<dir>/chosen" << QStringList{};
        QTest::newRow("chosen, since removed") << "<dir>/gone" << true << "<program>" << QStringList{"<dir>/gone chosen before no longer exists"};
        // An install for all users: its folder cannot be written.
        QTest::newRow("program folder read-only") << "" << false << "<documents>/Glyphon"
                                                  << QStringList{"<program> cannot be written"};
        QTest::newRow("both") << "<dir>/gone" << false << "<documents>/Glyphon"
                              << QStringList{"no longer exists", "cannot be written"};
        // Installed (the install lays its defaults beside the program): the documents, where a user looks.
        QTest::newRow("installed") << "<installed>" << true << "<documents>/Glyphon" << QStringList{};
        QTest::newRow("installed, chosen and there") << "<installed><dir>/chosen" << true << "<dir>/chosen" << QStringList{};
        QTest::newRow("installed, chosen, since removed") << "<installed><dir>/gone" << true << "<documents>/Glyphon"
                                                          << QStringList{"<dir>/gone chosen before no longer exists"};
    }

    void theFolderIsTheChosenOneOrAWritableDefault()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, programFolderWritable);
        QFETCH(QString, folder);
        QFETCH(QStringList, said);
        const QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("chosen") && QDir(dir.path()).mkpath("program") && QDir(dir.path()).mkpath("documents"));
        const auto placed = [&dir](QString text) {
            return text.replace("<dir>", dir.path()).replace("<program>", dir.filePath("program"))
                .replace("<documents>", dir.filePath("documents"));
        };
        if (chosen.startsWith("<installed>")) {
            chosen.remove("<installed>");
            QFile defaults(dir.filePath("program/glyphon-defaults.ini"));
            QVERIFY(defaults.open(QIODevice::WriteOnly));
            defaults.write("[General]\noutputFolder=documents\n");
        }
        QStringList asked;
        const OutputFolder output = OutputFolder::choose(placed(chosen), dir.filePath("program"), dir.filePath("documents"),
                                                         [&](const QString &folder) {
                                                             asked << folder;
                                                             return programFolderWritable;
                                                         });
        QCOMPARE(output.path, placed(folder));
        QVERIFY(QFileInfo(output.path).isDir());
        QCOMPARE(output.note.isEmpty(), said.isEmpty());
        for (const QString &part : said)
            QVERIFY2(output.note.contains(placed(part)), qPrintable(output.note));
    }

    void aFolderOfTheFileSystemCanBeWrittenOrNot()
    {
        const QTemporaryDir dir;
        QVERIFY(OutputFolder::canWriteIn(dir.path()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(!OutputFolder::canWriteIn(dir.filePath("missing")));
        QVERIFY(!OutputFolder::canWriteIn("/proc"));
    }
};

QTEST_GUILESS_MAIN(OutputFolderTest)
#include "tst_output_folder.moc"
