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

// Whether the repository of the current folder is in the middle of a
// rebase, where git calls the branch rebased onto ours and the commit
// being replayed theirs. False outside a repository.
bool rebasing();

} // namespace GitRun
