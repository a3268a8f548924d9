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
    // Told each line of its standard output as the command writes it.
    using Said = std::function<void(const QByteArray &line)>;

    // Starts `program` with `arguments` in `folder` and returns at once. No
    // shell reads the arguments. False, with the reason in errorString(),
    // when it cannot be started. Without `finished` the command is not awaited.
    virtual bool start(const QString &program, const QStringList &arguments, const QString &folder,
                       Finished finished, Said said = {}) = 0;
    // Asks the awaited commands that still run to stop; each tells its end.
    virtual void stop() = 0;
    virtual QString errorString() const = 0;
};
