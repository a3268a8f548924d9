#include "tessary_command_line.h"

#include "program_version.h"

namespace TessaryCommandLine {

Request parse(const QStringList &arguments)
{
    Request request;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        if (!optionsEnded && (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            request.action = Request::Action::Help;
            return request;
        }
        if (!optionsEnded && (argument == QLatin1String("--version") || argument == QLatin1String("-v"))) {
            request.action = Request::Action::Version;
            return request;
        }
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.size() > 1 && argument.startsWith(u'-')) {
            request.action = Request::Action::UsageError;
            request.problem = QStringLiteral("unknown option %1.").arg(argument);
            return request;
        }
        if (!request.levelset.isEmpty() || argument.isEmpty()) {
            request.action = Request::Action::UsageError;
            request.problem = argument.isEmpty() ? QStringLiteral("the levelset's name is empty.")
                                                 : QStringLiteral("give at most one levelset.");
            return request;
        }
        request.levelset = argument;
    }
    return request;
}

QString helpText()
{
    return QStringLiteral(
        "Usage: tessary [LEVELSET]\n"
        "The level editor of the calculator game Quarnix: paint a 12 x 7 grid of tiles and export\n"
        "each level as .db lines appended to a levelset source file (.z80).\n"
        "\n"
        "Without LEVELSET it asks for the number of levels and for the levelset file. With an\n"
        "existing LEVELSET written by Tessary it continues its last levelset: Export Level\n"
        "appends behind its last level, and no header is written. A LEVELSET that does not\n"
        "exist yet, or is empty, is started there; only the number of levels is asked.\n"
        "\n"
        "Options:\n"
        "  -h, --help     Displays this help.\n"
        "  -v, --version  Displays version information.\n");
}

QString versionText()
{
    return QStringLiteral("tessary %1\n").arg(QLatin1String(quarnixVersion));
}

} // namespace TessaryCommandLine
