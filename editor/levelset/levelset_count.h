#pragma once

#include "levelset/levelset_reader.h"

#include <QObject>

#include <atomic>
#include <memory>

class QFile;
class QThread;

// Counts the levels of a levelset on a thread of its own, so that a window
// stays usable while a large file is read: from a place in the file up to
// a size, on from what is known of the part before. It tells its progress
// and its end on the thread that made it, and stops when it is destroyed.
class LevelsetCount : public QObject {
    Q_OBJECT

public:
    LevelsetCount(std::unique_ptr<QFile> file, LevelsetReader::Summary known, LevelsetReader::Position from,
                  qint64 limit, QObject *parent = nullptr);
    ~LevelsetCount() override;

    void start();
    // The file up to the limit, once `finished` was told.
    const LevelsetReader::Summary &summary() const { return m_summary; }
    qint64 limit() const { return m_limit; }

signals:
    void progressed(qint64 offset, qint64 limit);
    void finished();

private:
    std::unique_ptr<QFile> m_file;
    LevelsetReader::Summary m_summary;
    const LevelsetReader::Position m_from;
    const qint64 m_limit;
    QThread *m_thread = nullptr;
    std::atomic_bool m_stopped = false;
};
