// A levelset as Tessary writes it, put into a game's source and assembled
// with pasmo, the assembler the set-up installs, as the manual shows: its
// directives lose their leading dot, and the header's and levels' bytes are
// in the program.
#include "levelset/levelset_writer.h"
#include "test_files.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class LevelsetInGameTest : public QObject {
    Q_OBJECT

private slots:
    void gameIncludesTheLevelset()
    {
        const QString pasmo = QStandardPaths::findExecutable("pasmo");
        if (pasmo.isEmpty())
            QSKIP("pasmo is not installed");
        const QTemporaryDir dir;
        TileGrid::Tiles level{};
        for (auto &row : level)
            row.fill(TileKind::Blank);
        level[0][0] = TileKind::Wall;
        level[6][11] = TileKind::Bomb;
        LevelsetWriter writer;
        QVERIFY(writer.openLevelset(dir.filePath("levels.z80")));
        QVERIFY(writer.writeHeader("2", HeaderKind::FileNew));
        QVERIFY(writer.writeLevel(level));
        QVERIFY(writer.writeLevel(level));
        writer.closeLevelset();

        // The command the manual gives, then the game's source.
        QProcess sed;
        sed.setWorkingDirectory(dir.path());
        sed.setStandardOutputFile(dir.filePath("levels.inc"));
        sed.start("sed", {"-e", "s/^\\([[:blank:]]*\\)\\.db\\([[:blank:]]\\)/\\1db\\2/", "levels.z80"});
        QVERIFY(sed.waitForFinished(30000));
        QCOMPARE(sed.exitCode(), 0);
        QVERIFY(TestFiles::write(dir.filePath("game.asm"), "\torg 0x9D95\nstart:\n\tld hl,levels\n\tret\nlevels:\n"
                                                           "\tinclude \"levels.inc\"\n"));
        QProcess assembler;
        assembler.setWorkingDirectory(dir.path());
        assembler.start(pasmo, {"game.asm", "game.bin"});
        QVERIFY(assembler.waitForFinished(30000));
        QVERIFY2(assembler.exitCode() == 0, assembler.readAllStandardError().constData());

        // ld hl,levels and ret, the header's identifier and count, then each level's two blocks.
        QByteArray block;
        for (int row = 0; row < TileGrid::rows; ++row)
            for (int column = 0; column < TileGrid::columns; ++column)
                block += char(row == 0 && column == 0 ? 1 : row == 6 && column == 11 ? 3 : 0);
        const QByteArray zeros(TileGrid::columns, '\0');
        QByteArray second = block;
        second[0] = 2;
        second[6 * 12 + 11] = 4;
        const QByteArray record = block + zeros + second + zeros;
        QCOMPARE(TestFiles::contents(dir.filePath("game.bin")),
                 QByteArray("\x21\x99\x9d\xc9QRXLVL\0\x02", 12) + record + record);
    }
};

QTEST_GUILESS_MAIN(LevelsetInGameTest)
#include "tst_levelset_in_game.moc"
