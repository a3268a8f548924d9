#pragma once

#include "picture/sheet_pages.h"

#include <QString>

#include <optional>

class QImage;

// Pictures and printable pages written to a file a user named, as --picture
// and --diff write them: the name's ending chooses the format; a file drawn
// before is drawn anew, anything else of that name stays; the file is
// written whole or not at all. Each answers why it could not, as a
// sentence, or nothing.
namespace PictureFile {

// Why `output` cannot take a picture: its name asks for no format Tessary
// writes, or something that is no picture stands there.
std::optional<QString> problem(const QString &output);
// The first half of that alone: its name asks for no format.
std::optional<QString> formatProblem(const QString &output);
// `drawn` in the format its name asks for, or on A4 pages of a PDF file titled `title`.
std::optional<QString> writeImage(const QImage &drawn, const QString &output, const QString &title);
// A levelset's printable pages, as a PDF file.
std::optional<QString> writePages(const SheetPages::Source &source, const QString &output);

} // namespace PictureFile
