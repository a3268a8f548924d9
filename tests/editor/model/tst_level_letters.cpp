// A level as 7 lines of 12 letters, as Level as Text shows it and takes it
// back: the letters of tessary --text, each wrong line or letter named by
// its line and column.
#include "levelset/levelset_parts.h"
#include "levelset/levelset_text.h"
#include "levelset/record_text.h"
#include "level_tiles.h"
#include "model/level_letters.h"

#include <QTest>

namespace {

// Twelve dots make one blank row; seven of them make the blank level that every taken text must
// read as.
const QString blankLine(12, u'.');

QString lines(const QStringList &rows)
{
    // Every row, the last included, ends with '\n', so seven rows give seven lines.
    return rows.join(u'\n') + u'\n';
}

} // namespace

class LevelLettersTest : public QObject {
    Q_OBJECT

private slots:
    // The letters are those tessary --text prints for the same level.
    void theLettersAreThoseOfText()
    {
        // Five kinds in different cells, both corners among them, so a wrong letter or a shifted
        // row shows.
        const TileGrid::Tiles tiles = LevelTiles::painted({"1,1=W", "2,3=B", "3,4=+", "4,5=-", "7,12=P"});
        // A minimal header, its .db "QRXLVL" line and a count of 1, goes before the record so the
        // whole is read and rendered as text.
        const QByteArray text = LevelsetText::of(LevelsetParts::read(".db \"QRXLVL\",0\r\n.db 1\r\n" + RecordText::lines(tiles)));
        QVERIFY2(text.endsWith("level\n" + LevelLetters::of(tiles).toLatin1()), text.constData());
        // Reading the letters back must give the same tiles, so of and read undo each other here.
        const auto read = LevelLetters::read(LevelLetters::of(tiles));
        QVERIFY(std::holds_alternative<TileGrid::Tiles>(read));
        QCOMPARE(std::get<TileGrid::Tiles>(read), tiles);
    }

    void eachTextIsTakenOrRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal"); // empty when it is taken
        QStringList rows(7, blankLine);
        QTest::newRow("seven lines") << lines(rows) << QString();
        // A leading space, CR LF line ends, trailing spaces and an empty last line are all still
        // taken.
        QTest::newRow("CR LF, spaces at the ends, an empty line after") << QString(" " + rows.join("\r\n") + "  \r\n\r\n")
                                                                       << QString();
        QStringList shortLine = rows;
        shortLine[1].chop(1);
        QTest::newRow("a short line") << lines(shortLine) << "line 2 has 11 letters; a row has 12.";
        QStringList longLine = rows;
        longLine[6] += u'W';
        QTest::newRow("a long line") << lines(longLine) << "line 7 has 13 letters; a row has 12.";
        QStringList unknown = rows;
        unknown[2][6] = u'x';
        QTest::newRow("an unknown letter")
            << lines(unknown)
            << "line 3, column 7: x is no kind; the kinds are W Wall, B Bomb, + TimeInc, - TimeDec, P Poison, . Blank.";
        QStringList control = rows;
        // A control character is named by its code point, U+001B, not printed.
        control[0][0] = QChar(0x1b);
        QTest::newRow("a control character") << lines(control)
                                             << "line 1, column 1: U+001B is no kind; the kinds are W Wall, B Bomb, "
                                                "+ TimeInc, - TimeDec, P Poison, . Blank.";
        QTest::newRow("eight lines") << lines(rows + QStringList{blankLine}) << "8 lines; a level has 7 lines of 12 letters.";
        // An empty text counts as 0 lines, not as one empty line.
        QTest::newRow("nothing") << QString() << "0 lines; a level has 7 lines of 12 letters.";
    }

    void eachTextIsTakenOrRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        const auto read = LevelLetters::read(text);
        if (refusal.isEmpty()) {
            QVERIFY(std::holds_alternative<TileGrid::Tiles>(read));
            // Every row that is taken holds only dots, so the result must be the all-Blank level.
            QCOMPARE(std::get<TileGrid::Tiles>(read), LevelTiles::uniform(TileKind::Blank));
        } else {
            QVERIFY(std::holds_alternative<LevelLetters::Problem>(read));
            QCOMPARE(std::get<LevelLetters::Problem>(read).sentence, refusal);
        }
    }
};

QTEST_GUILESS_MAIN(LevelLettersTest)
#include "tst_level_letters.moc"
