// Redraws the pictures in assets/: draw_assets <assets folder>
#include "notepad_picture.h"
#include "tile_pictures.h"

#include <QDir>
#include <QImage>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: draw_assets <assets folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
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
    return 0;
}
