/*
 * Turns Tessary's argument list into one Request and touches no file. A Parser walks the arguments
 * once, from left to right. Help and version answer at once. Options fill the request, or record
 * which rewrite and sheet options were seen, and every other word is collected as a positional
 * file name. Any refusal replaces the whole request with a UsageError that carries the reason, and
 * it ends the walk. Only after the last argument does finish() check which options go with the
 * chosen action and how many file names that action takes.
 */
#include "tessary_command_line.h"

#include "file_path.h"
#include "printed_name.h"
#include "program_version.h"

#include <utility>

namespace TessaryCommandLine {

namespace {

// A level's number: a whole number from 1.
bool readNumber(const QString &text, qint64 &number)
{
    // `number` is written even when the text is refused. "7" passes, while "0", "-2" and "abc"
    // fail on the range or the conversion.
    bool ok = false;
    number = text.toLongLong(&ok);
    // toLongLong takes a leading plus sign, so "+3" would read as 3; it is refused here so that
    // only plain digits name a level.
    return ok && number >= 1 && !text.startsWith(u'+');
}

// Holds the walk's position and what was seen so far, so a later argument can be checked against
// earlier ones. It keeps a reference to the argument list, so the list must outlive the Parser.
class Parser {
public:
    explicit Parser(const QStringList &arguments)
        : m_arguments(arguments)
    {
    }

    // Returns as soon as an argument is refused, so later arguments are never looked at. "--bogus
    // --help" is therefore a usage error, not help.
    Request parse()
    {
        while (m_at < m_arguments.size()) {
            // m_at moves past the argument before it is handled, so takeValue() reads the argument
            // that follows the option.
            const QString argument = m_arguments[m_at++];
            // Help and version win over anything read before them, because action() drops the
            // half-filled request. After "--" they are plain file names.
            if (!m_optionsEnded && (argument == QLatin1String("--help") || argument == QLatin1String("-h")))
                return action(Request::Action::Help);
            if (!m_optionsEnded && (argument == QLatin1String("--version") || argument == QLatin1String("-v")))
                return action(Request::Action::Version);
            // After "--" every argument is positional, so a levelset named "-x" can be given as
            // "-- -x".
            if (!m_optionsEnded && argument == QLatin1String("--")) {
                m_optionsEnded = true;
            } else if (!m_optionsEnded && argument.size() > 1 && argument.startsWith(u'-')) {
                if (!option(argument))
                    return m_request;
            } else if (argument.isEmpty()) {
                return usageError(QStringLiteral("a file's name is empty."));
            } else {
                // Positional names are normalized here. --picture's output and level number are
                // taken from this list later, so they pass through fileSystemPath too.
                m_positional << fileSystemPath(argument);
            }
        }
        // Reached only when every argument was taken, so finish() sees the complete set of
        // options.
        return finish();
    }

private:
    // Help, the version and a refusal answer alone: the request holds
    // nothing that was half read.
    Request action(Request::Action action, const QString &problem = {})
    {
        // Clearing first drops any steps, output or flags already read, so a caller looking at a
        // Help or UsageError request finds only the action and its reason.
        m_request = {};
        m_request.action = action;
        m_request.problem = problem;
        return m_request;
    }

    // Returns the cleared request so callers can `return usageError(...)`. Helpers that return
    // bool call it for its side effect and then return false.
    Request usageError(const QString &problem) { return action(Request::Action::UsageError, problem); }

    // Two checks in order: the same action twice is told as a repeat, and any other action already
    // chosen is told as a clash that names the earlier option. For example, "--rewrite --check"
    // gives "--check does not go with --rewrite."
    bool chooseAction(Request::Action action, const QString &option)
    {
        if (m_request.action == action) {
            usageError(QStringLiteral("%1 is given twice.").arg(option));
            return false;
        }
        // Edit is the default, so the first action option always gets past this test.
        if (m_request.action != Request::Action::Edit) {
            usageError(QStringLiteral("%1 does not go with %2.").arg(option, m_actionOption));
            return false;
        }
        m_request.action = action;
        // Remembered only to name the earlier option in a clash message.
        m_actionOption = option;
        return true;
    }

