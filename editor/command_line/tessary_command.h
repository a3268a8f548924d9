#pragma once

#include "command_line/word_reader.h"

#include "command_line.h"

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

// What the program gives a command to run with.
struct CommandContext {
    QString programPath; // this tessary, as git is told to start it
    QString dataFolder;  // the programs' own data: the record of the backups made
};

// One of Tessary's commands without its window: its word, its usage and
// options' help, the options and words it takes, and its work. The parser
// hands each option to the commands through this class alone; the help and
// the line said without a display are made from the table of them
// (command_table.h).
class TessaryCommand {
public:
    // What the program must be to run it: nothing more, an application with
    // an event loop (a process started and awaited, the program's own
    // path), or one with fonts to draw with, which needs no display.
    enum class Needs { Nothing, Events, Fonts };
    enum class Took { NotMine, Taken, Refused };

    virtual ~TessaryCommand() = default;

    // "--rewrite"
    virtual QString word() const = 0;
    // Its lines of the usage, after "tessary ".
    virtual QStringList usage() const = 0;
    // Its block of the options' help, each line ended.
    virtual QString optionHelp() const = 0;
    virtual Needs needs() const { return Needs::Nothing; }

    // Takes `option` if it is one of its own, reading its value from
    // `words`; Refused leaves the reason in `words`. An option is taken
    // whichever command the line chose: the parser then says with which
    // command it goes.
    virtual Took takeOption(const QString &option, WordReader &words)
    {
        Q_UNUSED(option);
        Q_UNUSED(words);
        return Took::NotMine;
    }
    // The words that are no options, once the line was read: why they do
    // not do, or nothing.
    virtual std::optional<QString> takePositionals(const QStringList &words) = 0;

    // Its exit code: 0 done, 1 refused or failed (the reason on one line of
    // `err`); a comparison answers as diff does (command_line.h).
    virtual int run(const CommandContext &context, QTextStream &out, QTextStream &err) = 0;
    // Its exit code when what it printed could not all be written.
    virtual int outputFailure() const { return CommandLine::refused; }
    // The levelset the window opens on once the command has run, for a
    // command that prepares the window's work; nothing for the others.
    virtual std::optional<QString> windowAfter() const { return std::nullopt; }

protected:
    // A flag of its own, `name`, given once.
    static Took flag(const QString &option, QStringView name, bool &value, WordReader &words)
    {
        if (option != name)
            return Took::NotMine;
        return words.once(option, value) ? Took::Taken : Took::Refused;
    }
};
