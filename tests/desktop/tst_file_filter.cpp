/*
 * Checks, one data row at a time, how qtNameFilters turns a filter text into Qt name filters. A
 * bare description passes through unchanged, and a description that already shows its pattern
 * keeps only that description. Each description|pattern pair becomes "description (patterns)",
 * with the semicolons turned into spaces.
 */
#include "file_filter.h"

#include <QTest>

class FileFilterTest : public QObject {
    Q_OBJECT

private slots:
    void filterTextBecomesQtNameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("description only") << "z80 Files (*.z80)" << QStringList{"z80 Files (*.z80)"};
        QTest::newRow("description already shows the pattern")
            << "Text Files (*.txt) |*.txt" << QStringList{"Text Files (*.txt)"};
        QTest::newRow("pattern added to the description")
            << "Listings|*.asm;*.z80" << QStringList{"Listings (*.asm *.z80)"};
        QTest::newRow("two pairs") << "Text|*.txt|All|*" << QStringList{"Text (*.txt)", "All (*)"};
    }

    void filterTextBecomesQtNameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(qtNameFilters(filter), expected);
    }
};

QTEST_APPLESS_MAIN(FileFilterTest)
#include "tst_file_filter.moc"