    // Takes the next argument as it stands, even if it starts with "-", and skips it. "--output
    // --in-place" therefore names a file called "--in-place".
    bool takeValue(const QString &option, QString &value)
    {
        if (m_at == m_arguments.size()) {
            usageError(QStringLiteral("%1 needs a value.").arg(option));
            return false;
        }
        value = m_arguments[m_at++];
        return true;
    }

    bool rewriteStep(const QString &option, RewriteStep::Kind kind)
    {
        RewriteStep step;
        step.kind = kind;
        // Recorded even if the value is refused, so finish() can refuse any rewrite command given
        // without --rewrite.
        m_rewriteOptions << option;
        // These two commands take no value, so no argument is consumed for them.
        if (kind == RewriteStep::Kind::SetCount || kind == RewriteStep::Kind::Join) {
            // Steps are kept in the order given; the rewrite applies them in that order.
            m_request.steps.push_back(step);
            return true;
        }
        QString value;
        if (!takeValue(option, value))
            return false;
        bool ok = true;
        if (kind == RewriteStep::Kind::Replace) {
            // N=OTHER:M; the file's name may hold = and : itself.
            const qsizetype equals = value.indexOf(u'=');
            // The first '=' ends the level number and the last ':' starts the other level number,
            // so the path between them may hold ':' or '='. "3=a:b.z80:5" gives level 3, path
            // "a:b.z80" and level 5.
            const qsizetype colon = value.lastIndexOf(u':');
            // `colon > equals + 1` means the path between the two signs holds at least one
            // character.
            ok = equals > 0 && colon > equals + 1 && readNumber(value.left(equals), step.level)
                && readNumber(value.mid(colon + 1), step.otherLevel);
            // The path is set only on success. A refusal discards the request anyway.
            step.otherLevelset = ok ? fileSystemPath(value.mid(equals + 1, colon - equals - 1)) : QString();
            if (!ok) {
                usageError(QStringLiteral("--replace takes N=OTHER.z80:M, not %1.").arg(printedName(value)));
                return false;
            }
        } else if (kind == RewriteStep::Kind::Move) {
            // Exactly one ':' is required, so "2:5" moves level 2 to the place of level 5, and
            // "2:5:6" or "25" is refused.
            ok = value.count(u':') == 1 && readNumber(value.section(u':', 0, 0), step.level)
                && readNumber(value.section(u':', 1, 1), step.to);
            if (!ok) {
                usageError(QStringLiteral("--move takes N:M, two level numbers, not %1.").arg(printedName(value)));
                return false;
            }
        } else if (!readNumber(value, step.level)) {
            usageError(QStringLiteral("%1 takes a level number, not %2.").arg(option, printedName(value)));
            return false;
        }
        m_request.steps.push_back(step);
        return true;
    }

    // The range is checked before the repeat, so "--scale 0 --scale 0" is told as a bad number.
    // The value lands straight in the request's field, which stays 0 ("the usual") when the option
    // is absent.
    bool sheetOption(const QString &option, int &value, int least, int most)
    {
        QString text;
        if (!takeValue(option, text))
            return false;
        bool ok = false;
        value = text.toInt(&ok);
        // A plus sign is refused here just as in readNumber, so "+5" is not read as 5.
        if (!ok || value < least || value > most || text.startsWith(u'+')) {
            usageError(QStringLiteral("%1 takes a number from %2 to %3, not %4.").arg(option).arg(least).arg(most).arg(printedName(text)));
            return false;
        }
        if (m_sheetOptions.contains(option)) {
            usageError(QStringLiteral("%1 is given twice.").arg(option));
            return false;
        }
        // Kept in the order given; finish() names the first one when the chosen action does not
        // take sheet options.
        m_sheetOptions << option;
        return true;
    }

    // A flag is given once: a second is no afterthought to take silently.
    bool setOnce(const QString &option, bool &flag)
    {
        // The flag lives in the request, and it starts false, so the second occurrence is the
        // first to find it set.
        if (flag) {
            usageError(QStringLiteral("%1 is given twice.").arg(option));
            return false;
        }
        flag = true;
        return true;
    }

