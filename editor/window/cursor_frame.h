#pragma once

#include <QColor>
#include <QFrame>

class QPainter;

// The frame of the keyboard's cell: two rings, dark outside and light
// inside, so that one of them stands out against any kind, in colour and
// for eyes that tell red and green apart poorly (a red frame all but
// vanished on a Wall). Black and white keep at least 4.5:1 against any
// colour, whatever a colour-blind eye makes of it.
class CursorFrame : public QFrame {
    Q_OBJECT

public:
    static constexpr int ringWidth = 2;
    static constexpr QRgb outerColour = 0xFF000000;
    static constexpr QRgb innerColour = 0xFFFFFFFF;

    explicit CursorFrame(QWidget *parent = nullptr);

    // The two rings inside `around`, each `width` thick: for the magnified grid too.
    static void drawRings(QPainter &painter, const QRect &around, int width);

protected:
    void paintEvent(QPaintEvent *event) override;
};
