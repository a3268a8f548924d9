#pragma once

#include "editing/conflict_settling.h"
#include "editing/editor_document.h"
#include "window/tile_palette.h"

#include <QMainWindow>
#include <QPointer>

class DesktopServices;
class QAction;
class QMenu;
class GridView;
class KeysBox;
class MagnifiedGrid;
class LevelCounterLabel;
class RewriteBox;
class QLabel;
class QPushButton;

// The level editor's window, a view of its document: it draws the grid with
// the palette's pictures, forwards clicks, strokes, keys and menu commands,
// and asks the desktop the questions the commands need. It asks for the
// levelset while it is being made, before it is first shown; given a
// levelset path it continues that levelset instead, or starts a new one
// there when it does not exist.
class EditorWindow : public QMainWindow {
    Q_OBJECT

public:
    // With a data folder, a level painted and not exported is kept there as
    // a draft, and one left by an editor that has ended is offered after the
    // start-up; the backups that the Rewrite box's Save makes are recorded
    // there, so that only those are ever removed as older backups.
    explicit EditorWindow(DesktopServices &desktop, const QString &levelsetPath = {}, const QString &dataFolder = {},
                          QWidget *parent = nullptr);
    ~EditorWindow() override;

    const EditorDocument &document() const { return m_document; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildControls();
    void buildMenu();
    void buildEditMenu();
    void buildToolsMenu();
    void buildViewMenu();
    MagnifiedGrid *showMagnified();
    void buildConflictMenu(QMenu *edit);
    void showKeys();
    void showLevelAsText();
    void showLevelStatistics();
    void readLine(QString (*phrase)(const TileGrid::Tiles &tiles, int line), int line);
    void buildTileKeys();
    void buildStatusLine();
    void scrollTheForm(QSize room);

    void startUp(const QString &levelsetPath);
    void startLevelset(HeaderKind header, const QString &path);
    void continueLevelset();
    void exportLevel();
    void openLevel();
    void rewriteLevelset();
    void printSheet();
    void exitProgram();

    template <class Read>
    auto readChosenLevelset(const QString &dialogTitle, const QString &title, Read read)
        -> std::optional<decltype(read(QString(), ReadProgress()))>;
    void showLevelset();
    QString fittedStatus() const;

    DesktopServices &m_desktop;
    EditorDocument m_document;
    ConflictSettling m_conflicts{m_document};
    TilePalette m_palette;

    QWidget *m_canvas = nullptr;
    LevelCounterLabel *m_levelNumber = nullptr;
    QLabel *m_totalLevels = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_exportButton = nullptr;
    QPointer<RewriteBox> m_rewriteBox;
    QPointer<KeysBox> m_keysBox;
    QPointer<MagnifiedGrid> m_magnified;
    GridView *m_gridView = nullptr;
    QAction *m_restoreDraft = nullptr;
    QString m_dataFolder;
    bool m_activatedBefore = false;
};
