/*
 * Packs small and largest programs for both models and compares the files byte for byte, with the
 * length fields, checksum and comment field they hold; then checks which variable names are
 * accepted and how a refused one is quoted in its message. Each case calls CalcFile::pack or
 * CalcFile::variableNameProblem directly.
 */
#include "calc_file.h"
#include "little_endian.h"

#include <QTest>

// Lets the data tables carry a Model in a column.
Q_DECLARE_METATYPE(CalcFile::Model)

using CalcFile::Model;
using CalcFile::ProgramType;

class CalcFileTest : public QObject {
    Q_OBJECT

private slots:
    void smallProgramIsPackedByteForByte_data()
    {
        QTest::addColumn<Model>("model");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray comment = QByteArray("Test").leftJustified(42, '\0');
        // Traced from the bytes: 11 signature bytes, the 42-byte comment, then the little-endian
        // length of the rest up to the checksum (0x14 = 20); within it a header length (11), the
        // data length (5 = 2 + 3), type 6, the name upper-cased and padded to 8, the data length
        // again, the program length (3) and ABC. The checksum 0x0258 is the sum of those 20 bytes:
        // 0x0B + 5 + 6 + 0x174 for HELLO + 5 + 3 + 0xC6 for ABC.
        QTest::newRow("TI-83") << Model::Ti83
                               << QByteArray("**TI83**\x1A\x0A\x00", 11) + comment
                                      + QByteArray::fromHex("1400"
                                                            "0B00" "0500" "06" "48454C4C4F000000"
                                                            "0500" "0300" "414243"
                                                            "5802");
        // The TI-83 Plus header is 13 bytes, with two zero bytes after the name, so the rest is 22
        // long and the checksum grows by 2 to 0x025A.
        QTest::newRow("TI-83 Plus") << Model::Ti83Plus
                                    << QByteArray("**TI83F*\x1A\x0A\x00", 11) + comment
                                           + QByteArray::fromHex("1600"
                                                                 "0D00" "0500" "06" "48454C4C4F000000" "00" "00"
                                                                 "0500" "0300" "414243"
                                                                 "5A02");
    }

    void smallProgramIsPackedByteForByte()
    {
        QFETCH(Model, model);
        QFETCH(QByteArray, expected);
        const CalcFile::Packed packed = CalcFile::pack(model, "hello", ProgramType::ProtectedProgram, "ABC", "Test");
        QCOMPARE(packed.error, QString());
        QCOMPARE(packed.file, expected);
    }

    void plainProgramHasItsType()
    {
        const CalcFile::Packed packed = CalcFile::pack(Model::Ti83Plus, "A", ProgramType::Program, "", "");
        // 0x3B = 11 + 42 + 2 + 2 + 2, the type byte: a plain program is 5 where a protected one is
        // 6. With no program bytes, 76 is the whole overhead of a TI-83 Plus file.
        QCOMPARE(packed.file[0x3B], '\x05');
        QCOMPARE(packed.file.size(), 76);
    }

    void largestProgramFitsItsLengthFields_data()
    {
        QTest::addColumn<Model>("model");
        QTest::addColumn<int>("overhead");
        QTest::addColumn<int>("checksum"); // worked out by hand
        QTest::newRow("TI-83") << Model::Ti83 << 74 << 0xF4C0;
        QTest::newRow("TI-83 Plus") << Model::Ti83Plus << 76 << 0xF2BE;
    }

