/*
 * Reads the arguments once, left to right. Help or version answers at once, a command's word
 * chooses that command, each other dash word is offered to every command of the table in turn, and
 * the rest become file paths. An option is taken by whichever command knows it, even one not
 * chosen, and only after the whole line is read is a stray option refused, so the error names its
 * command. The chosen command, holding all it took, is moved out of the table into the result;
 * helpText and noDisplayText build their text from a fresh table each time.
 */
#include "command_line/tessary_command_line.h"

#include "command_line/command_table.h"

#include "file_path.h"
#include "printed_name.h"
#include "program_version.h"

#include <utility>

namespace TessaryCommandLine {

namespace {

// Help, the version and a refusal answer alone: nothing half read goes with them.
Parsed answered(Parsed::Answer answer, const QString &problem = {})
{
    Parsed parsed;
    parsed.answer = answer;
    parsed.problem = problem;
    return parsed;
}

Parsed usageError(const QString &problem)
{
    return answered(Parsed::Answer::UsageError, problem);
}

bool isHelp(const QString &word)
{
    return word == QLatin1String("--help") || word == QLatin1String("-h");
}

bool isVersion(const QString &word)
{
    return word == QLatin1String("--version") || word == QLatin1String("-v");
}

} // namespace

Parsed parse(const QStringList &arguments)
{
    // A fresh table per parse: the commands keep the options they take, so the one returned
    // carries them.
    std::vector<std::unique_ptr<TessaryCommand>> commands = CommandTable::made();
    WordReader words(arguments);
    TessaryCommand *chosen = nullptr;
    // Each option with the command that took it, in the order given.
    std::vector<std::pair<const TessaryCommand *, QString>> taken;
    QStringList positionals;
    bool optionsEnded = false;
    // Words are judged in order and the first verdict ends the reading: tessary --bogus --help
    // answers the unknown option, while tessary --help --bogus answers help.
    while (!words.atEnd()) {
        const QString argument = words.next();
        if (!optionsEnded && isHelp(argument))
            return answered(Parsed::Answer::Help);
        if (!optionsEnded && isVersion(argument))
            return answered(Parsed::Answer::Version);
        // After -- every word, even one starting with -, is a file name.
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.startsWith(u'-')) {
            const auto named = std::find_if(commands.begin(), commands.end(),
                                            [&](const auto &command) { return command->word() == argument; });
            if (named != commands.end()) {
                // The same command word twice, or two different command words, are refused as soon
                // as the second is met.
                if (named->get() == chosen)
                    return usageError(QStringLiteral("%1 is given twice.").arg(argument));
                if (chosen)
                    return usageError(QStringLiteral("%1 does not go with %2.").arg(argument, chosen->word()));
                chosen = named->get();
                continue;
            }
            TessaryCommand::Took took = TessaryCommand::Took::NotMine;
            // The first command to take the option wins; its takeOption may already have read the
            // value from `words`, so no later command is asked.
            for (const std::unique_ptr<TessaryCommand> &command : commands) {
                took = command->takeOption(argument, words);
                if (took == TessaryCommand::Took::Refused)
                    return usageError(words.problem());
                if (took == TessaryCommand::Took::Taken) {
                    taken.emplace_back(command.get(), argument);
                    break;
                }
            }
            if (took == TessaryCommand::Took::NotMine)
                return usageError(QStringLiteral("unknown option %1.").arg(printedName(argument)));
        } else if (argument.isEmpty()) {
            // An empty argument is refused rather than handed to fileSystemPath as a name.
            return usageError(QStringLiteral("a file's name is empty."));
        } else {
            positionals << fileSystemPath(argument);
        }
    }
    // An option of another command than the one chosen: the first of each, in the table's order.
    for (const std::unique_ptr<TessaryCommand> &command : commands)
        for (const auto &[owner, option] : taken)
            if (owner == command.get() && owner != chosen)
                return usageError(QStringLiteral("%1 goes with %2.").arg(option, owner->word()));
    // Without a command word the window opens with at most one levelset, none meaning the window
    // asks; any option taken was already refused above, since no command was chosen.
    if (!chosen) {
        if (positionals.size() > 1)
            return usageError(QStringLiteral("give at most one levelset."));
        Parsed window;
        window.levelset = positionals.value(0);
        return window;
    }
    // Positionals reach the command only after the options are checked, so it can weigh them
    // against what it took, such as --rewrite needing a step.
    if (const std::optional<QString> problem = chosen->takePositionals(positionals))
        return usageError(*problem);
    Parsed command = answered(Parsed::Answer::Command);
    // The chosen command is moved out of the table; the others are destroyed with the table when
    // parse returns.
    for (std::unique_ptr<TessaryCommand> &made : commands)
        if (made.get() == chosen)
            command.command = std::move(made);
    return command;
}

QString helpText()
{
    // Usage lines and option blocks follow the table's order.
    const std::vector<std::unique_ptr<TessaryCommand>> commands = CommandTable::made();
    QString help = QStringLiteral("Usage: tessary [LEVELSET]\n");
    for (const std::unique_ptr<TessaryCommand> &command : commands)
        for (const QString &line : command->usage())
            help += QStringLiteral("       tessary ") + line + u'\n';
    help += QStringLiteral(
        "       tessary --help | --version\n"
        "The level editor of the calculator game Quarnix: paint a 12 x 7 grid of tiles and export\n"
        "each level as .db lines appended to a levelset source file (.z80).\n"
        "\n"
        "Without LEVELSET it asks for the number of levels and for the levelset file. With an\n"
        "existing LEVELSET written by Tessary it continues its last levelset: Export Level\n"
        "appends behind its last level, and no header is written. A LEVELSET that does not\n"
        "exist yet, or is empty, is started there; only the number of levels is asked.\n"
        "\n"
        "Only the window needs a display. Levels are numbered across the file.\n"
        "\n"
        "Options:\n");
    for (const std::unique_ptr<TessaryCommand> &command : commands)
        help += command->optionHelp();
    return help + QStringLiteral("  -h, --help           Displays this help.\n"
                                 "  -v, --version        Displays version information.\n");
}

QString versionText()
{
    return QStringLiteral("tessary %1\n").arg(QLatin1String(quarnixVersion));
}

QString noDisplayText()
{
    // Commands with no windowAfter are named as running without a display; those that prepare the
    // window's work are left out.
    QStringList without;
    for (const std::unique_ptr<TessaryCommand> &command : CommandTable::made())
        if (!command->windowAfter())
            without << command->word();
    return QStringLiteral("there is no display to show the window on; %1, --help and --version work without one.")
        .arg(without.join(QStringLiteral(", ")));
}

} // namespace TessaryCommandLine
