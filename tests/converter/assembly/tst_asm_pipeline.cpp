// From a text file to calculator files: the listing writer, then the assembler
// script with the real assembler and packer, as the converter's build starts it.
#include "listing/asm_listing.h"
#include "assembly/build_outcome.h"
#include "little_endian.h"
#include "test_files.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using TestFiles::contents;

// Every test function shares this one temporary folder, which acts as the program folder: the
// script, the packer, the listings and the calculator files all sit side by side in it.
class AsmPipelineTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString programFile(const QString &name) const { return m_dir.filePath(name); }

    // Runs the script as the converter does: from the program folder, the
    // name as its one argument. `path` goes in front of the search path.
    int runScript(const QString &name, QByteArray *report = nullptr, const QString &path = {})
    {
        QProcess script;
        if (!path.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("PATH", path + ":" + environment.value("PATH"));
            script.setProcessEnvironment(environment);
        }
        script.setWorkingDirectory(m_dir.path());
        // The script runs through /bin/sh with the name as its only argument. It therefore writes
        // into the working directory set just above, not into a folder named on the command line.
        script.start("/bin/sh", {programFile("asm.sh"), name});
        // A run that passes 60 seconds gives -1, and so does one that crashes. A caller comparing
        // with 0 fails in both cases instead of reading a stale exit code.
        if (!script.waitForFinished(60000))
            return -1;
        // Only standard output becomes the report; standard error is not read here.
        if (report)
            *report = script.readAllStandardOutput();
        return script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
    }

    QStringList calculatorFiles() const
    {
        // Only regular files with either calculator suffix are listed, sorted by name. A folder
        // named like a calculator file is therefore not counted.
        return QDir(m_dir.path()).entryList({"*.83p", "*.8xp"}, QDir::Files, QDir::Name);
    }

    // Checks one calculator file's frame and its checksum, worked out by
    // hand for each case, and gives back its program bytes.
    static QByteArray programIn(const QByteArray &file, const QByteArray &signature, int entryHeader,
                                const QByteArray &variableName, int checksum)
    {
        // The frame bytes around the program come to 74 for an 11-byte entry header and 76 for a
        // 13-byte one. For 11, the program starts at 0x48 = 72, and the two checksum bytes at the
        // end make 74. For 13 it starts two bytes later, at 74, making 76.
        const int overhead = entryHeader == 11 ? 74 : 76;
        // This is the number of program bytes; it is negative when the file is shorter than its
        // frame.
        const qsizetype size = file.size() - overhead;
        // Each failed check returns a marker string instead of program bytes. The QCOMPARE against
        // the expected program then prints which part of the frame was wrong. The signature is
        // followed by three fixed bytes, one of them zero, so the length is given explicitly.
        if (!file.startsWith(signature + QByteArray("\x1A\x0A\x00", 3)) || size < 0)
            return "<not a calculator file>";
        // The word at 0x35 counts everything after the 55-byte header except the 2-byte checksum,
        // hence size - 57. The word at 0x37 is the entry header length passed in.
        if (wordAt(file, 0x35) != file.size() - 57 || wordAt(file, 0x37) != entryHeader)
            return "<wrong lengths>";
        // The name field at 0x3C is eight bytes, padded with zero bytes, and the type byte at 0x3B
        // must be 0x06.
        if (file.mid(0x3C, 8) != variableName.leftJustified(8, '\0') || file[0x3B] != '\x06')
            return "<wrong name or type>";
        // For entryHeader 11, this gives 0x37 + 2 + 11 + 2 = 0x46; for 13 it gives 0x48. The word
        // there is the program size, and the program follows it.
        const qsizetype variableAt = 0x37 + 2 + entryHeader + 2;
        // The variable length appears twice, at 0x39 and in the word just before variableAt. Both
        // must be size + 2, because the variable holds its own two-byte size word before the
        // program bytes.
        if (wordAt(file, 0x39) != size + 2 || wordAt(file, variableAt - 2) != size + 2 || wordAt(file, variableAt) != size)
            return "<wrong variable lengths>";
        // The last two bytes are the checksum; each data row gives the expected value.
        if (wordAt(file, file.size() - 2) != checksum)
            return "<wrong checksum>";
        // These are the program bytes that follow the size word at variableAt.
        return file.mid(variableAt + 2, size);
    }

