/*
 * Checks OutputFolder. choose picks the folder builds write to from the folder chosen before, the
 * program folder and the documents folder, and adds a note where a choice cannot be used or was
 * replaced. prepare makes a folder ready or says why it cannot, and canWriteIn tries a real
 * folder. choose takes its write test as a callback, so each row decides which folders count as
 * writable.
 */
#include "assembly/output_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class OutputFolderTest : public QObject {
    Q_OBJECT

private slots:
    // placed() fills in the placeholders: <dir> is the temporary folder, and <program> and
    // <documents> are folders inside it. <installed> marks rows that lay a defaults file in the
    // program folder. Each text in said must appear in the note.
    void theFolderIsTheChosenOneOrAWritableDefault_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("programFolderWritable");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("nothing chosen") << "" << true << "<program>" << QStringList{};
        QTest::newRow("chosen and there") << "<dir>/chosen" << true << "<dir>/chosen" << QStringList{};
        // Kept, since it was chosen, and said so: builds there would fail.
        QTest::newRow("chosen, cannot be written") << "<dir>/locked" << true << "<dir>/locked"
                                                   << QStringList{"<dir>/locked cannot be written",
                                                                  "Options > Use the Default Folder"};
        // A chosen folder that is gone falls back to the program folder, and the note says so.
        QTest::newRow("chosen, since removed") << "<dir>/gone" << true << "<program>" << QStringList{"<dir>/gone chosen before no longer exists"};
        // An install for all users: its folder cannot be written.
        QTest::newRow("program folder read-only") << "" << false << "<documents>/Glyphon"
                                                  << QStringList{"<program> cannot be written"};
        // Both problems are told in one note, and the fallback goes on to the documents.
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
        QVERIFY(QDir(dir.path()).mkpath("chosen") && QDir(dir.path()).mkpath("program") && QDir(dir.path()).mkpath("documents")
                && QDir(dir.path()).mkpath("locked"));
        const auto placed = [&dir](QString text) {
            return text.replace("<dir>", dir.path()).replace("<program>", dir.filePath("program"))
                .replace("<documents>", dir.filePath("documents"));
        };
        // The defaults file turns the default folder to documents/Glyphon, while a chosen folder
        // that exists still wins.
        if (chosen.startsWith("<installed>")) {
            chosen.remove("<installed>");
            QFile defaults(dir.filePath("program/glyphon-defaults.ini"));
            QVERIFY(defaults.open(QIODevice::WriteOnly));
            defaults.write("[General]\noutputFolder=documents\n");
        }
        // asked records each folder the callback is asked about; no check reads it.
        QStringList asked;
        const OutputFolder output = OutputFolder::choose(placed(chosen), dir.filePath("program"), dir.filePath("documents"),
                                                         [&](const QString &folder) {
                                                             asked << folder;
                                                             // Any folder ending in "locked" is unwritable, and
                                                             // every folder is when the row says the program
                                                             // folder is read-only.
                                                             return programFolderWritable && !folder.endsWith("locked");
                                                         });
        QCOMPARE(output.path, placed(folder));
        // The test never makes documents/Glyphon, so choose makes the folder it picks.
        QVERIFY(QFileInfo(output.path).isDir());
        // The note is empty exactly when the row expects nothing to be said.
        QCOMPARE(output.note.isEmpty(), said.isEmpty());
        for (const QString &part : said)
            QVERIFY2(output.note.contains(placed(part)), qPrintable(output.note));
    }

    // The files can go to a folder that is there or can be made; a file in
    // the way, or a place where no folder can be made, is named.
    void theFolderIsPreparedOrRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("said");
        QTest::newRow("there") << "out" << "";
        QTest::newRow("made, with its parents") << "new/deeper" << "";
        QTest::newRow("a file") << "file.txt" << "The output folder <dir>/file.txt is a file, not a folder";
        // No folder can be made below a file, and the message names the full path that was asked
        // for.
        QTest::newRow("below a file") << "file.txt/out" << "Cannot make the output folder <dir>/file.txt/out.";
    }

    void theFolderIsPreparedOrRefused()
    {
        QFETCH(QString, folder);
        QFETCH(QString, said);
        const QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("out"));
        QFile file(dir.filePath("file.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The problem text names the full path, so <dir> is filled in before the prefix is
        // compared.
        const std::optional<QString> problem = OutputFolder::prepare(dir.filePath(folder));
        QCOMPARE(problem.has_value(), !said.isEmpty());
        if (problem)
            QVERIFY2(problem->startsWith(QString(said).replace("<dir>", dir.path())), qPrintable(*problem));
        else
            QVERIFY(QFileInfo(dir.filePath(folder)).isDir());
    }

    void aFolderOfTheFileSystemCanBeWrittenOrNot()
    {
        const QTemporaryDir dir;
        // canWriteIn leaves nothing behind in the folder it tried, as the empty listing just after
        // it shows.
        QVERIFY(OutputFolder::canWriteIn(dir.path()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        // A folder that does not exist cannot be written, and neither can /proc.
        QVERIFY(!OutputFolder::canWriteIn(dir.filePath("missing")));
        QVERIFY(!OutputFolder::canWriteIn("/proc"));
    }
};

QTEST_GUILESS_MAIN(OutputFolderTest)
#include "tst_output_folder.moc"
