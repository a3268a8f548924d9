// tessary --picture: a level or a sheet of levels as a picture, or the
// levelset's printable pages as a PDF file.
#include "tessary_commands.h"

#include "levelset/levelset_index.h"
#include "levelset/levelset_reader.h"
#include "picture/level_sheet.h"
#include "picture/picture_format.h"
#include "picture/sheet_pages.h"

#include "command_line.h"
#include "printed_name.h"
#include "regular_file.h"
#include "whole_file.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>

namespace TessaryCommands {

namespace {

int fail(QTextStream &err, const QString &reason)
{
    return CommandLine::refuse(err, u"tessary", reason);
}

// A file drawn before is drawn anew; anything else of that name stays, so
// that arguments given in the wrong order never cost a levelset. What stands
// there is looked at through the regular-file rule: a pipe would hold the open for ever.
std::optional<QString> cannotReplace(const QString &output, bool pdf)
{
    if (const std::optional<QString> problem = RegularFile::problemAt(output))
        return QStringLiteral("%1 is not replaced: %2.").arg(printedName(output), *problem);
    if (QFileInfo::exists(output) && !(pdf ? PictureFormat::holdsPdf(output) : PictureFormat::holdsPicture(output)))
        return QStringLiteral("%1 exists and is no %2, so it is not replaced.")
            .arg(printedName(output), pdf ? QStringLiteral("PDF file") : QStringLiteral("picture"));
    return std::nullopt;
}

// Writes through `write` into a file that takes the name only when all of
// it was written; every write is checked, whoever makes the bytes.
int written(const QString &output, const std::function<std::optional<QString>(QIODevice &)> &write, QTextStream &out,
            QTextStream &err)
{
    if (const std::optional<QString> problem = WholeFile::replace(output, write))
        return fail(err, QStringLiteral("Cannot write %1: %2").arg(printedName(output), *problem));
    out << "Wrote " << printedName(output) << '\n';
    return 0;
}

// An image made in memory first: an encoder's own complaints about a device
// that fails are no part of the answer, which names the device's reason.
int writeImage(const QImage &drawn, const QString &output, const QByteArray &format, QTextStream &out, QTextStream &err)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !drawn.save(&buffer, format.constData()))
        return fail(err, QStringLiteral("Cannot write %1: the picture cannot be made as %2.")
                             .arg(printedName(output), QString::fromLatin1(format)));
    return written(output, [&](QIODevice &device) -> std::optional<QString> {
        device.write(encoded);
        return std::nullopt;
    }, out, err);
}

// An image on A4 pages, as wide as a page, cut into pages from the top.
int writeImagePages(const QImage &drawn, const QString &output, const QString &title, QTextStream &out, QTextStream &err)
{
    return written(output, [&](QIODevice &device) -> std::optional<QString> {
        QPdfWriter writer(&device);
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tessary"));
        SheetPages::useA4(writer);
        QPainter painter(&writer);
        const QRect page = painter.viewport();
        const double scale = std::min(1.0 * page.width() / drawn.width(), 4.0);
        const int sliceHeight = std::max(1, static_cast<int>(page.height() / scale));
        for (int top = 0; top < drawn.height(); top += sliceHeight) {
            if (top > 0 && !writer.newPage())
                return QStringLiteral("a new page cannot be begun");
            const QImage slice = drawn.copy(0, top, drawn.width(), std::min(sliceHeight, drawn.height() - top));
            painter.drawImage(QRectF(0, 0, slice.width() * scale, slice.height() * scale), slice);
        }
        return std::nullopt;
    }, out, err);
}

int pages(const QString &levelset, const LevelsetIndex &index, const QString &output, QTextStream &out, QTextStream &err)
{
    const SheetPages::Source source = SheetPages::sourceOf(levelset, index);
    return written(output, [&](QIODevice &device) -> std::optional<QString> {
        QPdfWriter writer(&device);
        writer.setResolution(300);
        writer.setTitle(source.title);
        writer.setCreator(QStringLiteral("Tessary"));
        SheetPages::useA4(writer);
        const SheetPages::Drawing drawing = SheetPages::draw(writer, source);
        if (drawing.outcome != SheetPages::Drawing::Outcome::Done)
            return drawing.problem;
        return std::nullopt;
    }, out, err);
}

} // namespace