private slots:
    // This runs before every test function. QFile::copy does not overwrite an existing file, so a
    // leftover script would fail the copy check.
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(TestFiles::empty(m_dir.path()));
        // The program folder as the build lays it out.
        for (const char *program : {"asm.sh", "calcpack"})
            QVERIFY(QFile::copy(QStringLiteral(QUARNIX_PROGRAM_DIR "/") + program, programFile(program)));
    }

    void textBecomesCalculatorFiles_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<int>("checksum83");
        QTest::addColumn<int>("checksum8x");

        // These bytes frame every program: begin is 5 bytes and end is 6. end is built with an
        // explicit length because it holds zero bytes, which a plain C string would cut off.
        const QByteArray begin = QByteArray("text\xFF");
        const QByteArray end = QByteArray("EOF\x00\x00\xFF", 6);
        QTest::newRow("CR LF lines") << QByteArray("Hi there\r\nLine 2\r\nend")
                                     << "hello"
                                     << begin + "Hi there" + QByteArray(16, ' ') + "Line 2" + QByteArray(18, ' ')
                                            + "end" + QByteArray(3, ' ') + end
                                     << 0x1183 << 0x1185;

        // This input holds each of the 256 byte values once, in order, including 13 (CR) and 10
        // (LF).
        QByteArray everyValue;
        for (int value = 0; value < 256; ++value)
            everyValue += static_cast<char>(value);
        // Byte 13 ends a text line of 13 bytes and takes byte 14 with it.
        QTest::newRow("every byte value") << everyValue << "BYTES"
                                          << begin + everyValue.left(13) + QByteArray(11, ' ') + everyValue.mid(15)
                                                 + QByteArray(241, ' ') + end
                                          << 0xA533 << 0xA535;
    }

    // This test runs the whole path for one row: the listing writer, then the real script. It
    // checks both calculator files byte for byte, that the listing is left as it was, and what the
    // log says.
    void textBecomesCalculatorFiles()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, name);
        QFETCH(QByteArray, program);
        QFETCH(int, checksum83);
        QFETCH(int, checksum8x);
        QVERIFY(TestFiles::write(m_dir.filePath("input.txt"), input));
        const QString listing = programFile(name + ".asm");
        QVERIFY(AsmListingWriter().writeListing(m_dir.filePath("input.txt"), listing, true).ok());
        // This copy is kept so the comparison after the run shows the script did not rewrite the
        // listing it assembled.
        const QByteArray listingBefore = contents(listing);

        QCOMPARE(runScript(name), 0);
        QCOMPARE(calculatorFiles(), (QStringList{name + ".83p", name + ".8xp"}));
        // The variable name inside the files is upper-cased ("hello" becomes "HELLO"), while the
        // file names keep the name as given.
        const QByteArray variableName = name.toUpper().toLatin1();
        // The .83p file carries the **TI83** signature with an 11-byte entry header; the .8xp file
        // below uses **TI83F* with 13.
        QCOMPARE(programIn(contents(programFile(name + ".83p")), "**TI83**", 11, variableName, checksum83), program);
        QCOMPARE(programIn(contents(programFile(name + ".8xp")), "**TI83F*", 13, variableName, checksum8x), program);
        QCOMPARE(contents(listing), listingBefore);
        const QByteArray log = contents(programFile(name + ".log"));
        QVERIFY(log.contains("Wrote"));
        // The size found before assembling is the size the assembler made.
        QVERIFY2(log.contains("The listing defines a program of " + QByteArray::number(program.size()) + " bytes"),
                 log.constData());
        // Both programs are far below any free-memory limit, so no warning line is expected.
        QVERIFY(!log.contains("warning"));
    }

    // A second script argument names the output folder. This process has no working directory set,
    // so the outputs must land in that folder and nowhere else.
    void scriptWorksInTheFolderItIsGiven()
    {
        QVERIFY(QDir(m_dir.path()).mkdir("out"));
        QVERIFY(TestFiles::write(m_dir.filePath("input.txt"), "Hi"));
        QVERIFY(AsmListingWriter().writeListing(m_dir.filePath("input.txt"), m_dir.filePath("out/HI.asm"), true).ok());
        QProcess script;
        script.start("/bin/sh", {programFile("asm.sh"), "HI", m_dir.filePath("out")});
        QVERIFY(script.waitForFinished(60000));
        QCOMPARE(script.exitCode(), 0);
        QCOMPARE(QDir(m_dir.filePath("out")).entryList(QDir::Files, QDir::Name),
                 (QStringList{"HI.83p", "HI.8xp", "HI.asm", "HI.log"}));
        // The program folder itself must gain no calculator file when another folder is named.
        QCOMPARE(calculatorFiles(), QStringList());

        // The same QProcess is reused once its first run has finished. The named folder is
        // missing, which must end with code 2.
        script.start("/bin/sh", {programFile("asm.sh"), "HI", m_dir.filePath("missing")});
        QVERIFY(script.waitForFinished(60000));
        QCOMPARE(script.exitCode(), 2);
        QVERIFY(script.readAllStandardError().contains("does not exist"));
        // The script must report the missing folder, not create it.
        QVERIFY(!QFileInfo::exists(m_dir.filePath("missing")));
    }

    // No spelling of the folder can put a line into the report that reads as
    // the script's own: a build that made its files is read as made.
    void folderSpellingForgesNoMessage_data()
    {
        // Each folder name holds a line end followed by text shaped like one of the script's own
        // error or warning lines. POSIX file names may contain a line end.
        QTest::addColumn<QString>("folder");
        QTest::newRow("error after a line end") << "out\nerror: forged";
        QTest::newRow("warning after a line end") << "out\nwarning: forged";
    }

    void folderSpellingForgesNoMessage()
    {
        QFETCH(QString, folder);
        QVERIFY(QDir(m_dir.path()).mkdir(folder));
        const QString output = m_dir.filePath(folder);
        QVERIFY(TestFiles::write(m_dir.filePath("input.txt"), "Hi"));
        QVERIFY(AsmListingWriter().writeListing(m_dir.filePath("input.txt"), output + "/HI.asm", true).ok());
        QProcess script;
        script.start("/bin/sh", {programFile("asm.sh"), "HI", output});
        QVERIFY(script.waitForFinished(60000));
        const QByteArray report = script.readAllStandardOutput();
        QCOMPARE(script.exitCode(), 0);
        // The folder name may appear in the report, but neither forged text may begin a line of
        // its own.
        QVERIFY2(!report.contains("\nerror: forged") && !report.contains("\nwarning: forged"), report.constData());
        // With exit code 0, this decides made from the report and the files in the output folder.
        // A forged error line would turn a good build into a failed one.
        const BuildOutcome outcome = readBuildOutcome(output, "HI", script.exitCode(), report);
        QVERIFY2(outcome.made, qPrintable(outcome.summary()));
        QCOMPARE(outcome.warnings, QStringList());
        // The report and the log must hold the same number of lines. A raw line end from the
        // folder name written into only one of them would break this.
        QCOMPARE(report.count('\n'), contents(output + "/HI.log").count('\n'));
    }

    // A link in the output folder is replaced, never written through.
    void outputsAreNeverWrittenThroughLinks()
    {
        // The listing is written first so the script can assemble it. Then each output name is
        // made a link to a file in another folder.
        QVERIFY(TestFiles::write(m_dir.filePath("input.txt"), "Hi"));
        QVERIFY(AsmListingWriter().writeListing(m_dir.filePath("input.txt"), programFile("HI.asm"), true).ok());
        const QTemporaryDir elsewhere;
        for (const char *output : {"HI.log", "HI.83p", "HI.8xp"}) {
            QVERIFY(TestFiles::write(elsewhere.filePath(output), "someone else's"));
            QVERIFY(QFile::link(elsewhere.filePath(output), programFile(output)));
        }
        QCOMPARE(runScript("HI"), 0);
        for (const char *output : {"HI.log", "HI.83p", "HI.8xp"}) {
            // The link targets keep their old contents, and each output name becomes a file of its
            // own instead of a link.
            QCOMPARE(contents(elsewhere.filePath(output)), QByteArray("someone else's"));
            QVERIFY2(!QFileInfo(programFile(output)).isSymLink(), output);
        }
        QVERIFY(contents(programFile("HI.log")).contains("Wrote"));

        // A lock file that is a link stops the build before it touches anything of the name.
        QVERIFY(!QFileInfo::exists(programFile(".HI.lock"))); // a run leaves no lock file
        // The lock name is made a link to a file outside the program folder. The next run must
        // refuse it with exit code 1.
        QVERIFY(QFile::link(elsewhere.filePath("HI.log"), programFile(".HI.lock")));
        const QByteArray madeBefore = contents(programFile("HI.8xp"));
        QByteArray report;
        QCOMPARE(runScript("HI", &report), 1);
        QVERIFY2(report.contains("error: the lock file .HI.lock is not a plain file"), report.constData());
        // The calculator file from the earlier run must stay as it was, because the refused run
        // touches nothing of the name.
        QCOMPARE(contents(programFile("HI.8xp")), madeBefore);
        QCOMPARE(contents(elsewhere.filePath("HI.log")), QByteArray("someone else's"));
    }

    // A program larger than a calculator's free memory is made, with one
    // warning line naming each calculator it may not fit.
    void programLargerThanFreeMemoryIsMadeWithAWarning_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<QString>("warning");
        // As many characters as trailing pad lines, and 11 bytes more.
        QTest::newRow("too large for a TI-83 Plus") << 13000
                                                    << "warning: the program is 26011 bytes long; a TI-83 Plus has about "
                                                       "24000 bytes of memory free for programs, so it may not fit.\n";
        // 25655 characters give 2 × 25655 + 11 = 51321 bytes, above both limits, so both
        // calculators are named in one line.
        QTest::newRow("too large for both") << 25655
                                            << "warning: the program is 51321 bytes long; a TI-83 has about 27000 and a "
                                               "TI-83 Plus has about 24000 bytes of memory free for programs, so it may "
                                               "not fit on either.\n";
    }

    void programLargerThanFreeMemoryIsMadeWithAWarning()
    {
        QFETCH(int, characters);
        QFETCH(QString, warning);
        // The input is one line of 'a's with no line end.
        QVERIFY(TestFiles::write(m_dir.filePath("input.txt"), QByteArray(characters, 'a')));
        QVERIFY(AsmListingWriter().writeListing(m_dir.filePath("input.txt"), programFile("BIG.asm"), true).ok());
        QCOMPARE(runScript("BIG"), 0);
        QCOMPARE(calculatorFiles(), (QStringList{"BIG.83p", "BIG.8xp"}));
        const QString log = QString::fromLocal8Bit(contents(programFile("BIG.log")));
        QVERIFY2(log.contains(warning), qPrintable(log));
        // Exactly one warning line must appear, even when both calculators are named.
        QCOMPARE(log.count("warning:"), 1);
    }

    // 500000 characters give 2 × 500000 + 11 = 1000011 bytes, well above the 65518 a .83p file can
    // hold. The script must refuse before it runs the assembler.
    void listingTooLargeFailsBeforeAssembling()
    {
        // 500000 characters and as many pad lines: a listing of about 10 MB.
        QVERIFY(TestFiles::write(m_dir.filePath("input.txt"), QByteArray(500000, 'a')));
        QVERIFY(AsmListingWriter().writeListing(m_dir.filePath("input.txt"), programFile("HUGE.asm"), true).ok());
        // A stand-in assembler that leaves a mark when it runs.
        const QTemporaryDir standIn;
        QVERIFY(TestFiles::write(standIn.filePath("pasmo"), "#!/bin/sh\n: > \"" + standIn.filePath("ran").toLocal8Bit() + "\"\nexit 1\n"));
        QVERIFY(QFile::setPermissions(standIn.filePath("pasmo"), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(runScript("HUGE", nullptr, standIn.path()) != 0);
        QVERIFY2(!QFile::exists(standIn.filePath("ran")), "the assembler ran on a listing too large");
        const QString log = QString::fromLocal8Bit(contents(programFile("HUGE.log")));
        QVERIFY2(log.contains("error: The program is 1000011 bytes long; a .83p file holds at most 65518."),
                 qPrintable(log));
        QVERIFY2(!log.contains("Assembled"), qPrintable(log));
        QCOMPARE(calculatorFiles(), QStringList());
    }

    void failuresLeaveALogAndNoCalculatorFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("why");
        // This hand-written listing assembles cleanly, so in the rows that use it only the name or
        // the folder layout can make the build fail.
        const QByteArray good = ".db \"text\"\r\n .db $FF\r\n .db  65 \r\n .db \"EOF\"\r\n .db 0,0,$FF\r\n.end";
        QTest::newRow("not a variable name") << "1ABC" << good << "1ABC.log" << "must begin with a letter";
        // The large listing holds 40000 bytes of 97 and 40000 spaces between the 5-byte start and
        // the 6-byte end: 5 + 40000 + 40000 + 6 = 80011 bytes.
        QByteArray large = ".db \"text\"\r\n .db $FF\r\n" + QByteArray(" .db  97 \r\n").repeated(40000)
            + QByteArray(" .db \" \"\r\n").repeated(40000) + " .db \"EOF\"\r\n .db 0,0,$FF\r\n.end";
        QTest::newRow("too large for a calculator file")
            << "LARGE" << large << "LARGE.log" << "error: The program is 80011 bytes long; a .83p file holds at most 65518.";
        QTest::newRow("space") << "a b" << good << "a b.log" << "only letters";
        QTest::newRow("leading dash") << "-v" << good << "-v.log" << "must begin with a letter";
        QTest::newRow("shell characters") << "$(touch x)" << good << "$(touch x).log" << "The program name";
        QTest::newRow("missing listing") << "GONE" << QByteArray() << "GONE.log" << "does not exist";
        QTest::newRow("assembly fails") << "BAD" << QByteArray(".db \"text\"\r\n .db nosuchlabel\r\n.end") << "BAD.log"
                                        << "pasmo could not assemble";
        // "../x" is not a usable name, so the script logs to asm.log. Its empty listing means no
        // .asm file is written for this row.
        QTest::newRow("path") << "../x" << QByteArray() << "asm.log" << "is not the name of a listing";
        // The assembler would wrap the 64 KiB space to nothing and make a program of 5 bytes.
        QTest::newRow("space wrapped by the assembler")
            << "WRAP" << QByteArray(".db \"text\"\r\n ds 65536\r\n .db 1\r\n.end") << "WRAP.log"
            << "error: The program is 65541 bytes long; a .83p file holds at most 65518.";
        // The log cannot take its place: the build has failed, and says why.
        QTest::newRow("log is a folder") << "LOGDIR" << good << "LOGDIR.log" << "error: cannot write the log LOGDIR.log";
        QTest::newRow("calculator file is a folder") << "CALCDIR" << good << "CALCDIR.log" << "error: cannot write CALCDIR.83p";
    }

    // Each row first lays down files an earlier build could have left. It then runs the script and
    // expects a failure with the row's reason in the report and log, no calculator file, and
    // nothing written outside the folder.
    void failuresLeaveALogAndNoCalculatorFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, listing);
        QFETCH(QString, log);
        QFETCH(QString, why);
        // An empty listing in a row means no .asm file is written: the listing is missing, or the
        // name is a path.
        if (!listing.isEmpty())
            QVERIFY(TestFiles::write(programFile(name + ".asm"), listing));
        // Files of an earlier build must not survive a failed one and look current.
        const bool calculatorFileIsAFolder = name == "CALCDIR";
        // Names with a slash get no earlier-build files, since those would sit outside the program
        // folder.
        if (!name.contains('/')) {
            // For CALCDIR the .83p name is a folder, so the script cannot write it. Only the .8xp
            // is an earlier file to remove.
            QVERIFY(calculatorFileIsAFolder ? QDir(m_dir.path()).mkdir(name + ".83p")
                                            : TestFiles::write(programFile(name + ".83p"), "earlier build"));
            QVERIFY(TestFiles::write(programFile(name + ".8xp"), "earlier build"));
        }
        const bool logIsAFolder = name == "LOGDIR";
        if (logIsAFolder)
            QVERIFY(QDir(m_dir.path()).mkdir(log));
        // A file outside the program folder lets the "../x" row show that the script writes
        // nothing there. The guard removes it even when a check returns early.
        QVERIFY(TestFiles::write(m_dir.filePath("../x.83p"), "not ours"));
        const auto removeOutside = qScopeGuard([this] { QFile::remove(m_dir.filePath("../x.83p")); });

        QByteArray report;
        QVERIFY(runScript(name, &report) != 0);
        // The run's report says why; so does its log, where it could be written.
        QVERIFY2(QString::fromLocal8Bit(report).contains(why), report.constData());
        // When the log name is a folder there is no log to read, so only the report is checked.
        if (!logIsAFolder)
            QVERIFY2(QString::fromLocal8Bit(contents(programFile(log))).contains(why),
                     contents(programFile(log)).constData());
        // calculatorFiles lists plain files only, so the CALCDIR.83p folder does not count here.
        QCOMPARE(calculatorFiles(), QStringList());
        if (!name.contains('/')) {
            // The report names each earlier file it removed, so a failed build never leaves old
            // calculator files looking current.
            QVERIFY(report.contains("Removed " + name.toLocal8Bit() + ".8xp of an earlier build."));
            if (!calculatorFileIsAFolder)
                QVERIFY(report.contains("Removed " + name.toLocal8Bit() + ".83p of an earlier build."));
        }
        // No work file or folder starting with .asm-work may be left behind, hidden ones included.
        QCOMPARE(QDir(m_dir.path()).entryList({".asm-work*"}, QDir::AllEntries | QDir::Hidden), QStringList());
        QCOMPARE(contents(m_dir.filePath("../x.83p")), QByteArray("not ours"));
        QVERIFY(!QFile::exists(programFile("x")));
        // Nothing may be created at the bare name "x", and no log may be written outside the
        // folder.
        QVERIFY(!QFile::exists(m_dir.filePath("../x.log")));
    }
};

// The tests need no GUI, so the test main creates a core application only.
QTEST_GUILESS_MAIN(AsmPipelineTest)
#include "tst_asm_pipeline.moc"
