// Times what Tessary does with a large levelset.
//   levelset_bench make <levelset> <megabytes>
//       writes a levelset of that size: one header, then levels as Export
//       Level writes them
//   levelset_bench continue <levelset>
//       continues it as Continue Levelset does, counting its levels
//   levelset_bench read <levelset>
//       reads every level's place, as Open Level does before it shows them
//   levelset_bench stats <levelset>
//       counts every level's kinds, as tessary --stats does
//   levelset_bench picker <levelset>
//       shows Open Level's picker of every level until its first paint
//   levelset_bench versions <folder> <levels> cell|reversed
//       writes base.z80, ours.z80 and theirs.z80 there: every level a
//       different one; ours paints one cell, and theirs another (cell) or
//       puts the levels the other way round (reversed)
//   levelset_bench merge <base> <ours> <theirs>
//       merges them as tessary --merge does, the result thrown away
// Each timing prints "seconds S peak_kib K" and what was found.
#include "editing/editor_document.h"
#include "levelset/levelset_index.h"
#include "levelset/levelset_merge.h"
#include "levelset/levelset_parts.h"
#include "levelset/levelset_stats.h"
#include "levelset/record_text.h"
#include "picture_chooser.h"
#include "picture/level_picture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTextStream>

#include <sys/resource.h>

#include <memory>