    bool option(const QString &argument)
    {
        using Kind = RewriteStep::Kind;
        using Action = Request::Action;
        // Each option here chooses the request's action; chooseAction() enforces one action per
        // command line.
        static const std::pair<QLatin1String, Action> actions[] = {
            {QLatin1String("--rewrite"), Action::Rewrite}, {QLatin1String("--check"), Action::Check},
            {QLatin1String("--stats"), Action::Stats},     {QLatin1String("--picture"), Action::Picture},
            {QLatin1String("--diff"), Action::Diff},       {QLatin1String("--text"), Action::Text},
            {QLatin1String("--merge"), Action::Merge},     {QLatin1String("--git-setup"), Action::GitSetup},
        };
        // Structured binding over the table; the first matching name decides.
        for (const auto &[name, action] : actions)
            if (argument == name)
                return chooseAction(action, argument);
        if (argument == QLatin1String("--notes"))
            return setOnce(argument, m_request.notes);
        if (argument == QLatin1String("--replace"))
            return rewriteStep(argument, Kind::Replace);
        if (argument == QLatin1String("--delete"))
            return rewriteStep(argument, Kind::Delete);
        if (argument == QLatin1String("--move"))
            return rewriteStep(argument, Kind::Move);
        if (argument == QLatin1String("--duplicate"))
            return rewriteStep(argument, Kind::Duplicate);
        if (argument == QLatin1String("--set-count"))
            return rewriteStep(argument, Kind::SetCount);
        if (argument == QLatin1String("--join"))
            return rewriteStep(argument, Kind::Join);
        if (argument == QLatin1String("--columns"))
            return sheetOption(argument, m_request.columns, 1, 100);
        if (argument == QLatin1String("--scale"))
            return sheetOption(argument, m_request.scale, 1, 64);
        if (argument == QLatin1String("--allow-fewer"))
            return setOnce(argument, m_request.allowFewer);
        // Which file is written is said once: a second answer is no afterthought to take silently.
        if (argument == QLatin1String("--output") || argument == QLatin1String("--in-place")) {
            // --output and --in-place go into m_rewriteOptions. This catches a repeat of either,
            // and finish() refuses both when the action is not --rewrite. When both are given,
            // finish() refuses them as a pair.
            if (m_rewriteOptions.contains(argument)) {
                usageError(QStringLiteral("%1 is given twice.").arg(argument));
                return false;
            }
            m_rewriteOptions << argument;
            // --in-place takes no value, so nothing is consumed after it.
            if (argument == QLatin1String("--in-place")) {
                m_request.inPlace = true;
                return true;
            }
            if (!takeValue(argument, m_request.output))
                return false;
            // "-" is the standard output, no file.
            if (m_request.output != QLatin1String("-"))
                m_request.output = fileSystemPath(m_request.output);
            return true;
        }
        // printedName() shows the unknown argument the way the other messages show user text.
        usageError(QStringLiteral("unknown option %1.").arg(printedName(argument)));
        return false;
    }