    void largestProgramFitsItsLengthFields()
    {
        QFETCH(Model, model);
        QFETCH(int, overhead);
        QFETCH(int, checksum);
        const qsizetype largest = CalcFile::maximumProgramSize(model);
        const QByteArray program(largest, '\xFF');
        const CalcFile::Packed packed = CalcFile::pack(model, "BIG", ProgramType::ProtectedProgram, program, "");
        QCOMPARE(packed.error, QString());
        QCOMPARE(packed.file.size(), largest + overhead);
        // The length at 0x35 leaves out the 55 bytes before its end and the 2-byte checksum, hence
        // size - 57; at the limit it is exactly 0xFFFF, so the largest program is 65535 - 17 =
        // 65518 bytes on a TI-83 and 65535 - 19 = 65516 on a TI-83 Plus.
        QCOMPARE(wordAt(packed.file, 0x35), static_cast<int>(packed.file.size() - 57));
        QCOMPARE(wordAt(packed.file, 0x35), 0xFFFF);
        // The program sits just before the 2-byte checksum.
        QCOMPARE(packed.file.right(largest + 2).left(largest), program);

        QCOMPARE(wordAt(packed.file, packed.file.size() - 2), checksum);

        // One byte more would overflow that length field, so no file is made at all.
        const CalcFile::Packed tooLarge =
            CalcFile::pack(model, "BIG", ProgramType::ProtectedProgram, program + 'x', "");
        QVERIFY(tooLarge.file.isEmpty());
        QVERIFY(tooLarge.error.contains("at most"));
    }

    void variableNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("letters") << "HELLO" << true;
        QTest::newRow("lower case") << "hello" << true;
        QTest::newRow("digits after a letter") << "A1B2C3D4" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("nine characters") << "ABCDEFGHI" << false;
        QTest::newRow("digit first") << "1ABC" << false;
        QTest::newRow("space") << "A B" << false;
        QTest::newRow("dash first") << "-X" << false;
        QTest::newRow("underscore") << "A_B" << false;
        QTest::newRow("accented letter") << QString::fromUtf8("\xC3\x89T\xC3\x89") << false;
        QTest::newRow("shell") << "$(ls)" << false;
    }

    void variableNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // The rows accept one to eight ASCII letters or digits starting with a letter, lower case
        // too, and refuse the rest; pack must agree, giving either a file or an error, never both.
        QCOMPARE(!CalcFile::variableNameProblem(name), accepted);
        const CalcFile::Packed packed = CalcFile::pack(Model::Ti83, name, ProgramType::ProtectedProgram, "x", "");
        QCOMPARE(packed.error.isEmpty(), accepted);
        QCOMPARE(packed.file.isEmpty(), !accepted);
    }

    // A log or a message box line shows the refused name whole.
    void refusedNameIsNamedWholeOnOneLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line feed") << "AB\nCD" << "\"AB\\nCD\"";
        QTest::newRow("carriage return first") << "\rAB" << "\"\\rAB\"";
        QTest::newRow("tab") << "A\tB" << "\"A\\tB\"";
        QTest::newRow("escape") << "A\x1b[2J" << "\"A\\u001b[2J\"";
        QTest::newRow("line separator") << QString("A") + QChar(0x2028) + "B" << "\"A\\u2028B\"";
        QTest::newRow("too long, with a line feed") << "ABCDEFGH\nI" << "\"ABCDEFGH\\nI\"";
    }

    void refusedNameIsNamedWholeOnOneLine()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        // An accepted name gives no problem, so the placeholder makes that row fail. The name
        // appears quoted, with control and line-separator characters escaped, even past eight
        // characters.
        const QString problem = CalcFile::variableNameProblem(name).value_or("<accepted>");
        QVERIFY2(problem.contains(shown), qPrintable(problem));
        QVERIFY2(!problem.contains(u'\n') && !problem.contains(u'\r') && !problem.contains(QChar(0x2028)),
                 qPrintable(problem));
    }

    void commentIsCutToItsField()
    {
        const QByteArray comment(60, 'c');
        const CalcFile::Packed packed = CalcFile::pack(Model::Ti83, "A", ProgramType::ProtectedProgram, "", comment);
        // A 60-character comment keeps its first 42 bytes at offset 11, and the file stays 74
        // bytes, the same as with no comment.
        QCOMPARE(packed.file.mid(11, 42), QByteArray(42, 'c'));
        QCOMPARE(packed.file.size(), 74);
    }
};

QTEST_APPLESS_MAIN(CalcFileTest)
#include "tst_calc_file.moc"
