/*
 * Matches file names and file contents to picture formats Qt handles. forName and writableEndings
 * both draw on the formats QImageWriter lists, so a name is accepted only for a format that can be
 * written. holdsPicture and holdsPdf look at what the file holds, not at its name.
 */
#include "picture/picture_format.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QStringList>

namespace PictureFormat {

std::optional<QByteArray> forName(const QString &path)
{
    // The ending is lowercased, so "map.PNG" asks for png.
    const QByteArray ending = QFileInfo(path).suffix().toLower().toLatin1();
    if (ending.isEmpty() || !QImageWriter::supportedImageFormats().contains(ending))
        return std::nullopt;
    return ending;
}

QString writableEndings()
{
    QStringList endings;
    for (const QByteArray &format : QImageWriter::supportedImageFormats())
        endings << u'.' + QString::fromLatin1(format);
    return endings.join(QStringLiteral(", "));
}

bool holdsPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

bool isPdfName(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

bool holdsPdf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

} // namespace PictureFormat
