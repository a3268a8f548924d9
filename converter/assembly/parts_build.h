#pragma once

#include "assembly/build_run.h"

#include <QList>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

// A text too large for a calculator's free memory, built as several
// programs NAME1, NAME2, ...: the input is cut into parts that each fit the
// smaller calculator's usual free memory (at line ends where one is near),
// each part is written to a temporary folder and built as a program of its
// own, one after another, through the caller's build. The first part that
// fails ends it; the rest are not built.
class PartsBuild : public QObject {
    Q_OBJECT

public:
    struct Part {
        QString name;
        BuildRun::Report report;
        // Whether it was made: its files written, or the script started where it is not awaited.
        bool made() const;
    };

    // A text that needs more parts than this is refused.
    static constexpr int mostParts = 99;

    explicit PartsBuild(BuildRun &run, QObject *parent = nullptr);
    ~PartsBuild() override;

    // Reads and cuts the input and starts the first part's build. False,
    // with the reason in errorString(), when the entries are refused, the
    // input cannot be read or cut, or the first build cannot start.
    bool start(const BuildRun::Request &request);
    bool isRunning() const { return m_running; }
    // Builds no part after the one that runs, which ends as it would; the
    // build in parts then ends, stopped.
    void stopAfterThisPart() { m_stopping = m_running; }
    // Whether the last build in parts ended because it was asked to stop.
    bool stopped() const { return m_stopped; }
    // How many parts the input was cut into.
    int count() const { return static_cast<int>(m_partPaths.size()); }
    QString errorString() const { return m_error; }

signals:
    // Part `number` (from 1) of the count began its build.
    void partStarted(int number, const QString &name);
    void partEnded(const PartsBuild::Part &part);
    // Every part was made, or the first that failed, or the one after which
    // it stopped, is the last told.
    void ended(bool allMade);

private:
    bool writeParts(const BuildRun::Request &request);
    bool startPart(int index);
    void partBuilt(const BuildRun::Report &report);

    BuildRun &m_run;
    BuildRun::Request m_request;
    std::unique_ptr<QTemporaryDir> m_folder;
    QStringList m_partPaths;
    int m_current = 0;
    bool m_running = false;
    bool m_stopping = false;
    bool m_stopped = false;
    QMetaObject::Connection m_listening;
    QString m_error;
};
