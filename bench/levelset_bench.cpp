// Times what Tessary does with a large levelset: continuing it (counting its
// levels), reading every level for Open Level, and showing the picker of
// the levels' pictures until its first paint.
//   levelset_bench LEVELSET.z80 MEGABYTES    makes a levelset of that size first
#include "editing/editor_document.h"
#include "window/level_picture.h"
#include "levelset/levelset_index.h"
#include "levelset/levelset_writer.h"
#include "picture_chooser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTextStream>

namespace {

void makeLevelset(const QString &path, qint64 megabytes)
{
    QFile::remove(path);
    LevelsetWriter writer;
    writer.openLevelset(path);
    writer.writeHeader(QStringLiteral("many"), HeaderKind::StartUp);
    TileGrid::Tiles tiles{};
    qint64 level = 0;
    while (QFile(path).size() < megabytes * 1000000) {
        for (int row = 0; row < TileGrid::rows; ++row)
            for (int column = 0; column < TileGrid::columns; ++column)
                tiles[row][column] = allTileKinds[static_cast<std::size_t>((row + column + level) % 6)];
        writer.writeLevel(tiles);
        ++level;
    }
}

double seconds(QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: levelset_bench LEVELSET.z80 MEGABYTES\n";
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    makeLevelset(path, QByteArray(argv[2]).toLongLong());
    QTextStream out(stdout);

    QElapsedTimer timer;
    timer.start();
    EditorDocument document;
    QEventLoop counted;
    QObject::connect(&document, &EditorDocument::countingEnded, &counted, &QEventLoop::quit);
    document.continueLevelset(path);
    counted.exec();
    out << "continue " << QFile(path).size() / 1000000 << " MB: " << document.levelCounter() - 1 << " levels in "
        << seconds(timer) << " s\n";

    timer.restart();
    const LevelsetIndex::Built built = LevelsetIndex::build(path);
    const LevelsetIndex &index = built.index;
    out << "read every level: " << index.levels() << " in " << seconds(timer) << " s\n";

    timer.restart();
    PictureChooser chooser(QStringLiteral("Open Level"), QStringLiteral("Level number"), static_cast<int>(index.levels()),
                           [&index](int number) { return LevelPicture::draw(index.read(number)); });
    chooser.show();
    QApplication::processEvents();
    // Draws the dialog as the screen would, the pictures in view included.
    chooser.grab();
    out << "picker of " << index.levels() << " levels shown and drawn in " << seconds(timer) << " s\n";
    return 0;
}
