#include "notepad_picture.h"

#include "pixel_canvas.h"

QImage drawNotepadPicture()
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor grey(128, 128, 128);
    const QColor silver(192, 192, 192);

    PixelCanvas canvas(27, 32, white);

    // Sheet and its shaded left edge.
    canvas.fillRect(1, 2, 22, 29, white);
    canvas.verticalLine(0, 2, 29, grey);

    // Binding: seven rings two pixels wide, shadowed below, each hooked into
    // the sheet, and an eighth ring cut to one pixel by the corner.
    for (int left = 2; left <= 20; left += 3) {
        canvas.horizontalLine(left, left + 1, 0, black);
        canvas.horizontalLine(left, left + 1, 1, grey);
        canvas.verticalLine(left + 1, 2, 3, black);
    }
    canvas.set(23, 0, black);
    canvas.set(23, 1, grey);

    // Writing.
    canvas.horizontalLine(3, 8, 7, black);
    canvas.set(16, 7, black);
    canvas.horizontalLine(18, 20, 7, black);
    for (int row : {9, 13, 25, 27})
        canvas.horizontalLine(3, 8, row, black);
    for (int row : {16, 18, 20, 22})
        canvas.horizontalLine(3, 20, row, black);

    // The edges of the sheets behind, down the right side and along the bottom.
    canvas.verticalLine(23, 4, 29, silver);
    canvas.verticalLine(24, 4, 29, black);
    canvas.verticalLine(25, 4, 29, silver);
    canvas.verticalLine(26, 4, 29, black);
    canvas.horizontalLine(2, 22, 30, silver);
    canvas.set(23, 30, black);
    canvas.set(24, 30, silver);
    canvas.set(25, 30, black);
    canvas.horizontalLine(2, 24, 31, black);

    return canvas.image();
}
