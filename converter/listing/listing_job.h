#pragma once

#include "listing/asm_listing.h"

#include <QObject>

#include <atomic>
#include <functional>

class QThread;

// One conversion into a listing, run on a thread of its own so that the
// window stays responsive. It tells its progress and its result on the
// thread that made it, and can be cancelled at any time.
class ListingJob : public QObject {
    Q_OBJECT

public:
    struct Request {
        QString inputPath;
        QString listingPath;
        bool lineSplit = true;
        bool lfLineEnds = false;
        qint64 largestProgram = 0; // none when 0
    };

    explicit ListingJob(QObject *parent = nullptr);
    // Cancels a conversion that still runs and waits for its thread.
    ~ListingJob() override;

    void start(const Request &request);
    // Called on the conversion's thread before each progress report.
    void setProgressGate(std::function<void(qint64 done, qint64 total)> gate) { m_gate = std::move(gate); }
    // The conversion stops at its next read; `finished` tells it as cancelled.
    void cancel() { m_cancelled = true; }

signals:
    // How many of the input's bytes are converted so far.
    void progressed(qint64 done, qint64 total);
    void finished(const ListingResult &result);

private:
    QThread *m_thread = nullptr;
    ListingResult m_result;
    std::atomic_bool m_cancelled = false;
    std::function<void(qint64, qint64)> m_gate;
};
