#pragma once

#include <QImage>

// The About box's picture: the front sheet of a spiral-bound notepad, 27 x 32.
QImage drawNotepadPicture();