    // Cross-checks come first, so an option used with the wrong action is told before any count of
    // file names. Each action then checks its positional count and takes its files. Diff, Merge,
    // GitSetup and Edit return early; the rest share the last lines.
    Request finish()
    {
        using Action = Request::Action;
        // m_rewriteOptions.first() is the earliest rewrite-only option given, so the message names
        // what the user typed first.
        if (m_request.action != Action::Rewrite && !m_rewriteOptions.isEmpty())
            return usageError(QStringLiteral("%1 goes with --rewrite.").arg(m_rewriteOptions.first()));
        if (m_request.action != Action::Check && m_request.allowFewer)
            return usageError(QStringLiteral("--allow-fewer goes with --check."));
        if (m_request.action != Action::Picture && !m_sheetOptions.isEmpty())
            return usageError(QStringLiteral("%1 goes with --picture.").arg(m_sheetOptions.first()));
        if (m_request.action != Action::Diff && m_request.notes)
            return usageError(QStringLiteral("--notes goes with --diff."));
        switch (m_request.action) {
        case Action::Edit:
            // `value(0)` gives an empty string when no levelset was named, and an empty levelset
            // means the editor asks for one.
            if (m_positional.size() > 1)
                return usageError(QStringLiteral("give at most one levelset."));
            m_request.levelset = m_positional.value(0);
            return m_request;
        case Action::Rewrite:
            if (m_positional.size() != 1)
                return usageError(QStringLiteral("--rewrite takes one LEVELSET."));
            if (m_request.steps.empty())
                return usageError(QStringLiteral("--rewrite needs a command: --replace, --delete, --move, --duplicate, "
                                                 "--set-count or --join."));
            // Both can be set here only when each was given once, since repeats were already
            // refused in option().
            if (m_request.inPlace && !m_request.output.isEmpty())
                return usageError(QStringLiteral("give --output FILE or --in-place, not both."));
            // The output is empty while --output was seen, which can only mean its value was
            // empty.
            if (m_request.output.isEmpty() && m_rewriteOptions.contains(QStringLiteral("--output")))
                return usageError(QStringLiteral("--output takes a file."));
            break;
        case Action::Check:
            if (m_positional.size() != 1)
                return usageError(QStringLiteral("--check takes one LEVELSET."));
            break;
        case Action::Stats:
            if (m_positional.size() != 1)
                return usageError(QStringLiteral("--stats takes one LEVELSET."));
            break;
        case Action::Text:
            if (m_positional.size() != 1)
                return usageError(QStringLiteral("--text takes one LEVELSET."));
            break;
        case Action::Diff:
            // The optional third name is the picture of the changes. `versions` keeps all the
            // names in order, and `levelset` stays empty.
            if (m_positional.size() != 2 && m_positional.size() != 3)
                return usageError(QStringLiteral("--diff takes two levelsets, OLD and NEW, and may draw the changes "
                                                 "into a picture OUT.png or OUT.pdf."));
            m_request.versions = m_positional;
            return m_request;
        case Action::Merge:
            // BASE, OURS and THEIRS, then the optional PATH, are kept in the order given in
            // `versions`.
            if (m_positional.size() != 3 && m_positional.size() != 4)
                return usageError(QStringLiteral("--merge takes three levelsets, BASE, OURS and THEIRS, and the "
                                                 "name of the file merged, PATH."));
            m_request.versions = m_positional;
            return m_request;
        case Action::GitSetup:
            if (!m_positional.isEmpty())
                return usageError(QStringLiteral("--git-setup takes no file; it sets up the git repository of the "
                                                 "current folder."));
            return m_request;
        case Action::Picture:
            // Positional order is LEVELSET, OUT and optional N. With two names, `level` stays 0,
            // which means a sheet of all levels.
            if (m_positional.size() < 2 || m_positional.size() > 3)
                return usageError(QStringLiteral("--picture takes a LEVELSET, a picture OUT.png and a level N."));
            m_request.output = m_positional[1];
            // readNumber refuses 0, so "0" cannot ask for the sheet of all levels. Only leaving N
            // out does that.
            if (m_positional.size() == 3 && !readNumber(m_positional[2], m_request.level))
                return usageError(QStringLiteral("--picture takes a level number, not %1.").arg(printedName(m_positional[2])));
            // The ending is matched without regard to case, so "OUT.PDF" also asks for pages.
            if (m_request.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
                // `level > 0` here means a third name was given and read.
                if (m_request.level > 0)
                    return usageError(QStringLiteral("a .pdf file holds the pages of every level; draw level %1 "
                                                     "into a picture file.").arg(m_request.level));
                if (!m_sheetOptions.isEmpty())
                    return usageError(QStringLiteral("%1 goes with a picture sheet; a .pdf file has three columns "
                                                     "on A4 pages.").arg(m_sheetOptions.first()));
            } else if (m_request.level > 0 && !m_sheetOptions.isEmpty()) {
                return usageError(QStringLiteral("%1 goes with a sheet of all levels, not with level %2.")
                                      .arg(m_sheetOptions.first()).arg(m_request.level));
            }
            break;
        default:
            // Check, Stats, Text and Rewrite end up here with their count already checked. Help,
            // Version and UsageError never reach finish().
            break;
        }
        // Used by Rewrite, Check, Stats, Text and Picture.
        m_request.levelset = m_positional.value(0);
        return m_request;
    }

