/*
 * Checks BuildTarget's static helpers: how a typed name is cut down to an output name, which names
 * are refused because they would leave the program folder, the order in which the input and the
 * name are checked, and the listing path and command line used to run the assembly script. None of
 * these calls needs an application object, so QTEST_APPLESS_MAIN is enough.
 */
#include "assembly/build_target.h"

#include <QTest>

class BuildTargetTest : public QObject {
    Q_OBJECT

private slots:
    // Eight characters means eight code points: a two-unit character counts once, so nine of them
    // give eight (16 UTF-16 units). A lone high surrogate counts as a character of its own. Spaces
    // are kept and not trimmed.
    void outputNameIsTheFirstEightCharactersAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("ten letters") << "ABCDEFGHIJ" << "ABCDEFGH";
        QTest::newRow("short") << "abc" << "abc";
        QTest::newRow("spaces kept") << " a b " << " a b ";
        QTest::newRow("exactly eight") << "TWELVE12" << "TWELVE12";
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
        QTest::newRow("character of two units eighth") << "ABCDEFG" + face + "X" << "ABCDEFG" + face;
        QTest::newRow("characters of two units only") << face.repeated(9) << face.repeated(8);
        QTest::newRow("lone high surrogate") << "ABCDEFG" + QString(QChar(0xD83D)) + "XY" << "ABCDEFG" + QString(QChar(0xD83D));
    }

    void outputNameIsTheFirstEightCharactersAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QCOMPARE(BuildTarget::outputName(typed), name);
    }

    void namesThatLeaveTheFolderAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << "HELLO" << false;
        QTest::newRow("space") << "a b" << false;
        // Shell characters, a leading dash and inner dots are accepted; only names that would
        // leave the folder, or that hold a NUL, are refused.
        QTest::newRow("shell characters") << "a;rm -rf" << false;
        QTest::newRow("leading dash") << "-x" << false;
        QTest::newRow("dots inside") << "a..b" << false;
        QTest::newRow("separator") << "../evil" << true;
        QTest::newRow("absolute") << "/etc/x" << true;
        QTest::newRow("dot") << "." << true;
        QTest::newRow("dot dot") << ".." << true;
        QTest::newRow("NUL") << QString(QChar(0)) + "a" << true;
    }

    void namesThatLeaveTheFolderAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const std::optional<QString> problem = BuildTarget::outputNameProblem(name);
        QCOMPARE(problem.has_value(), refused);
        // A refusal message quotes the name itself.
        QVERIFY(!problem || problem->contains(name));
    }

    void entriesAreCheckedInOrder_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");
        // The input is checked first, so with both entries empty the input's message is the one
        // given.
        QTest::newRow("nothing") << "" << "" << "File Not Found!";
        QTest::newRow("no input") << "" << "NAME" << "File Not Found!";
        QTest::newRow("no output name") << "in.txt" << "" << "No Output file!";
        // A name of only spaces is accepted.
        QTest::newRow("spaces are a name") << "in.txt" << "   " << "";
        QTest::newRow("name leaves the folder") << "in.txt" << "../evil" << "\"../evil\" cannot be the name";
        // "abcdefgh/x" passes because it is cut to "abcdefgh" before the folder check, so the
        // separator is gone.
        QTest::newRow("cut to a plain name") << "in.txt" << "abcdefgh/x" << "";
    }

    void entriesAreCheckedInOrder()
    {
        QFETCH(QString, input);
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        const std::optional<QString> found = BuildTarget::entriesProblem(input, typed);
        // An empty expected problem means none is found; otherwise only the start of the message
        // is compared.
        QCOMPARE(!found, problem.isEmpty());
        QVERIFY2(!found || found->startsWith(problem), qPrintable(found.value_or("")));
    }

    void listingAndScriptLieInTheProgramFolder()
    {
        QCOMPARE(BuildTarget::listingPath("/opt/glyphon", "a b"), QString("/opt/glyphon/a b.asm"));
        // A root folder already ends in a separator; the two are kept as they are.
        QCOMPARE(BuildTarget::listingPath("/", "X"), QString("//X.asm"));

        // /bin/sh runs the script given as the first argument, so "a b;ls" reaches the script as
        // one argument.
        const BuildTarget::ScriptLaunch launch = BuildTarget::scriptLaunch("/opt/glyphon", "a b;ls");
        QCOMPARE(launch.script, QString("/opt/glyphon/asm.sh"));
        QCOMPARE(launch.program, QString("/bin/sh"));
        QCOMPARE(launch.arguments, (QStringList{"/opt/glyphon/asm.sh", "a b;ls"}));
        QVERIFY(launch.awaited);
        // The script works in the output folder it is given, on the listing it is told.
        QCOMPARE(BuildTarget::scriptLaunch("/opt/glyphon", "X", "/home/me/out").arguments,
                 (QStringList{"/opt/glyphon/asm.sh", "X", "/home/me/out"}));
        // A fourth argument is passed on unchanged, after the output folder.
        QCOMPARE(BuildTarget::scriptLaunch("/opt/glyphon", "X", "/home/me/out", "2049:77").arguments,
                 (QStringList{"/opt/glyphon/asm.sh", "X", "/home/me/out", "2049:77"}));
    }
};

QTEST_APPLESS_MAIN(BuildTargetTest)
#include "tst_build_target.moc"
