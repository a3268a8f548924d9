#pragma once

#include "editing/level_drafts.h"
#include "editing/tool.h"
#include "levelset/open_levelset.h"
#include "model/tile_grid.h"

#include <QObject>
#include <QPoint>
#include <QUndoStack>

#include <memory>
#include <optional>


// What the level editor works on, without any window: the level in the
// grid, its history, the selected kind and tool, the keyboard's cursor and
// the drafts, beside the levelset that Export Level appends to (its own
// object, which the counter and the status line speak of). The window draws
// it, forwards the user's commands to it and follows its signals.
class EditorDocument : public QObject {
    Q_OBJECT

public:
    explicit EditorDocument(QObject *parent = nullptr);
    ~EditorDocument() override;

    const TileGrid &grid() const { return m_grid; }
    const LevelsetWriter &levelset() const { return m_open.writer(); }
    const OpenLevelset &openLevelset() const { return m_open; }
    QUndoStack &history() { return m_history; }
    const QUndoStack &history() const { return m_history; }

    TileKind selectedKind() const { return m_selectedKind; }
    void selectKind(TileKind kind);

    // One more than the levels of the levelset that Export appends to: 1
    // after a start-up or File > New, one more after each export.
    quint64 levelCounter() const { return m_open.levelCounter(); }
    // The number-of-levels answer of the start-up, as typed. Nothing reads it.
    QString startUpCount() const { return m_startUpCount; }

    // Start-up and File > New: opens `path` for appending, writes the header
    // of `kind` with the count as typed, and builds the grid, each step only
    // when the one before succeeded. The counter is 1 and the history empty
    // afterwards, whatever happened; errorString() tells what failed.
    bool startLevelset(HeaderKind kind, const QString &countText, const QString &path);
    // File > Continue Levelset: opens an existing levelset that Tessary
    // wrote, to append to its last levelset without a header. The file is
    // opened once, counted through that opening and appended to; nothing is
    // ever created. The count runs on its own thread and `continueEnded`
    // tells its end; until then the levelset open before stays open, and so
    // it does when the file is refused (naming the line at fault). False,
    // with the reason, when the file cannot even be opened.
    bool continueLevelset(const QString &path);
    // Whether a levelset is being counted.
    bool isCounting() const { return m_open.isCounting(); }
    // A rewritten levelset was saved at `path`: when that is the open
    // levelset, it is read again, and the counter and the status line follow
    // it; the grid and its history stay.
    void levelsetRewritten(const QString &path);
    // Export Level: appends the level's record. `levelExported` tells it
    // once it is written, before the counter goes up.
    bool exportLevel();
    void closeLevelset();
    // Reads what another program appended to the open levelset since it was
    // counted, so that the counter and the status line tell what Export
    // will do. Cheap when nothing changed.
    void refreshFromFile();

    Tool tool() const { return m_tool; }
    void selectTool(Tool tool);
    // The tool as the status line names it, with its key: "Brush (B)", or
    // "Stamp 3 x 2 (S)" with the stamp's columns and rows.
    QString toolText() const;
    // The stamp the Stamp tool paints, taken in this session; nothing is written.
    const std::optional<LevelStamp> &stamp() const { return m_stamp; }
    // Takes the cells of `cells` (x the column, y the row) of a level as the
    // stamp, and chooses the Stamp tool.
    void takeStamp(const TileGrid::Tiles &tiles, const QRect &cells);

    // Each command on the whole level, these two included, first settles a
    // stroke under way.
    void undo();
    void redo();

    // Clear Level, as one step that can be undone.
    void clearLevel();
    // A stroke of the pointer, in twips on the window, with the tool chosen:
    // the selected kind, or Blank when erasing; `everywhere` is Fill's Shift.
    // Each stroke is one step that can be undone, and a stroke that changes
    // nothing is none. A rectangle shows the cells it will paint until the
    // pointer is released, and a stroke that is cancelled paints nothing.
    void beginStroke(int left, int top, bool erase, bool everywhere = false);
    void continueStroke(int left, int top);
    void endStroke();
    void cancelStroke();
    bool isPainting() const { return m_stroke != nullptr; }
    // The kind a cell shows: what it holds, or what a rectangle being drawn will give it.
    std::optional<TileKind> shownKindAt(int row, int column) const;
    // The cells a stamp being taken covers so far (x the column, y the row).
    std::optional<QRect> markedCells() const;

    // The cell the keyboard works on: the arrow keys move it, and Space
    // uses the tool there (a rectangle's first corner, then its second).
    QPoint cursor() const { return m_cursor; } // x the column, y the row
    void moveCursor(int rows, int columns);
    void useToolAtCursor(bool erase, bool everywhere = false);

