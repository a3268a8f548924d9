#pragma once

class LevelCounterLabel;
class QLabel;
class QPushButton;
class QWidget;
class TilePalette;

// The editor window's fixed controls, at their places in twips on its
// canvas: the title, the blue band behind the palette, the two command
// buttons, the level counter with its caption, and the two hidden controls
// (Picture11 with the Blank picture, totallevs with the start-up answer).
// The palette and the grid have views of their own.
struct EditorForm {
    QPushButton *exportButton = nullptr;
    QPushButton *clearButton = nullptr;
    LevelCounterLabel *levelNumber = nullptr;
    QLabel *totalLevels = nullptr;

    static EditorForm build(QWidget *canvas, const TilePalette &palette);
};
