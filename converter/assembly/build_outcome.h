#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a run of the assembler script made, as its own report and its exit
// code tell.
struct BuildOutcome {
    bool made = false;
    QStringList files;        // the calculator files made, as paths
    qint64 programBytes = -1; // the assembled program's size, when the report tells it
    QStringList warnings;
    QString reason;           // why no calculator files were made

    // The outcome in a few sentences, for a message box.
    QString summary() const;
};

// Reads the report that the script wrote on its standard output for the
// listing NAME.asm in `folder` (the lines it also logs in NAME.log), and
// looks for the calculator files it names. Reading a run's own report, not
// the log, keeps a build of the same name that ran meanwhile from being
// taken for this one.
BuildOutcome readBuildOutcome(const QString &folder, const QString &name, int exitCode, const QByteArray &report);
