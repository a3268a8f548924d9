#pragma once

#include "levelset_writer.h"
#include "tile_grid.h"

#include <QObject>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>

class PaintStroke;

// What the level editor works on, without any window: the level in the
// grid, the selected kind, the history of edits, the levelset that Export
// Level appends to, the level counter, and what the status line says of
// them. The window draws it, forwards the user's commands to it and follows
// its signals.
class EditorDocument : public QObject {
    Q_OBJECT

public:
    explicit EditorDocument(QObject *parent = nullptr);
    ~EditorDocument() override;

    const TileGrid &grid() const { return m_grid; }
    const LevelsetWriter &levelset() const { return m_writer; }
    QUndoStack &history() { return m_history; }
    const QUndoStack &history() const { return m_history; }

    TileKind selectedKind() const { return m_selectedKind; }
    void selectKind(TileKind kind);

    // One more than the exports since the levelset was chosen; for a
    // levelset that is continued, one more than the levels it holds.
    quint64 levelCounter() const { return m_levelCounter; }
    // The number-of-levels answer of the start-up, as typed. Nothing reads it.
    QString startUpCount() const { return m_startUpCount; }

    // Start-up and File > New: opens `path` for appending, writes the header
    // of `kind` with the count as typed, and builds the grid, each step only
    // when the one before succeeded. The counter is 1 and the history empty
    // afterwards, whatever happened; errorString() tells what failed.
    bool startLevelset(HeaderKind kind, const QString &countText, const QString &path);
    // File > Continue Levelset: opens a levelset that Tessary wrote for
    // appending, without a header. A file that is not one is refused, naming
    // the line at fault, and the levelset open before stays open.
    bool continueLevelset(const QString &path);
    // Export Level: appends the level's record. `confirm` runs once it is
    // written, before the counter goes up.
    bool exportLevel(const std::function<void()> &confirm = {});
    void closeLevelset();

    // Clear Level, as one step that can be undone.
    void clearLevel();
    // A stroke of the pointer, in twips on the window: the selected kind, or
    // Blank when erasing. The whole stroke is one step that can be undone.
    void beginStroke(int left, int top, bool erase);
    void continueStroke(int left, int top);
    void endStroke();
    bool isPainting() const { return m_stroke != nullptr; }
    // Puts level `number` of the levelset at `path` into the grid, as one
    // step that can be undone. The file is only read.
    bool openLevel(const QString &path, int number, const TileGrid::Tiles &tiles);

    // Why the last command failed.
    QString errorString() const { return m_error; }

    // What Export Level will do, in one line, and the full path behind it.
    QString statusText() const;
    QString statusTip() const;

signals:
    void gridChanged();
    void selectedKindChanged(TileKind kind);
    void levelCounterChanged(quint64 counter);
    // The levelset, what it holds or the level in the grid changed: the
    // status line says something else.
    void statusChanged();

private:
    // Where the level in the grid came from.
    struct OpenedLevel {
        QString path;
        int number = 0;
        TileGrid::Tiles tiles{};
    };

    void recordEdit(const TileGrid::Contents &before, const QString &text);
    void setLevelCounter(quint64 counter);
    void startAfresh();
    bool fail(const QString &error);

    TileGrid m_grid;
    TileKind m_selectedKind = TileKind::Bomb;
    QUndoStack m_history;
    std::unique_ptr<PaintStroke> m_stroke;
    LevelsetWriter m_writer;
    quint64 m_levelCounter = 1;
    QString m_startUpCount;

    // What the open levelset holds, when it could be read: levels and the
    // count its last header declares.
    std::optional<qint64> m_levelsInFile;
    QString m_declaredCount;
    QString m_noLevelsetReason = QStringLiteral("none was chosen");
    std::optional<OpenedLevel> m_openedLevel;
    QString m_error;
};
