#pragma once

#include <QString>
#include <QStringList>

// What a run of the assembler script made, as its log and its exit code tell.
struct BuildOutcome {
    bool made = false;
    QStringList files;        // the calculator files made, as paths
    qint64 programBytes = -1; // the assembled program's size, when the log tells it
    QStringList warnings;
    QString reason;           // why no calculator files were made

    // The outcome in a few sentences, for a message box.
    QString summary() const;
};

// Reads NAME.log in `folder`, which the script wrote for the listing NAME.asm,
// and looks for the calculator files it names.
BuildOutcome readBuildOutcome(const QString &folder, const QString &name, int exitCode);
