#pragma once

#include "levelset_writer.h"
#include "tile_grid.h"
#include "tile_palette.h"

#include <QMainWindow>

#include <vector>

class DesktopServices;
class PictureBox;
class QLabel;

// The level editor's window: the tile grid, the palette, Clear Level, Export
// Level and the level counter. It asks for the levelset while it is being
// made, before it is first shown.
class EditorWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit EditorWindow(DesktopServices &desktop, QWidget *parent = nullptr);

    const TileGrid &grid() const { return m_grid; }
    const LevelsetWriter &levelset() const { return m_writer; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenu();
    void buildPalette(QWidget *canvas);

    void startLevelset(HeaderKind header);
    void paintCell(int index);
    void clearLevel();
    void exportLevel();
    void exitProgram();
    void showCells();

    DesktopServices &m_desktop;
    TilePalette m_palette;
    TileGrid m_grid;
    LevelsetWriter m_writer;

    QWidget *m_canvas = nullptr;
    QLabel *m_levelNumber = nullptr;
    QLabel *m_totalLevels = nullptr;
    std::vector<PictureBox *> m_cellViews;
};
