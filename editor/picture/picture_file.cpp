#include "picture/picture_file.h"

#include "picture/picture_format.h"

#include "printed_name.h"
#include "regular_file.h"
#include "whole_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <functional>

namespace PictureFile {

namespace {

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
std::optional<QString> written(const QString &output, const std::function<std::optional<QString>(QIODevice &)> &write)
{
    if (const std::optional<QString> problem = WholeFile::replace(output, write))
        return QStringLiteral("Cannot write %1: %2").arg(printedName(output), *problem);
    return std::nullopt;
}

void startPdf(QPdfWriter &writer, const QString &title)
{
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Tessary"));
    SheetPages::useA4(writer);
}

// An image made in memory first: an encoder's own complaints about a device
// that fails are no part of the answer, which names the device's reason.
std::optional<QString> writeEncoded(const QImage &drawn, const QString &output, const QByteArray &format)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !drawn.save(&buffer, format.constData()))
        return QStringLiteral("Cannot write %1: the picture cannot be made as %2.")
            .arg(printedName(output), QString::fromLatin1(format));
    return written(output, [&](QIODevice &device) -> std::optional<QString> {
        device.write(encoded);
        return std::nullopt;
    });
}

// An image on A4 pages, as wide as a page, cut into pages from the top.
std::optional<QString> writeImagePages(const QImage &drawn, const QString &output, const QString &title)
{
    return written(output, [&](QIODevice &device) -> std::optional<QString> {
        QPdfWriter writer(&device);
        startPdf(writer, title);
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
    });
}

} // namespace

std::optional<QString> formatProblem(const QString &output)
{
    if (!PictureFormat::forName(output) && !PictureFormat::isPdfName(output))
        return QStringLiteral("%1 names no picture format that Tessary writes; its name ends in one of %2, "
                              "or in .pdf for printable pages.")
            .arg(printedName(output), PictureFormat::writableEndings());
    return std::nullopt;
}

std::optional<QString> problem(const QString &output)
{
    if (const std::optional<QString> format = formatProblem(output))
        return format;
    return cannotReplace(output, PictureFormat::isPdfName(output));
}

std::optional<QString> writeImage(const QImage &drawn, const QString &output, const QString &title)
{
    if (const std::optional<QString> refused = problem(output))
        return refused;
    if (drawn.isNull())
        return QStringLiteral("There is not enough memory for a picture this large.");
    if (PictureFormat::isPdfName(output))
        return writeImagePages(drawn, output, title);
    return writeEncoded(drawn, output, *PictureFormat::forName(output));
}

std::optional<QString> writePages(const SheetPages::Source &source, const QString &output)
{
    if (const std::optional<QString> refused = problem(output))
        return refused;
    return written(output, [&](QIODevice &device) -> std::optional<QString> {
        QPdfWriter writer(&device);
        startPdf(writer, source.title);
        const SheetPages::Drawing drawing = SheetPages::draw(writer, source);
        if (drawing.outcome != SheetPages::Drawing::Outcome::Done)
            return drawing.problem;
        return std::nullopt;
    });
}

} // namespace PictureFile
