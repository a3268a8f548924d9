/*
 * Draws a levelset as a picture: one level, a sheet of all levels, or A4 PDF pages, chosen by the
 * output's ending and by the level number. Each option is checked as it is taken, then against the
 * others once the positional words are known. run checks the format, indexes the levelset, checks
 * the output path, draws and writes. A level or sheet is written only if the file has not changed
 * since it was indexed.
 */
#include "command_line/picture_command.h"

#include "levelset/levelset_index.h"
#include "levelset/levelset_reader.h"
#include "picture/level_sheet.h"
#include "picture/picture_file.h"
#include "picture/picture_format.h"
#include "picture/sheet_pages.h"

#include "printed_name.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>

namespace {

int fail(QTextStream &err, const QString &reason)
{
    return CommandLine::refuse(err, u"tessary", reason);
}

} // namespace

QStringList PictureCommand::usage() const
{
    return {QStringLiteral("--picture LEVELSET OUT.png [N | --columns N --scale N]"), QStringLiteral("--picture LEVELSET OUT.pdf")};
}

QString PictureCommand::optionHelp() const
{
    return QStringLiteral(
        "  --picture LEVELSET OUT.png [N]\n"
        "                       Draw level N, or a sheet of all levels, as a picture in the\n"
        "                       format of the name's ending (.png, .jpg, .bmp...), or with .pdf\n"
        "                       every level on printable A4 pages with a legend and counts.\n"
        "  --columns N          With --picture: N levels side by side on a sheet (1 to 100).\n"
        "  --scale N            With --picture: N pixels per cell on a sheet (1 to 64).\n");
}

TessaryCommand::Took PictureCommand::takeOption(const QString &option, WordReader &words)
{
    // Only --columns and --scale are taken here; value points at the field that the number goes
    // into.
    int *value = option == QLatin1String("--columns") ? &columns : option == QLatin1String("--scale") ? &scale : nullptr;
    if (!value)
        return Took::NotMine;
    // --columns is capped at 100 and --scale at 64, so --columns 120 is refused.
    const int most = value == &columns ? 100 : 64;
    // m_sheetOptions, filled through once, names the sheet options given; takePositionals reads it
    // to refuse them alongside a level or a PDF.
    return words.takeNumber(option, *value, 1, most) && words.once(option, m_sheetOptions) ? Took::Taken : Took::Refused;
}

std::optional<QString> PictureCommand::takePositionals(const QStringList &words)
{
    if (words.size() < 2 || words.size() > 3)
        return QStringLiteral("--picture takes a LEVELSET, a picture OUT.png and a level N.");
    levelset = words[0];
    output = words[1];
    // A level of 0 stands for no level named, and run then draws the whole sheet.
    if (words.size() == 3 && !WordReader::levelNumber(words[2], level))
        return QStringLiteral("--picture takes a level number, not %1.").arg(printedName(words[2]));
    // The ending is matched without regard to case. A PDF takes neither a level nor sheet options,
    // so OUT.pdf 3 is refused.
    if (output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        if (level > 0)
            return QStringLiteral("a .pdf file holds the pages of every level; draw level %1 into a picture file.").arg(level);
        if (!m_sheetOptions.isEmpty())
            return QStringLiteral("%1 goes with a picture sheet; a .pdf file has three columns on A4 pages.")
                .arg(m_sheetOptions.first());
    } else if (level > 0 && !m_sheetOptions.isEmpty()) {
        return QStringLiteral("%1 goes with a sheet of all levels, not with level %2.").arg(m_sheetOptions.first()).arg(level);
    }
    return std::nullopt;
}

int PictureCommand::run(const CommandContext &, QTextStream &out, QTextStream &err)
{
    // The name's ending chooses the format; a name that chooses none is refused before anything is read.
    if (const std::optional<QString> problem = PictureFile::formatProblem(output))
        return fail(err, *problem);
    const LevelsetIndex::Built built = LevelsetIndex::build(levelset);
    // One level asked for by number says itself whether the file holds it.
    if (const std::optional<QString> why = built.whyNoLevel(levelset); why && (level == 0 || !built.error.isEmpty()))
        return fail(err, *why);
    const LevelsetIndex &index = built.index;
    // The output path is checked only after the levelset was read, so a levelset that cannot be
    // read is told first.
    if (const std::optional<QString> problem = PictureFile::problem(output))
        return fail(err, *problem);
    std::optional<QString> unwritten;
    if (PictureFormat::isPdfName(output)) {
        unwritten = PictureFile::writePages(SheetPages::sourceOf(levelset, index), output);
    } else {
        QImage drawn;
        if (level > 0) {
            const LevelsetReader::Level tiles = index.read(level);
            if (!tiles.error.isEmpty())
                return fail(err, QStringLiteral("%1: %2").arg(printedName(levelset), tiles.error));
            drawn = LevelSheet::drawLevel(tiles.tiles);
        } else {
            // A sheet with more than mostLevels levels is refused before anything is drawn.
            if (index.levels() > LevelSheet::mostLevels)
                return fail(err, QStringLiteral("%1 holds %2 levels, more than a sheet shows (%3): name one level.")
                                     .arg(printedName(levelset)).arg(index.levels()).arg(LevelSheet::mostLevels));
            LevelSheet::Layout layout;
            // A value of 0, as when the option was not given, keeps Layout's own default.
            if (columns > 0)
                layout.columns = columns;
            if (scale > 0)
                layout.scale = scale;
            layout.title = QStringLiteral("%1 · %2").arg(QFileInfo(levelset).fileName(),
                                                         QFileInfo(levelset).lastModified().date().toString(Qt::ISODate));
            drawn = LevelSheet::drawSheet(index.readRun(1, index.levels()), layout);
            // A null image means the sheet could not be made; fewer columns or a smaller scale
            // make it smaller.
            if (drawn.isNull())
                return fail(err, QStringLiteral("There is not enough memory for a sheet this large: fewer --columns or a "
                                                "smaller --scale draw it."));
        }
        // What was drawn is of the file as it was indexed, or it is not written.
        if (const std::optional<QString> change = index.change())
            return fail(err, QStringLiteral("%1 changed while it was drawn: %2. Nothing was written.")
                                 .arg(printedName(levelset), *change));
        unwritten = PictureFile::writeImage(drawn, output, {});
    }
    if (unwritten)
        return fail(err, *unwritten);
    out << "Wrote " << printedName(output) << '\n';
    return CommandLine::done;
}
