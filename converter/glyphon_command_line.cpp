/*
 * Turns the words after the program's name into a Request in one pass, and supplies the usage and
 * version texts. The loop sorts each word into either an option, which sets a Request field or
 * answers at once, or a positional word. After the loop, the build option, the positional count
 * and the options seen together choose the action. Any problem returns a fresh Request holding
 * only a UsageError and its problem, so no half-read fields leak out.
 */
#include "glyphon_command_line.h"

#include "file_path.h"
#include "printed_name.h"
#include "program_version.h"

namespace GlyphonCommandLine {

Request parse(const QStringList &arguments)
{
    Request request;
    bool build = false;
    QString buildOption; // --build or --build-each
    bool optionsEnded = false;
    QStringList buildOptions;
    QStringList positional;
    // Each option is given once: a second answer is no afterthought to take silently.
    QStringList given;
    // Help, the version and a refusal answer alone: the request holds
    // nothing that was half read.
    const auto only = [](Request::Action action, const QString &problem = {}) {
        Request answered;
        answered.action = action;
        answered.problem = problem;
        return answered;
    };
    const auto usageError = [&only](const QString &problem) { return only(Request::Action::UsageError, problem); };
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString &argument = arguments[at];
        // Words of under two characters, such as a lone "-" or an empty word, and every word after
        // "--" are positional.
        if (optionsEnded || argument.size() < 2 || !argument.startsWith(u'-')) {
            positional << argument;
            continue;
        }
        // Only the name before any '=' counts, so "--output-dir a" followed by "--output-dir=b" is
        // refused as given twice.
        const QString option = argument.section(u'=', 0, 0);
        if (option != QLatin1String("--") && given.contains(option))
            return usageError(QStringLiteral("%1 is given twice.").arg(option));
        given << option;
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            // Help and the version answer as soon as they are met, so "--help --bogus" gives help
            // while "--bogus --help" is a usage error.
            return only(Request::Action::Help);
        } else if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            return only(Request::Action::Version);
        } else if (argument == QLatin1String("--build") || argument == QLatin1String("--build-each")) {
            // The given list only catches the same word twice; this check catches --build together
            // with --build-each.
            if (build)
                return usageError(QStringLiteral("%1 does not go with %2.").arg(argument, buildOption));
            build = true;
            buildOption = argument;
        } else if (argument == QLatin1String("--split")) {
            request.split = true;
            buildOptions << argument;
        } else if (argument == QLatin1String("--no-line-split")) {
            request.lineSplit = false;
            buildOptions << argument;
        } else if (argument == QLatin1String("--lf-line-ends")) {
            request.lfLineEnds = true;
            buildOptions << argument;
        } else if (argument == QLatin1String("--output-dir") || argument.startsWith(QLatin1String("--output-dir="))) {
            const bool joined = argument.contains(u'=');
            if (!joined && at + 1 == arguments.size())
                return usageError(QStringLiteral("--output-dir takes a folder."));
            // The joined form keeps everything after the first '=', so "--output-dir=a=b" gives
            // "a=b"; the separate form takes the next word even if it starts with '-'.
            request.outputDir = joined ? argument.section(u'=', 1) : arguments[++at];
            // Both "--output-dir=" and an empty next word end here.
            if (request.outputDir.isEmpty())
                return usageError(QStringLiteral("--output-dir takes a folder."));
            request.outputDirGiven = true;
            buildOptions << QStringLiteral("--output-dir");
        } else {
            return usageError(QStringLiteral("unknown option %1.").arg(printedName(argument)));
        }
    }

    request.outputDir = fileSystemPath(request.outputDir);
    if (build) {
        // An empty word, for instance from "" in a shell, cannot name an input or a NAME.
        if (positional.contains(QString()))
            return usageError(QStringLiteral("%1 takes names that are not empty.").arg(buildOption));
        for (const QString &input : std::as_const(positional))
            request.inputs << fileSystemPath(input);
        if (buildOption == QLatin1String("--build-each")) {
            // Both an input and an explicit --output-dir are required; the default "." does not
            // count.
            if (positional.isEmpty() || !request.outputDirGiven)
                return usageError(QStringLiteral("--build-each takes one INPUT or more, and --output-dir DIR."));
            request.action = Request::Action::BuildEach;
            return request;
        }
        // Two words are an INPUT and a NAME, whatever lies on the disk.
        if (positional.size() != 2)
            return usageError(QStringLiteral("--build takes an INPUT and a NAME; --build-each INPUT... --output-dir DIR "
                                             "builds each input under a name made of its file's."));
        request.action = Request::Action::Build;
        // Exactly two words pass here, so inputs[0] is the INPUT; inputs is then cut to it alone,
        // dropping the NAME that was added as a path.
        request.input = request.inputs[0];
        request.inputs = {request.input};
        request.typedName = positional[1];
        return request;
    }
    // Build settings without a build are refused, naming the first one given: "--split a.txt"
    // reports --split.
    if (!buildOptions.isEmpty())
        return usageError(QStringLiteral("%1 goes with --build INPUT NAME or --build-each INPUT....").arg(buildOptions.first()));
    // Two words without --build look like a build request, so the refusal spells out the command
    // that builds them.
    if (positional.size() == 2)
        return usageError(QStringLiteral("to build %1 as %2 without the window, say glyphon --build %1 %2.")
                              .arg(printedName(positional[0]), printedName(positional[1])));
    if (positional.size() > 2)
        return usageError(QStringLiteral("give at most one FILE to open in the window, or --build INPUT NAME."));
    // With no word, value(0) gives an empty string and the window opens with no input.
    request.input = fileSystemPath(positional.value(0));
    return request;
}

QString helpText()
{
    return QStringLiteral(
        "Usage: glyphon [FILE]\n"
        "       glyphon --build INPUT NAME [--split] [--no-line-split] [--lf-line-ends] [--output-dir DIR]\n"
        "       glyphon --build-each INPUT... --output-dir DIR [--split] [--no-line-split] [--lf-line-ends]\n"
        "       glyphon --help | --version\n"
        "\n"
        "Turns a file, byte by byte, into the assembly listing NAME.asm and assembles it into\n"
        "the calculator files NAME.83p and NAME.8xp. NAME is cut to its first 8 characters.\n"
        "Without arguments, or with a FILE alone as the input, Glyphon opens its window.\n"
        "With --build it needs no display. --build-each builds each INPUT into DIR under a name\n"
        "made of the first 8 letters and digits of its file name, in capitals, and a table\n"
        "tells each outcome.\n"
        "\n"
        "Options:\n"
        "  --build            Build INPUT into NAME.asm, NAME.83p and NAME.8xp.\n"
        "  --build-each       Build each INPUT under a name made of its file's.\n"
        "  --split            Split a text into programs NAME1, NAME2, ... that each fit the\n"
        "                     free memory of a TI-83 Plus, cut at line ends or between words.\n"
        "  --no-line-split    Do not pad text lines to multiples of 24 characters.\n"
        "  --lf-line-ends     A LF alone ends a text line, as a CR does.\n"
        "  --output-dir DIR   Write the files into DIR (default: the current folder).\n"
        "  -h, --help         Displays this help.\n"
        "  -v, --version      Displays version information.\n");
}

QString versionText()
{
    return QStringLiteral("glyphon %1\n").arg(QLatin1String(quarnixVersion));
}

} // namespace GlyphonCommandLine
