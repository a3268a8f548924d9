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

    // The files of each part made are recorded at `partsRecord`: a later
    // build in parts of the same name removes those of its parts beyond the
    // ones it built, and only those.
    explicit PartsBuild(BuildRun &run, const QString &partsRecord = {}, QObject *parent = nullptr);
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
    // Once it has ended: the parts of an earlier build in parts of the name
    // that it removed, and those it left because it did not make them (or
    // they changed since), by name.
    QStringList earlierPartsRemoved() const { return m_earlierRemoved; }
    QStringList earlierPartsLeft() const { return m_earlierLeft; }
    // The same as sentences, for the end of a build in parts: none, or one
    // for what was removed and one for what was left.
    QStringList earlierPartsTold() const;
    // Where the parts made are recorded, in the program's data folder.
    static QString recordIn(const QString &dataFolder);
    // The input cut into parts of at most `limit` program bytes each (at line
    // ends where one is near), each written to a file of its own in
    // `folder`, in order: their paths; or why not, when the input cannot be
    // read, would need more than mostParts parts, or is one of the files
    // that a part's build writes.
    struct WrittenParts {
        QStringList paths;
        QString error;
    };
    static WrittenParts writeParts(const BuildRun::Request &request, const QString &folder, qint64 limit);
    // The files a part named `name` has in `folder`.
    static QStringList filesOf(const QString &folder, const QString &name);
    QString errorString() const { return m_error; }

signals:
    // Part `number` (from 1) of the count began its build.
    void partStarted(int number, const QString &name);
    void partEnded(const PartsBuild::Part &part);
    // Every part was made, or the first that failed, or the one after which
    // it stopped, is the last told.
    void ended(bool allMade);

private:
    bool makePartFiles(const BuildRun::Request &request);
    bool startPart(int index);
    void partBuilt(const BuildRun::Report &report);
    void recordPart(const QString &name);
    void clearEarlierParts();

    BuildRun &m_run;
    const QString m_partsRecord;
    BuildRun::Request m_request;
    std::unique_ptr<QTemporaryDir> m_folder;
    QStringList m_partPaths;
    int m_current = 0;
    bool m_running = false;
    bool m_stopping = false;
    bool m_stopped = false;
    QMetaObject::Connection m_listening;
    QStringList m_earlierRemoved;
    QStringList m_earlierLeft;
    QString m_error;
};
