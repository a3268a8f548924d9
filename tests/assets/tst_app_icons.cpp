/*
 * Checks that each committed icon PNG, one per program and per size that AppIcons::sizes lists,
 * equals what AppIcons draws at that size. The data slot makes the rows; the test loads the file
 * under QUARNIX_SOURCE_DIR, compares its size and ARGB32 pixels with the drawing, then checks for
 * a transparent corner and an opaque centre.
 */
#include "app_icons.h"

#include <QImage>
#include <QTest>

class AppIconsTest : public QObject {
    Q_OBJECT

private slots:
    void committedIconsMatchTheDrawing_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("size");
        for (const int size : AppIcons::sizes()) {
            QTest::addRow("tessary %d", size) << "tessary" << size;
            QTest::addRow("glyphon %d", size) << "glyphon" << size;
        }
    }

    void committedIconsMatchTheDrawing()
    {
        QFETCH(QString, program);
        QFETCH(int, size);
        const QImage drawn = program == "tessary" ? AppIcons::tessary(size) : AppIcons::glyphon(size);
        const QString path = qEnvironmentVariable("QUARNIX_SOURCE_DIR")
            + QStringLiteral("/assets/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(program);
        const QImage committed(path);
        QVERIFY2(!committed.isNull(), qPrintable(path));
        QCOMPARE(committed.size(), QSize(size, size));
        // Both are converted to ARGB32 so that pixels compare equal whatever format the PNG loaded
        // in.
        QCOMPARE(committed.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
        // Square icons on no background of their own: the corners show the desktop.
        QCOMPARE(qAlpha(committed.pixel(0, 0)), 0);
        QVERIFY(qAlpha(committed.pixel(size / 2, size / 2)) == 255);
    }
};

QTEST_GUILESS_MAIN(AppIconsTest)
#include "tst_app_icons.moc"