int picture(const TessaryCommandLine::Request &request, QTextStream &out, QTextStream &err)
{
    const QString &output = request.output;
    const QString &levelset = request.levelset;
    const bool pdf = PictureFormat::isPdfName(output);
    // The name's ending chooses the format; a name that chooses none is refused before anything is read.
    const std::optional<QByteArray> format = PictureFormat::forName(output);
    if (!format && !pdf)
        return fail(err, QStringLiteral("%1 names no picture format that Tessary writes; its name ends in one of %2, "
                                        "or in .pdf for printable pages.")
                             .arg(printedName(output), PictureFormat::writableEndings()));
    const LevelsetIndex::Built built = LevelsetIndex::build(levelset);
    // One level asked for by number says itself whether the file holds it.
    if (const std::optional<QString> why = built.whyNoLevel(levelset); why && (request.level == 0 || !built.error.isEmpty()))
        return fail(err, *why);
    const LevelsetIndex &index = built.index;
    if (const std::optional<QString> problem = cannotReplace(output, pdf))
        return fail(err, *problem);
    if (pdf)
        return pages(levelset, index, output, out, err);

    QImage drawn;
    if (request.level > 0) {
        const LevelsetReader::Level tiles = index.read(request.level);
        if (!tiles.error.isEmpty())
            return fail(err, QStringLiteral("%1: %2").arg(printedName(levelset), tiles.error));
        drawn = LevelSheet::drawLevel(tiles.tiles);
    } else {
        if (index.levels() > LevelSheet::mostLevels)
            return fail(err, QStringLiteral("%1 holds %2 levels, more than a sheet shows (%3): name one level.")
                                 .arg(printedName(levelset)).arg(index.levels()).arg(LevelSheet::mostLevels));
        LevelSheet::Layout layout;
        if (request.columns > 0)
            layout.columns = request.columns;
        if (request.scale > 0)
            layout.scale = request.scale;
        layout.title = QStringLiteral("%1 · %2").arg(QFileInfo(levelset).fileName(),
                                                     QFileInfo(levelset).lastModified().date().toString(Qt::ISODate));
        drawn = LevelSheet::drawSheet(index.readRun(1, index.levels()), layout);
        if (drawn.isNull())
            return fail(err, QStringLiteral("There is not enough memory for a sheet this large: fewer --columns or a "
                                            "smaller --scale draw it."));
    }
    // What was drawn is of the file as it was indexed, or it is not written.
    if (const std::optional<QString> change = index.change())
        return fail(err, QStringLiteral("%1 changed while it was drawn: %2. Nothing was written.")
                             .arg(printedName(levelset), *change));
    return writeImage(drawn, output, *format, out, err);
}

std::optional<QString> pictureProblem(const QString &output)
{
    const bool pdf = PictureFormat::isPdfName(output);
    if (!PictureFormat::forName(output) && !pdf)
        return QStringLiteral("%1 names no picture format that Tessary writes; its name ends in one of %2, "
                              "or in .pdf for printable pages.")
            .arg(printedName(output), PictureFormat::writableEndings());
    return cannotReplace(output, pdf);
}

int writePicture(const QImage &drawn, const QString &output, const QString &title, QTextStream &out, QTextStream &err)
{
    if (const std::optional<QString> problem = pictureProblem(output))
        return fail(err, *problem);
    if (drawn.isNull())
        return fail(err, QStringLiteral("There is not enough memory for a picture this large."));
    if (PictureFormat::isPdfName(output))
        return writeImagePages(drawn, output, title, out, err);
    return writeImage(drawn, output, *PictureFormat::forName(output), out, err);
}

} // namespace TessaryCommands
