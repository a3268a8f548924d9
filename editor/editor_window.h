#pragma once

#include "levelset_writer.h"
#include "tile_grid.h"
#include "tile_palette.h"

#include <QMainWindow>
#include <QUndoStack>

#include <memory>
#include <optional>
#include <vector>

class DesktopServices;
class PaintStroke;
class PictureBox;
class QButtonGroup;
class QLabel;
class QPushButton;

// The level editor's window: the tile grid, the palette, Clear Level, Export
// Level and the level counter. It asks for the levelset while it is being
// made, before it is first shown.
class EditorWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit EditorWindow(DesktopServices &desktop, QWidget *parent = nullptr);

    ~EditorWindow() override;

    const TileGrid &grid() const { return m_grid; }
    const LevelsetWriter &levelset() const { return m_writer; }
    // The grid's edits, for Edit > Undo and Redo.
    const QUndoStack &history() const { return m_history; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Strokes of the mouse over the cells: the cell views only show.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenu();
    void buildPalette(QWidget *canvas);
    void buildTileKeys();

    void startLevelset(HeaderKind header);
    void clearLevel();
    void exportLevel();
    void openLevel();
    void exitProgram();
    void showCells();
    void showLevelsetInTips();

    void beginStroke(QPoint onCanvas, Qt::MouseButton button);
    void continueStroke(QPoint onCanvas);
    void endStroke();
    // Records the change from `before` to the grid as it is now as one step.
    void recordEdit(const TileGrid::Contents &before, const QString &text);

    DesktopServices &m_desktop;
    TilePalette m_palette;
    TileGrid m_grid;
    LevelsetWriter m_writer;

    QUndoStack m_history;
    std::unique_ptr<PaintStroke> m_stroke;

    QWidget *m_canvas = nullptr;
    QLabel *m_levelNumber = nullptr;
    QLabel *m_totalLevels = nullptr;
    QPushButton *m_exportButton = nullptr;
    QButtonGroup *m_kinds = nullptr;
    std::vector<PictureBox *> m_cellViews;
};
