#include "command_line/text_command.h"

#include "levelset/levelset_parts.h"
#include "levelset/levelset_text.h"

#include "printed_name.h"
#include "regular_file.h"

#include <QFile>
#include <QTextStream>

#include <fcntl.h>

namespace {

int fail(QTextStream &err, const QString &reason)
{
    CommandLine::refuse(err, u"tessary", reason);
    return CommandLine::trouble;
}

// A file that is no levelset, for git's diff: its bytes as they stand.
int asItStands(const QString &path, const QString &why, QTextStream &out, QTextStream &err)
{
    QFile file;
    if (const RegularFile::Opened opened = RegularFile::openInto(file, path, O_RDONLY, QIODevice::ReadOnly); !opened.ok())
        return fail(err, QStringLiteral("Cannot open %1: %2.").arg(printedName(path), opened.problem));
    out.flush();
    QByteArray block;
    // A write that fails is told as the output is closed: the device keeps its error.
    while (!(block = file.read(1 << 16)).isEmpty())
        if (out.device()->write(block) != block.size())
            return CommandLine::trouble;
    if (file.error() != QFileDevice::NoError)
        return fail(err, QStringLiteral("Cannot read %1: %2.").arg(printedName(path), file.errorString()));
    err << "tessary: " << why << " It is shown as it stands.\n";
    return CommandLine::done;
}

} // namespace

QString TextCommand::optionHelp() const
{
    return QStringLiteral(
        "  --text LEVELSET      Print the levelset as text: each level a heading and 7 lines of\n"
        "                       12 letters, for git diff's textconv.\n");
}

std::optional<QString> TextCommand::takePositionals(const QStringList &words)
{
    if (words.size() != 1)
        return QStringLiteral("--text takes one LEVELSET.");
    levelset = words.first();
    return std::nullopt;
}

int TextCommand::run(const CommandContext &, QTextStream &out, QTextStream &err)
{
    const LevelsetParts parts = LevelsetParts::readFile(levelset);
    if (parts.noLevelset)
        return asItStands(levelset, parts.error, out, err);
    if (!parts.error.isEmpty())
        return fail(err, parts.error);
    out.flush();
    const QByteArray written = LevelsetText::of(parts);
    // A write that fails is told as the output is closed: the device keeps its error.
    return out.device()->write(written) == written.size() ? CommandLine::done : CommandLine::trouble;
}
