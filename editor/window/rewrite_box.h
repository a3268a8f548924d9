#pragma once

#include "levelset/levelset_rewrite.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class DesktopServices;
class PictureListModel;
class QLabel;
class QListView;
class QVBoxLayout;

// File > Rewrite Levelset...: the levels of a levelset file as pictures,
// numbered across the file, with commands on the level chosen. Nothing is
// written until Save, which makes a new file beside the levelset, or
// replaces the levelset itself when that is chosen and confirmed, keeping
// the old one as a backup. It stays open beside the window, so that the
// grid can be changed and put in a level's place.
class RewriteBox : public QDialog {
    Q_OBJECT

public:
    // The grid's tiles, for Replace with the Grid; nothing while it has none.
    using GridTiles = std::function<std::optional<TileGrid::Tiles>()>;

    // The backups that Save makes are recorded at `backupRecord`; without
    // one, no older backup is removed.
    RewriteBox(std::unique_ptr<LevelsetRewrite> rewrite, DesktopServices &desktop, GridTiles grid,
               const QString &backupRecord = {}, QWidget *parent = nullptr);
    ~RewriteBox() override;

    // The note lines that Replace with the Grid drops with the level
    // `number` of the levelset at `path` now taking `tiles`: those of the
    // merge conflicts settled in the grid.
    using SettledNotes = std::function<QList<QByteArray>(const QString &path, qint64 number, const TileGrid::Tiles &tiles)>;
    void dropSettledNotes(SettledNotes settled) { m_settled = std::move(settled); }

    // The level chosen, from 1; 0 while none is.
    qint64 chosen() const;
    void choose(qint64 number);

    // Whether the box may close: true when it holds no command unsaved, or
    // the user agreed to lose them; asked at most once.
    bool mayClose();
    // Shows the box where it was last closed, else beside the window it
    // belongs to, where it hides none of the grid.
    void showBesideParent();
    // Levels were appended to the levelset at `path`: when it is the one in
    // the box, they are taken in behind the others, the commands kept.
    void levelsetAppended(const QString &path);

signals:
    // The rewritten levelset was written to `path` (the levelset's own when it was replaced).
    void saved(const QString &path);

protected:
    void reject() override;
    void done(int result) override;

private:
    // A command on the level chosen, which it may move; why it was refused, or nothing when done.
    using Command = std::function<std::optional<QString>(LevelsetRewrite &, qint64 &chosen)>;
    void addCommand(const QString &text, const char *name, const QKeySequence &key, const Command &command,
                    bool needsLevel);
    void run(const Command &command, bool needsLevel, const QString &text, bool deletes);
    // Save replaces the levelset itself, keeping a backup; Save As writes a
    // copy to a file chosen (the levelset's own name meaning Save).
    void save();
    void saveAs();
    void replaceLevelset();
    void refused();
    void readAgain();
    void showState(const QString &message = {});

    std::unique_ptr<LevelsetRewrite> m_rewrite;
    DesktopServices &m_desktop;
    GridTiles m_grid;
    SettledNotes m_settled;
    QString m_backupRecord;
    PictureListModel *m_model = nullptr;
    QListView *m_list = nullptr;
    QLabel *m_state = nullptr;
    QVBoxLayout *m_commands = nullptr;
    bool m_closeAgreed = false;
};
