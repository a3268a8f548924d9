#pragma once

#include "listing/asm_listing.h"
#include "assembly/build_outcome.h"

#include <QObject>

#include <functional>

class CommandRunner;
class ListingJob;

// One build, from the entries to the calculator files, without any window:
// the two checks of the entries and the checks of the name and the input,
// the conversion into the listing beside the caller's thread (with its
// progress, and a cancel honoured until the listing is replaced), the start
// of the assembler script in the output folder, and, where the script is
// awaited, the reading of its outcome. The window and the command line
// drive it and show what it reports.
class BuildRun : public QObject {
    Q_OBJECT

public:
    struct Request {
        QString inputPath;
        QString typedName;     // the output name as typed; its first 8 characters are used
        QString outputFolder;  // where the listing, the log and the calculator files go
        QString scriptFolder;  // where the assembler script lies
        bool lineSplit = true;
        bool lfLineEnds = false;
    };

    // How a build that was started ended.
    struct Report {
        enum class Kind {
            Cancelled,         // the user cancelled the conversion; the older listing is as it was
            ConversionFailed,  // no listing was written
            ScriptProblem,     // the listing was written, but the script could not be started
            ScriptStarted,     // the script runs on, not awaited
            ScriptEnded,       // the script ended; `outcome` tells what it made
        };
        Kind kind = Kind::Cancelled;
        QString message;       // for a failure, one sentence for a message box
        BuildOutcome outcome;  // for ScriptEnded
        QString outputFolder;
        // The input ends its lines with LF alone and LF Line Ends was off.
        bool lfWithoutCr = false;
        // Some of its lines end in LF alone, others in CR, and LF Line Ends was off.
        LfOnlyLines lfOnlyLines{};
        // For a text too large: without Line Split, a calculator file would hold it.
        bool fitsWithoutLineSplit = false;
        // And the program it would then define.
        qint64 bytesWithoutLineSplit = 0;
        // The text is too large for a calculator file.
        bool tooLarge = false;

        // Whether it was made: its files written, or the script started where it is not awaited.
        bool made() const;
        // Why it was not made, in one sentence or a few; empty when it was.
        QString failure() const;
        // For a text too large: whether a build without Line Split makes a
        // program that a calculator's free memory holds too (else only a
        // split keeps it on a calculator).
        bool fitsFreeMemoryWithoutLineSplit() const;
    };

    explicit BuildRun(CommandRunner &runner, QObject *parent = nullptr);
    ~BuildRun() override;

    // Checks the entries, makes the output folder when it is missing, and
    // starts the conversion. False, with the reason in errorString(), when a
    // check fails or a build is still running: then nothing was written or
    // started and `ended` is not emitted.
    bool start(const Request &request);
    // Cancels the conversion, if it still runs, or stops the assembler
    // script that is awaited: it ends as stopped.
    void cancel();

    bool isConverting() const { return m_job != nullptr; }
    bool isAssembling() const { return m_assembling; }
    bool isRunning() const { return isConverting() || isAssembling(); }
    QString errorString() const { return m_error; }

    // Called on the conversion's thread before each progress report; tests
    // hold the conversion there to cancel it at a moment of their choosing.
    void setProgressGate(std::function<void(qint64 done, qint64 total)> gate) { m_gate = std::move(gate); }

signals:
    void progressed(qint64 done, qint64 total);
    // The listing was written, failed or was cancelled.
    void conversionEnded();
    // Once for every build that start() accepted.
    void ended(const BuildRun::Report &report);
    // A line the awaited script wrote, as it wrote it ("Waiting for another build of NAME to end").
    void scriptSaid(const QString &line);

private:
    void conversionFinished(const ListingResult &result, const QString &name);
    void startScript(const QString &name);
    Report written(Report::Kind kind, const QString &message = {}, const BuildOutcome &outcome = {}) const;

    CommandRunner &m_runner;
    Request m_request;
    ListingJob *m_job = nullptr;
    bool m_assembling = false;
    bool m_lfWithoutCr = false;
    LfOnlyLines m_lfOnlyLines;
    QString m_listingIdentity;
    std::function<void(qint64, qint64)> m_gate;
    QString m_error;
};
