#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Starts the assembler script for a build, in the folder it is given.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;

    // Told once, when the command has ended: its exit code, or -1 when it
    // did not end by itself, and what it wrote on its standard output.
    using Finished = std::function<void(int exitCode, const QByteArray &output)>;

    // Starts `program` with `arguments` in `folder` and returns at once. No
    // shell reads the arguments. False, with the reason in errorString(),
    // when it cannot be started. Without `finished` the command is not awaited.
    virtual bool start(const QString &program, const QStringList &arguments, const QString &folder,
                       Finished finished) = 0;
    virtual QString errorString() const = 0;
};
