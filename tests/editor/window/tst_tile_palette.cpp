// The palette's pictures and where it shows them.
#include "window/tile_palette.h"

#include <QSet>
#include <QTest>

class TilePaletteTest : public QObject {
    Q_OBJECT

private slots:
    void paletteImagesLoad()
    {
        const TilePalette palette;
        for (TileKind kind : allTileKinds)
            QVERIFY(!palette.image(kind).isNull());
        QCOMPARE(palette.image(TileKind::Wall).size(), QSize(360, 290));
        QCOMPARE(palette.image(TileKind::Blank).size(), QSize(76, 61));
    }

    // Each kind has a picture box and an option button of its own, top to bottom.
    void everyKindHasItsPlace()
    {
        QSet<QString> names;
        int lastTop = 0;
        for (const PaletteEntry &entry : paletteEntries) {
            QCOMPARE(&paletteEntryOf(entry.kind), &entry);
            names << QLatin1String(entry.pictureBox) << QLatin1String(entry.optionButton);
            QVERIFY(entry.top > lastTop);
            lastTop = entry.top + entry.height;
        }
        QCOMPARE(names.size(), 12);
    }
};

QTEST_MAIN(TilePaletteTest)
#include "tst_tile_palette.moc"
