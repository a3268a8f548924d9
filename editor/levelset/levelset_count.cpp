/*
 * Runs LevelsetReader::summarizeFurther on a worker thread over the owned file, from a stored
 * position up to a limit, adding to the summary already known.
 */
#include "levelset/levelset_count.h"

#include <QFile>
#include <QThread>

LevelsetCount::LevelsetCount(std::unique_ptr<QFile> file, LevelsetReader::Summary known,
                             LevelsetReader::Position from, qint64 limit, QObject *parent)
    : QObject(parent)
    , m_file(std::move(file))
    , m_summary(std::move(known))
    , m_from(from)
    , m_limit(limit)
{
}

LevelsetCount::~LevelsetCount()
{
    // The set flag makes the next progress call return false. The wait keeps the thread from
    // touching members after they are gone.
    m_stopped = true;
    if (m_thread)
        m_thread->wait();
}

void LevelsetCount::start()
{
    m_thread = QThread::create([this] {
        const std::function<bool(qint64)> progress = [this](qint64 offset) {
            emit progressed(offset, m_limit);
            return !m_stopped;
        };
        // A failed seek leaves its error in the summary and ends the thread, so `finished` still
        // follows.
        if (!m_file->seek(m_from.offset)) {
            m_summary.result.error = QStringLiteral("The file cannot be read: %1").arg(m_file->errorString());
            return;
        }
        LevelsetReader::summarizeFurther(m_summary, *m_file, m_from, m_limit, progress);
    });
    m_thread->setParent(this);
    // The thread has ended when this runs on the count's own thread, so the summary is complete.
    connect(m_thread, &QThread::finished, this, &LevelsetCount::finished);
    m_thread->start();
}
