/*
 * Checks one levelset from the command line. The reader's summary goes to LevelsetCheck, and its
 * lines are printed to out before anything else. A problem ends the run at once. Otherwise the
 * file is opened again and scanned for notes that a merge conflict left, each told on err with its
 * line number. Warnings are told only when neither a problem nor a conflict refused the levelset.
 */
#include "command_line/check_command.h"

#include "levelset/levelset_check.h"
#include "levelset/levelset_reader.h"

#include "printed_name.h"
#include "regular_file.h"

#include <QFile>

#include <QTextStream>

#include <fcntl.h>

QString CheckCommand::optionHelp() const
{
    return QStringLiteral(
        "  --check LEVELSET     Tell each levelset's header line, its count and its levels; exit 1\n"
        "                       when a record is not well-formed or a count does not match.\n"
        "  --allow-fewer        With --check: fewer levels than the header declares only warn,\n"
        "                       for a levelset still growing.\n");
}

TessaryCommand::Took CheckCommand::takeOption(const QString &option, WordReader &words)
{
    return flag(option, u"--allow-fewer", allowFewer, words);
}

std::optional<QString> CheckCommand::takePositionals(const QStringList &words)
{
    // Exactly one word is taken. None, or two such as OLD and NEW, is refused with the message
    // returned, and levelset stays as it was.
    if (words.size() != 1)
        return QStringLiteral("--check takes one LEVELSET.");
    levelset = words.first();
    return std::nullopt;
}

int CheckCommand::run(const CommandContext &, QTextStream &out, QTextStream &err)
{
    const QString name = printedName(levelset);
    // The verdict holds the lines to print, the warnings and at most one problem. allowFewer
    // decides whether a header that declares more levels than follow is a problem or only a
    // warning.
    const LevelsetCheck::Verdict verdict = LevelsetCheck::of(LevelsetReader::summarize(levelset), name, allowFewer);
    for (const QString &line : verdict.lines)
        out << line << '\n';
    // The problem is refused only after the lines are out, so the user still sees the header and
    // counts that led to it.
    if (verdict.problem)
        return CommandLine::refuse(err, u"tessary", *verdict.problem);
    // A conflict a merge left is no levelset to pass, as a pre-commit check or a build reads it.
    QFile file;
    // A file that cannot be opened here is not refused again: the summary above already passed it,
    // and only the conflict scan is skipped.
    if (RegularFile::openInto(file, levelset, O_RDONLY, QIODevice::ReadOnly).ok()) {
        const QList<LevelsetCheck::ConflictLeft> left = LevelsetCheck::conflictsLeft(file);
        for (const LevelsetCheck::ConflictLeft &conflict : left)
            err << "tessary: " << name << ": line " << conflict.line << ": a merge conflict is left: "
                << printedName(conflict.note) << '\n';
        // One conflict is named "the conflict", more by their count: three give "settle the 3
        // conflicts".
        if (!left.isEmpty())
            return CommandLine::refuse(err, u"tessary",
                                       QStringLiteral("%1: settle %2, then remove the note lines.")
                                           .arg(name, left.size() == 1 ? QStringLiteral("the conflict")
                                                                       : QStringLiteral("the %1 conflicts").arg(left.size())));
    }
    // Warnings come last, on err, and only for a levelset that nothing refused.
    for (const QString &warning : verdict.warnings)
        err << "tessary: warning: " << warning << '\n';
    return CommandLine::done;
}