    // The whole level at once, each one step that can be undone; with the
    // Stamp tool chosen and a stamp taken, the mirrors and the half turn
    // act on the stamp instead.
    void mirrorLeftRight();
    void mirrorTopBottom();
    void rotateHalfATurn();
    void shift(int rows, int columns);

    // The level's record as Export Level writes it, for the clipboard; nothing while the grid is unbuilt.
    QByteArray levelRecord() const;
    // A record from the clipboard into the grid, as one step; refused,
    // naming the line at fault, when it is no level.
    bool pasteLevel(const QByteArray &text);
    // Edit > Level as Text: the level typed as 7 lines of 12 letters into
    // the grid, as one step; refused, naming the line and column at fault,
    // with the grid as it was.
    bool applyLevelText(const QString &text);
    // Why no level can be put into the grid now, or nothing.
    std::optional<QString> levelCannotBeOpened() const;
    // Puts level `number` of the levelset at `path` into the grid, as one
    // step that can be undone. The file is only read.
    bool openLevel(const QString &path, int number, const TileGrid::Tiles &tiles);

    // Keeps the level being painted as a draft in `folder` whenever it
    // differs from what was last exported or opened.
    void useDrafts(const QString &folder);
    // Offers the newest draft that an editor which has ended left: the
    // status line names it, and restoreDraft() puts it into the grid.
    bool offerLeftOverDraft();
    bool hasOfferedDraft() const { return m_drafts.offered().has_value(); }
    // The offered draft into the grid, as one step that can be undone.
    bool restoreDraft();

    // Why the last command failed.
    QString errorString() const { return m_error; }

    // What Export Level will do, in one line (with a line above it for a
    // draft on offer), and the full path behind it.
    QString statusText() const;
    QString statusTip() const;
    // Tells a reader which level Export appends next, and what the header
    // declares; the start-up, Continue and Export tell it themselves.
    void tellLevelset();

    // Where the level last put into the grid by openLevel() came from,
    // since the levelset was chosen; the grid may have changed since.
    struct OpenedLevel {
        QString path;
        int number = 0;
        TileGrid::Tiles tiles{};
    };
    const std::optional<OpenedLevel> &openedLevel() const { return m_openedLevel; }
    // The keyboard's cursor to `cell` (x the column, y the row).
    void placeCursor(QPoint cell);
    // One cell of the grid given `kind`, as the step `text`, told as `sentence`.
    bool paintCell(QPoint cell, TileKind kind, const QString &text, const QString &sentence);

signals:
    void gridChanged();
    void selectedKindChanged(TileKind kind);
    // The tool chosen, or the stamp it paints, changed.
    void toolChanged(Tool tool);
    void cursorChanged(QPoint cursor);
    void levelCounterChanged(quint64 counter);
    // The levelset, what it holds or the level in the grid changed: the
    // status line says something else.
    void statusChanged();
    // A level's record was written, before the counter goes up.
    void levelExported();
    // The count of a continued levelset ended: it is the open levelset now,
    // or it was refused and errorString() tells why.
    void continueEnded(bool continued);
    // A count ended, whatever it was for.
    void countingEnded();
    // What a screen reader is told of a choice or a change, once it is made.
    void told(const QString &sentence);

private:

    QString levelsetStatusText() const;
    void applyShape(const TileGrid::Tiles &tiles, const QString &text);
    bool turnStamp(LevelStamp (LevelStamp::*turned)() const, const QString &step);
    void beginToolStroke(const StrokeStart &start);
    void finishStroke();
    // Records the change since `before` as the step `text`, and tells it
    // (in `sentence`, when given, else as what it did to the cells).
    void recordEdit(const TileGrid::Contents &before, const QString &text, const QString &sentence = {});
    void gridEdited();
    void keepDraft();
    void settleStroke();
    void startAfresh();
    void levelsetContinued(bool continued, bool readAgain);
    void levelWritten();
    bool fail(const QString &error);

    TileGrid m_grid;
    TileKind m_selectedKind = TileKind::Bomb;
    Tool m_tool = Tool::Brush;
    QPoint m_cursor;
    QUndoStack m_history;
    std::unique_ptr<ToolStroke> m_stroke; // the stroke under way, with its own state and preview
    std::optional<LevelStamp> m_stamp;
    OpenLevelset m_open;
    QString m_startUpCount;

    std::optional<OpenedLevel> m_openedLevel;
    LevelDrafts m_drafts;
    QString m_error;
};
