#pragma once

#include "levelset/levelset_conflicts.h"
#include "model/tile_grid.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class EditorDocument;

// The merge conflicts noted in the open levelset, gone through in the grid:
// Next and Previous Conflict put the level into the grid and the cursor on
// the cell, and say ours, theirs and what was there before; Take Theirs,
// Keep Ours and Take Before paint the cell, each a step that Undo takes
// back. The levelset is only read: Replace with the Grid in the Rewrite
// box writes the level back without the notes of its conflicts settled,
// and Set the Count the headers without those of theirs.
class ConflictSettling : public QObject {
    Q_OBJECT

public:
    enum class Choice { Theirs, Ours, Before };

    explicit ConflictSettling(EditorDocument &document, QObject *parent = nullptr);

    // Reads the conflicts noted in the levelset at `path`; none when it
    // holds none or cannot be read. Tells how many there are, if any.
    void load(const QString &path);
    std::size_t count() const { return m_entries.size(); }
    // Whether the conflicts are those of the levelset at `path`.
    bool isOf(const QString &path) const;
    // The sentence that says how many there are, or nothing when there are none.
    QString found() const;

    // Each false with errorString() when it cannot be done.
    bool next();
    bool previous();
    bool settle(Choice choice);

    // The note lines of level `number` of `path` whose conflicts were
    // settled, and whose cells in `tiles` hold the kind chosen.
    QList<QByteArray> settledNotes(const QString &path, qint64 number, const TileGrid::Tiles &tiles) const;

    QString errorString() const { return m_error; }

signals:
    void told(const QString &sentence);

private:
    struct Entry {
        LevelsetConflicts::Conflict conflict;
        TileGrid::Tiles tiles{}; // of its level, as the levelset holds it
        std::optional<TileKind> chosen;
        bool settled = false;
    };

    bool go(int step);
    bool levelInGrid(const Entry &entry) const;
    QString where(const Entry &entry) const;
    int leftInLevel(qint64 level) const;
    bool fail(const QString &error);

    EditorDocument &m_document;
    QString m_path;
    std::vector<Entry> m_entries;
    int m_current = -1;
    QString m_error;
};
