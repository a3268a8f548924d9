#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Which picture format a file's name asks for: its ending, where Qt can
// write that format here (.png, .jpg, .bmp...), so that a picture is never
// written under a name that says another format.
namespace PictureFormat {

// The format to write `path` in, or nothing when its ending names none that can be written.
std::optional<QByteArray> forName(const QString &path);
// The endings that can be written, for a message: ".bmp, .jpg, .png, ...".
QString writableEndings();
// Whether the file at `path` holds a picture in any format Qt reads, by its content.
bool holdsPicture(const QString &path);
// Whether a name asks for printable pages: it ends in .pdf.
bool isPdfName(const QString &path);
// Whether the file at `path` is a PDF file, by its content.
bool holdsPdf(const QString &path);

} // namespace PictureFormat
