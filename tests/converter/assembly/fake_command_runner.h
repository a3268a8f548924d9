#pragma once

#include "command_runner.h"

#include <QList>
#include <QStringList>

// Records every start and keeps the commands it was told to await, to end
// them when the test says so.
class FakeCommandRunner : public CommandRunner {
public:
    QStringList starts;
    QString failure; // when set, no command starts
    QList<Finished> running;
    int stops = 0;

    QString errorString() const override { return failure; }

    bool start(const QString &program, const QStringList &arguments, const QString &folder, Finished finished,
               Said = {}) override
    {
        starts << (QStringList{program} + arguments + QStringList{"in " + folder}).join(u'|');
        if (!failure.isEmpty())
            return false;
        if (finished)
            running << std::move(finished);
        return true;
    }

    void stop() override { ++stops; }
};
