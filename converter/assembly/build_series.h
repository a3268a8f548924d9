#pragma once

#include "assembly/build_run.h"
#include "assembly/split_text.h"

#include <QList>
#include <QMap>
#include <QObject>

#include <memory>

// Builds one after another through one BuildRun, without any window: the
// programs of a split text, several inputs, or several split texts. The
// requests come in groups, one for each input: a group's first program that
// fails ends the group (the programs after it are not built), and the next
// group is built all the same. A split text's programs are recorded as made,
// and once its group has ended the parts of an earlier split of its name
// beyond those it built are cleared. No event loop runs inside; it tells
// each program as it starts and ends, and the end of them all.
class BuildSeries : public QObject {
    Q_OBJECT

public:
    // The programs of one input: one, or the parts of a split text, whose
    // folder of parts lives as long as the group.
    struct Group {
        QString input;                    // as given
        QString name;                     // typed, or made of the input's name
        QList<BuildRun::Request> requests;
        std::shared_ptr<QTemporaryDir> parts; // for a split text
        QString refused;                  // why the input is not built at all; then no requests
    };
    // A program that ended: how its build ended, or why it never started.
    struct Program {
        int group = 0;   // its group's place in the list, from 0
        QString name;
        BuildRun::Report report;
        bool made() const;
    };

    // Split texts record their programs at `splitRecord` (see SplitText::recordIn).
    explicit BuildSeries(BuildRun &run, const QString &splitRecord = {}, QObject *parent = nullptr);
    ~BuildSeries() override;

    // Starts the first program once the event loop runs; a series whose
    // every group was refused ends then without a build. False, with the
    // reason in errorString(), when no group is given or a build still runs.
    bool start(QList<Group> groups);
    bool isRunning() const { return m_running; }
    // Builds no program after the one that runs; the series then ends, stopped.
    void stopAfterThisProgram() { m_stopping = m_running; }
    bool stopped() const { return m_stopped; }

    // How many programs the series holds, and those that ended so far, in order.
    int count() const { return m_count; }
    const QList<Program> &programs() const { return m_programs; }
    const QList<Group> &groups() const { return m_groups; }
    // What a split group's end did to the parts of an earlier split.
    SplitText::Earlier earlier(int group) const { return m_earlier.value(group); }
    QString errorString() const { return m_error; }

signals:
    // Program `number` of `count` (from 1), named `name`, began its build.
    void programStarted(int number, int count, const QString &name);
    void programEnded(const BuildSeries::Program &program);
    void ended();

private:
    void startNext();
    void programBuilt(const BuildRun::Report &report);
    void endGroup();
    bool anyLeft() const;

    BuildRun &m_run;
    const QString m_splitRecord;
    QList<Group> m_groups;
    QList<Program> m_programs;
    QMap<int, SplitText::Earlier> m_earlier;
    int m_group = 0;
    int m_inGroup = 0;
    int m_count = 0;
    int m_number = 0;
    bool m_running = false;
    bool m_stopping = false;
    bool m_stopped = false;
    QMetaObject::Connection m_listening;
    QString m_error;
};
