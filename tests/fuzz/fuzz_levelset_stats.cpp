// Any bytes as a levelset (after two bytes that choose where another program
// cuts it short): --stats's table is refused exactly when the reader refuses
// the file, and otherwise has a line per level whose counts make the grid;
// pages drawn from the index after the file was cut short are refused, and
// drawn whole when it was not.
#include "fuzz_work_folder.h"
#include "levelset/levelset_index.h"
#include "levelset/levelset_reader.h"
#include "levelset/levelset_stats.h"
#include "picture/sheet_pages.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzWorkFolder::make();
    // Pages are drawn with fonts, which need an application, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_levelset_stats";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

namespace {

void checkTable(const QString &path)
{
    const LevelsetStats::Table table = LevelsetStats::of(path);
    const LevelsetReader::Summary summary = LevelsetReader::summarize(path);
    FUZZ_CHECK(table.error.isEmpty() == summary.result.error.isEmpty());
    if (!table.error.isEmpty()) {
        FUZZ_CHECK(table.counts.empty());
        return;
    }
    const QList<QByteArray> lines = table.text().split('\n');
    FUZZ_CHECK(lines.size() == summary.levels + 2 && lines.last().isEmpty());
    for (qsizetype at = 1; at + 1 < lines.size(); ++at) {
        const QList<QByteArray> fields = lines[at].split('\t');
        FUZZ_CHECK(fields.size() == 8 && fields[0].toLongLong() == at);
        const qint64 levelset = fields[1].toLongLong();
        FUZZ_CHECK(levelset >= 1 && levelset <= static_cast<qint64>(summary.levelsets.size()));
        int cells = 0;
        for (qsizetype field = 2; field < fields.size(); ++field)
            cells += fields[field].toInt();
        FUZZ_CHECK(cells == TileGrid::rows * TileGrid::columns);
    }
}

SheetPages::Drawing drawnPages(const QString &path, const LevelsetIndex &index)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    FUZZ_CHECK(buffer.open(QIODevice::WriteOnly));
    QPdfWriter writer(&buffer);
    SheetPages::useA4(writer);
    return SheetPages::draw(writer, SheetPages::sourceOf(path, index));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray text(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(size - 2));
    const QString path = FuzzWorkFolder::write(QStringLiteral("levels.z80"), data + 2, size - 2);
    checkTable(path);

    const LevelsetIndex::Built built = LevelsetIndex::build(path);
    if (!built.error.isEmpty() || built.index.levels() == 0 || built.index.levels() > 45)
        return 0;
    const LevelsetIndex &index = built.index;
    // Where another program cuts the file short: nowhere when it is past the end.
    const qsizetype cut = (qsizetype(data[0]) << 8 | data[1]) % (text.size() + 16);
    if (cut >= text.size()) {
        FUZZ_CHECK(!index.change());
        FUZZ_CHECK(drawnPages(path, index).outcome == SheetPages::Drawing::Outcome::Done);
        return 0;
    }
    FUZZ_CHECK(QFile::resize(path, cut));
    FUZZ_CHECK(index.change().has_value());
    const std::vector<LevelsetReader::Level> levels = index.readRun(1, index.levels());
    FUZZ_CHECK(static_cast<qint64>(levels.size()) == index.levels());
    const SheetPages::Drawing drawing = drawnPages(path, index);
    FUZZ_CHECK(drawing.outcome == SheetPages::Drawing::Outcome::Failed && drawing.problem.contains(QLatin1String("changed")));
    return 0;
}