namespace {

int usage()
{
    QTextStream(stderr) << "usage: levelset_bench make <levelset> <megabytes>\n"
                           "       levelset_bench continue|read|stats|picker <levelset>\n"
                           "       levelset_bench versions <folder> <levels> cell|reversed\n"
                           "       levelset_bench merge <base> <ours> <theirs>\n";
    return 2;
}

int make(const QString &path, qint64 megabytes)
{
    QFile file(path);
    if (megabytes <= 0 || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return 1;
    }
    QByteArray text = ".db \"QRXLVL\",0\r\n.db many\r\n";
    TileGrid::Tiles tiles{};
    for (qint64 level = 0; file.size() + text.size() < megabytes * 1000000; ++level) {
        for (int row = 0; row < TileGrid::rows; ++row)
            for (int column = 0; column < TileGrid::columns; ++column)
                tiles[row][column] = allTileKinds[static_cast<std::size_t>((row * 5 + column + level) % 6)];
        text += RecordText::lines(tiles);
        if (text.size() > (1 << 20)) {
            file.write(text);
            text.clear();
        }
    }
    if (file.write(text) != text.size() || !file.flush()) {
        QTextStream(stderr) << "cannot write " << path << ": " << file.errorString() << '\n';
        return 1;
    }
    return 0;
}

void report(const QElapsedTimer &timer, const QString &found)
{
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    QTextStream(stdout) << "seconds " << QString::number(seconds, 'f', 4) << " peak_kib " << usage.ru_maxrss << ' '
                        << found << '\n';
}

int continueLevelset(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    EditorDocument document;
    QEventLoop counted;
    QObject::connect(&document, &EditorDocument::countingEnded, &counted, &QEventLoop::quit);
    if (!document.continueLevelset(path))
        return 1;
    if (document.isCounting())
        counted.exec();
    report(timer, QStringLiteral("levels %1").arg(document.levelCounter() - 1));
    return 0;
}

int read(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const LevelsetIndex::Built built = LevelsetIndex::build(path);
    if (!built.error.isEmpty()) {
        QTextStream(stderr) << built.error << '\n';
        return 1;
    }
    report(timer, QStringLiteral("levels %1").arg(built.index.levels()));
    return 0;
}

int stats(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const LevelsetStats::Table table = LevelsetStats::of(path);
    if (!table.error.isEmpty()) {
        QTextStream(stderr) << table.error << '\n';
        return 1;
    }
    // The whole table is made, and thrown away as tessary --stats > /dev/null would.
    QFile nowhere(QStringLiteral("/dev/null"));
    if (!nowhere.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !table.writeTo(nowhere))
        return 1;
    report(timer, QStringLiteral("levels %1").arg(table.counts.size()));
    return 0;
}

int picker(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const LevelsetIndex::Built built = LevelsetIndex::build(path);
    const LevelsetIndex &index = built.index;
    PictureChooser chooser(QStringLiteral("Open Level"), QStringLiteral("Level number"), static_cast<int>(index.levels()),
                           [&index](int number) { return LevelPicture::draw(index.read(number)); });
    chooser.show();
    QApplication::processEvents();
    // Draws the dialog as the screen would, the pictures in view included.
    chooser.grab();
    report(timer, QStringLiteral("levels %1").arg(index.levels()));
    return 0;
}

// A walled level whose inside spells its number.
TileGrid::Tiles numbered(qint64 number)
{
    TileGrid::Tiles tiles{};
    for (int row = 0; row < TileGrid::rows; ++row)
        for (int column = 0; column < TileGrid::columns; ++column) {
            const bool border = row == 0 || row == TileGrid::rows - 1 || column == 0 || column == TileGrid::columns - 1;
            const int bit = (row - 1) * (TileGrid::columns - 2) + column - 1;
            tiles[row][column] = border ? TileKind::Wall : (number >> bit) & 1 ? TileKind::Bomb : TileKind::Blank;
        }
    return tiles;
}

bool writeLevels(const QString &path, const std::vector<TileGrid::Tiles> &levels)
{
    QByteArray text = ".db \"QRXLVL\",0\r\n.db " + QByteArray::number(qint64(levels.size())) + "\r\n";
    for (const TileGrid::Tiles &tiles : levels)
        text += RecordText::lines(tiles);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size() && file.flush();
}

int versions(const QString &folder, qint64 count, const QString &kind)
{
    std::vector<TileGrid::Tiles> base;
    for (qint64 number = 0; number < count; ++number)
        base.push_back(numbered(number));
    std::vector<TileGrid::Tiles> ours = base;
    ours[std::size_t(count / 10)][5][6] = TileKind::Poison;
    std::vector<TileGrid::Tiles> theirs = base;
    if (kind == QLatin1String("reversed"))
        std::reverse(theirs.begin(), theirs.end());
    else
        theirs[std::size_t(count - count / 10)][5][7] = TileKind::TimeInc;
    if (!writeLevels(folder + QStringLiteral("/base.z80"), base) || !writeLevels(folder + QStringLiteral("/ours.z80"), ours)
        || !writeLevels(folder + QStringLiteral("/theirs.z80"), theirs)) {
        QTextStream(stderr) << "cannot write in " << folder << '\n';
        return 1;
    }
    return 0;
}

int merge(const QString &base, const QString &ours, const QString &theirs)
{
    QElapsedTimer timer;
    timer.start();
    const LevelsetMerge::Merged merged =
        LevelsetMerge::merge(LevelsetParts::readFile(base), LevelsetParts::readFile(ours), LevelsetParts::readFile(theirs));
    QFile nowhere(QStringLiteral("/dev/null"));
    const QByteArray bytes = merged.result.bytes();
    if (!nowhere.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || nowhere.write(bytes) != bytes.size())
        return 1;
    report(timer, QStringLiteral("levels %1 conflicts %2").arg(merged.result.levelTiles().size()).arg(merged.conflicts.size()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Only the picker needs a screen; the rest runs as the document does, without one.
    const bool picking = argc == 3 && QByteArray(argv[1]) == "picker";
    const std::unique_ptr<QCoreApplication> application =
        picking ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList args = application->arguments();
    if (args.size() == 4 && args[1] == "make")
        return make(args[2], args[3].toLongLong());
    if (args.size() == 5 && args[1] == "versions")
        return versions(args[2], args[3].toLongLong(), args[4]);
    if (args.size() == 5 && args[1] == "merge")
        return merge(args[2], args[3], args[4]);
    if (args.size() != 3)
        return usage();
    if (args[1] == "continue")
        return continueLevelset(args[2]);
    if (args[1] == "read")
        return read(args[2]);
    if (args[1] == "stats")
        return stats(args[2]);
    if (picking)
        return picker(args[2]);
    return usage();
}
