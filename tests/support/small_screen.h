#pragma once

#include <QByteArray>
#include <QFile>
#include <QScreen>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

// A laptop's screen of 1280 x 800 at 200 % (640 x 400 of a program's
// pixels), for the offscreen platform, with a frame around each window.
// Call before the application is made; the file must outlive it.
inline bool useSmallScreenAt200(const QString &configFile)
{
    QFile file(configFile);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1280, "height": 800,)"
                      R"( "logicalDpi": 96}], "windowFrameMargins": true})") <= 0)
        return false;
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + configFile.toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    return true;
}

// Whether `window` lies wholly on its screen's free area, its frame too.
inline bool onTheScreen(const QWidget &window)
{
    return window.screen()->availableGeometry().contains(window.frameGeometry());
}

// A test's main, its application on that screen.
#define QUARNIX_SMALL_SCREEN_MAIN(TestObject)                                                                        \
    int main(int argc, char *argv[])                                                                                \
    {                                                                                                               \
        QTemporaryDir folder;                                                                                       \
        if (!useSmallScreenAt200(folder.filePath("screens.json")))                                                  \
            return 2;                                                                                               \
        QApplication application(argc, argv);                                                                       \
        TestObject test;                                                                                            \
        return QTest::qExec(&test, argc, argv);                                                                     \
    }
