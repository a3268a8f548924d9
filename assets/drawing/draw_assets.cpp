// Redraws the pictures in assets/: draw_assets <assets folder>
#include "app_icons.h"
#include "notepad_picture.h"
#include "tile_pictures.h"

#include <QDir>
#include <QImage>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QTextStream err(stderr);
    // Exit codes are 2 for wrong arguments, 1 when a file cannot be written, and 0 when every
    // picture and icon was saved.
    if (argc != 2) {
        err << "usage: draw_assets <assets folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Pictures are saved in this order, and the first one that fails ends the run, so files
    // written before it stay in the folder.
    const struct { const char *name; QImage image; } pictures[] = {
        {"wall.bmp", TilePictures::wall()},
        {"bomb.bmp", TilePictures::bomb()},
        {"time_inc.bmp", TilePictures::timeIncrease()},
        {"time_dec.bmp", TilePictures::timeDecrease()},
        {"poison.bmp", TilePictures::poison()},
        {"blank.bmp", TilePictures::blank()},
        {"notepad.bmp", drawNotepadPicture()},
    };
    for (const auto &picture : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(picture.name));
        if (!picture.image.save(path, "BMP")) {
            err << "cannot write " << path << '\n';
            return 1;
        }
    }
    // The icons, in the folders of the desktop's icon theme.
    for (const int size : AppIcons::sizes()) {
        // Both %1 take the size, so 48 gives icons/hicolor/48x48/apps, relative to the assets
        // folder.
        const QString apps = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
        const struct { const char *name; QImage image; } icons[] = {
            {"tessary.png", AppIcons::tessary(size)},
            {"glyphon.png", AppIcons::glyphon(size)},
        };
        for (const auto &icon : icons) {
            const QString path = folder.filePath(apps + u'/' + QString::fromLatin1(icon.name));
            // The folder is made before each icon; if that fails, the save is not tried and the
            // path is reported.
            if (!folder.mkpath(apps) || !icon.image.save(path, "PNG")) {
                err << "cannot write " << path << '\n';
                return 1;
            }
        }
    }
    return 0;
}
