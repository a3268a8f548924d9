/*
 * Runs one AsmListingWriter conversion on a QThread that start creates, passing progress out and
 * cancellation in through the writer's progress callback. The result is kept in m_result and
 * emitted when the thread finishes.
 */
#include "listing/listing_job.h"

#include <QThread>

ListingJob::ListingJob(QObject *parent)
    : QObject(parent)
{
}

ListingJob::~ListingJob()
{
    // Cancelling first makes the wait end at the conversion's next read instead of after the whole
    // file.
    cancel();
    if (m_thread)
        m_thread->wait();
}

void ListingJob::start(const Request &request)
{
    m_thread = QThread::create([this, request] {
        AsmListingWriter writer;
        writer.setLfLineEnds(request.lfLineEnds);
        writer.setLargestProgram(request.largestProgram);
        writer.setProgress([this](qint64 done, qint64 total) {
            if (m_gate)
                m_gate(done, total);
            emit progressed(done, total);
            return !m_cancelled;
        });
        m_result = writer.writeListing(request.inputPath, request.listingPath, request.lineSplit);
    });
    m_thread->setParent(this);
    // The thread has ended when this runs on the job's own thread, so its result is complete.
    connect(m_thread, &QThread::finished, this, [this] { emit finished(m_result); });
    m_thread->start();
}
