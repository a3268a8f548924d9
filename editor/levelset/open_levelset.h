#pragma once

#include "levelset/levelset_reader.h"
#include "levelset/levelset_writer.h"
#include "model/tile_grid.h"

#include <QObject>

#include <memory>
#include <optional>

class LevelsetCount;

// The levelset that Export Level appends to, and what the window says of
// it: the level counter, one more than the levels of the file's last
// levelset, and the status line's text. It is started with a header, or
// continued (counted on a thread of its own while the window stays
// usable), read again once rewritten, and caught up with levels appended to
// it elsewhere. It never sees the grid: it is handed the tiles to append.
//
// A levelset file holds one or more levelsets, each a header and the levels
// behind it; Export Level appends to the last.
class OpenLevelset : public QObject {
    Q_OBJECT

public:
    explicit OpenLevelset(QObject *parent = nullptr);
    ~OpenLevelset() override;

    const LevelsetWriter &writer() const { return *m_writer; }
    bool isOpen() const { return m_writer->isOpen(); }
    QString path() const { return m_writer->path(); }
    // One more than the levels of the levelset that Export appends to.
    quint64 levelCounter() const { return m_levelCounter; }

    // Start-up and File > New: opens `path` for appending and writes the
    // header of `kind` with the count as typed. The counter is 1 afterwards,
    // whatever happened.
    bool start(HeaderKind kind, const QString &countText, const QString &path);
    // File > Continue Levelset: opens an existing levelset that Tessary
    // wrote, to append to its last levelset without a header. The file is
    // opened once, counted through that opening and appended to; nothing is
    // ever created. The count runs on its own thread and `continueEnded`
    // tells its end; until then the levelset open before stays open, and so
    // it does when the file is refused (naming the line at fault). False,
    // with the reason, when the file cannot even be opened.
    bool continueFrom(const QString &path);
    bool isCounting() const { return m_count != nullptr; }
    // A rewritten levelset was saved at `path`: when that is the open
    // levelset, it is read again, and the counter and the status follow it.
    void rewritten(const QString &path);
    // Why a level cannot be appended now, or nothing.
    std::optional<QString> cannotAppend() const;
    // Export Level's writing half: appends the level's record, tells
    // `levelExported` once it is written, then counts it.
    bool append(const TileGrid::Tiles &tiles);
    // Reads what another program appended since the file was counted, so
    // that the counter and the status tell what Export will do. Cheap when
    // nothing changed.
    void refresh();
    void close();

    // What Export Level will do, in one line; `levelInGrid` names a level
    // opened into the grid, which Export appends anew. The whole path is the tip.
    QString statusText(const QString &levelInGrid = {}) const;
    QString statusTip() const;
    QString errorString() const { return m_error; }

signals:
    void levelCounterChanged(quint64 counter);
    // The status says something else.
    void statusChanged();
    // A level's record was written, before the counter goes up.
    void levelExported();
    // The count of a continued levelset ended: it is the open levelset now
    // (another one than before, unless it was read again after a rewrite),
    // or it was refused and errorString() tells why.
    void continueEnded(bool continued, bool readAgain);
    // A count ended, whatever it was for.
    void countingEnded();

private:
    // What a count that runs is for.
    enum class CountPurpose { Continue, Numbering };

    void startCount(CountPurpose purpose, const LevelsetWriter &writer);
    void countFinished();
    void continueCounted(const LevelsetReader::Summary &summary);
    void numberingCounted(const LevelsetReader::Summary &summary);
    bool catchUp();
    void stopCount();
    void setLevelCounter(quint64 counter);
    bool fail(const QString &error);

    std::unique_ptr<LevelsetWriter> m_writer;
    quint64 m_levelCounter = 1;

    // What the open levelset file holds: its levelsets, the last of them the
    // one Export appends to. When `m_fileRead` the list covers the whole
    // file, read up to `m_readTo`; otherwise only the levelset this program
    // started is known.
    LevelsetReader::Summary m_file;
    bool m_fileRead = false;
    LevelsetReader::Position m_readTo;
    bool m_resumable = false;
    QString m_fileProblem; // why Export writes nothing now, though a levelset is open

    std::unique_ptr<LevelsetCount> m_count;
    CountPurpose m_countPurpose = CountPurpose::Numbering;
    std::unique_ptr<LevelsetWriter> m_pending; // a continued levelset while it is counted
    bool m_pendingIsReread = false;            // it is the open levelset, read again
    qint64 m_countedTo = 0;                    // how far the count has read

    QString m_noLevelsetReason; // why no levelset is open; empty when none was chosen
    QString m_error;
};
