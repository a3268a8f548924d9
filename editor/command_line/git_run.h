#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// git started with arguments that no shell reads, and awaited.
namespace GitRun {

struct Ran {
    int exitCode = -1; // -1 when it could not start, crashed or did not answer
    QByteArray out;
    QString error;     // why, when it failed: what it said, or why it did not run
};

// git with `arguments` in `folder` (the current one when empty).
Ran git(const QStringList &arguments, const QString &folder = {});

} // namespace GitRun