    // Reference to the caller's list; parse() below keeps the Parser no longer than the list it is
    // given.
    const QStringList &m_arguments;
    qsizetype m_at = 0;
    // Set by "--" and never cleared; from then on every argument is a file name.
    bool m_optionsEnded = false;
    QStringList m_positional;
    QStringList m_rewriteOptions;
    QStringList m_sheetOptions;
    // The option that chose the current action, named when another action clashes with it.
    QString m_actionOption;
    // Starts as an Edit request with no levelset, which is the answer for an empty argument list.
    Request m_request;
};

} // namespace

Request parse(const QStringList &arguments)
{
    // A fresh Parser for each call, so no state carries over between calls.
    return Parser(arguments).parse();
}

QString helpText()
{
    return QStringLiteral(
        "Usage: tessary [LEVELSET]\n"
        "       tessary --rewrite LEVELSET COMMAND... [--output FILE | --output - | --in-place]\n"
        "       tessary --check [--allow-fewer] LEVELSET\n"
        "       tessary --picture LEVELSET OUT.png [N | --columns N --scale N]\n"
        "       tessary --picture LEVELSET OUT.pdf\n"
        "       tessary --stats LEVELSET\n"
        "       tessary --diff [--notes] OLD NEW [OUT.png | OUT.pdf]\n"
        "       tessary --text LEVELSET\n"
        "       tessary --merge BASE OURS THEIRS [PATH]\n"
        "       tessary --git-setup\n"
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
        "Options:\n"
        "  --rewrite LEVELSET   Rewrite the levelset with the commands below, in the order given,\n"
        "                       into LEVELSET-fixed.z80 beside it (or --output FILE).\n"
        "  --replace N=OTHER:M  Level N takes the tiles of level M of the levelset OTHER.\n"
        "  --delete N           Delete level N, with the notes before it.\n"
        "  --move N:M           Move level N to the place of level M.\n"
        "  --duplicate N        Put a copy of level N behind it.\n"
        "  --set-count          Make each header declare the levels behind it.\n"
        "  --join               Drop the headers after the first: one levelset of all levels.\n"
        "  --output FILE        Write the rewritten levelset to FILE, which must not exist;\n"
        "                       --output - writes it to the standard output (./- names a file).\n"
        "  --in-place           Replace LEVELSET, keeping the old one as LEVELSET.bak.\n"
        "  --check LEVELSET     Tell each levelset's header line, its count and its levels; exit 1\n"
        "                       when a record is not well-formed or a count does not match.\n"
        "  --allow-fewer        With --check: fewer levels than the header declares only warn,\n"
        "                       for a levelset still growing.\n"
        "  --picture LEVELSET OUT.png [N]\n"
        "                       Draw level N, or a sheet of all levels, as a picture in the\n"
        "                       format of the name's ending (.png, .jpg, .bmp...), or with .pdf\n"
        "                       every level on printable A4 pages with a legend and counts.\n"
        "  --columns N          With --picture: N levels side by side on a sheet (1 to 100).\n"
        "  --scale N            With --picture: N pixels per cell on a sheet (1 to 64).\n"
        "  --stats LEVELSET     Print a line of tab-separated counts for each level: its number,\n"
        "                       its levelset and how many cells of each kind it holds.\n"
        "  --diff OLD NEW       Tell each change from levelset OLD to NEW, a line each: levels deleted,\n"
        "                       added, moved or copied, cells changed, header counts. Exit 0 when\n"
        "                       the levels are the same, 1 when they differ, 2 on trouble.\n"
        "                       With OUT.png (or .pdf), draw NEW's changed and added levels\n"
        "                       too, each changed cell framed with its old kind small in it,\n"
        "                       and the deleted levels crossed out.\n"
        "  --notes              With --diff: tell the note lines that changed too.\n"
        "  --text LEVELSET      Print the levelset as text: each level a heading and 7 lines of\n"
        "                       12 letters, for git diff's textconv.\n"
        "  --merge BASE OURS THEIRS [PATH]\n"
        "                       Merge by level and cell, as git's merge driver (%O %A %B %P), into\n"
        "                       OURS; PATH names the file in what is told. Exit 0 when clean, 1\n"
        "                       with conflicts (each told, and noted before its part), 2 on trouble\n"
        "                       (OURS unchanged). Versions that are no levelset merge by lines.\n"
        "  --git-setup          Tell the git repository of the current folder to diff and merge\n"
        "                       *.z80 levelsets with Tessary.\n"
        "  -h, --help           Displays this help.\n"
        "  -v, --version        Displays version information.\n");
}

QString versionText()
{
    // quarnixVersion comes from program_version.h and is a Latin-1 string.
    return QStringLiteral("tessary %1\n").arg(QLatin1String(quarnixVersion));
}

} // namespace TessaryCommandLine
