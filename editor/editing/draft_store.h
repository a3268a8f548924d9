#pragma once

#include "model/tile_grid.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLockFile;

// The level being painted, kept on disk while it is not exported, so that
// nothing painted is lost when the program ends before Export Level. Each
// editor keeps a draft of its own in a folder that all share: a small text
// file (the level's record, with a note of its levelset and its time),
// written whole or not at all. A lock beside each draft tells the drafts of
// running editors from those left over, which the next start offers.
class DraftStore {
public:
    struct Draft {
        QString file;
        TileGrid::Tiles tiles{};
        QDateTime saved;
        QString levelset; // the levelset open when it was painted; empty when none was
    };

    explicit DraftStore(const QString &folder);
    ~DraftStore();
    DraftStore(const DraftStore &) = delete;
    DraftStore &operator=(const DraftStore &) = delete;

    // The newest draft that no running editor keeps, taken so that no other
    // offers it too; nothing when there is none. It stays on disk until
    // discarded. A draft that cannot be read is set aside as NAME.unreadable
    // (NAME.2.unreadable... when that is taken), which unreadable() names;
    // one that cannot be set aside stays, and notSetAside() names it.
    std::optional<Draft> takeLeftOver();
    QStringList unreadable() const { return m_unreadable; }
    QStringList notSetAside() const { return m_notSetAside; }
    QString folder() const { return m_folder; }
    // Makes `tiles` this editor's draft; false, with the reason in errorString(), when it cannot be written.
    bool keep(const TileGrid::Tiles &tiles, const QString &levelset);
    // This editor's draft is gone: what it held was exported or opened.
    void clear();
    // A draft taken from those left over goes for good.
    void discard(const Draft &draft);
    // This editor's draft, when it keeps one, is left for later as if by an
    // editor that has ended, and the next one kept is a new draft.
    bool setAside();

    QString errorString() const { return m_error; }

private:
    void setAsideUnreadable(const QString &draftFile);

    const QString m_folder;
    QString m_name; // this editor's draft: NAME.draft, locked by NAME.lock
    std::unique_ptr<QLockFile> m_ownLock;
    std::unique_ptr<QLockFile> m_takenLock;
    bool m_kept = false;
    QStringList m_unreadable;
    QStringList m_notSetAside;
    QString m_error;
};
