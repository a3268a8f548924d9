// Names as the command lines print them: quoted as a shell reads them back
// when they hold a control character, as they are otherwise.
#include "printed_name.h"

#include <QTest>

class PrintedNameTest : public QObject {
    Q_OBJECT

private slots:
    void namesAreQuotedOnlyWhenTheyMustBe_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("printed");
        QTest::newRow("plain") << "out/GAME.83p" << "out/GAME.83p";
        QTest::newRow("spaces and quotes stay") << "my 'levels'.z80" << "my 'levels'.z80";
        QTest::newRow("a line end") << "out\nwarning: on fire/GAME.83p" << "$'out\\nwarning: on fire/GAME.83p'";
        QTest::newRow("an escape sequence") << "a\x1b[2Jb" << "$'a\\x1b[2Jb'";
        QTest::newRow("a tab, a quote and a backslash") << "a\tb'c\\d" << "$'a\\tb\\'c\\\\d'";
        QTest::newRow("a carriage return") << "a\rb" << "$'a\\rb'";
    }

    void namesAreQuotedOnlyWhenTheyMustBe()
    {
        QFETCH(QString, path);
        QFETCH(QString, printed);
        QCOMPARE(printedName(path), printed);
    }
};

QTEST_APPLESS_MAIN(PrintedNameTest)
#include "tst_printed_name.moc"
