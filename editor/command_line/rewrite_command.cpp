/*
 * Implements the --rewrite command. takeOption collects the step options into `steps` in the order
 * given and notes where the result goes. takePositionals then checks for exactly one levelset, at
 * least one step and a single destination. run opens the levelset with LevelsetRewrite and applies
 * each step in turn. It then saves in place with a backup, writes to the standard output, or
 * writes a new file; a failing step ends the run before any save.
 */
#include "command_line/rewrite_command.h"

#include "levelset/levelset_reader.h"
#include "levelset/levelset_rewrite.h"

#include "file_path.h"
#include "made_files.h"
#include "printed_name.h"

#include <QFile>
#include <QTextStream>

#include <unistd.h>

namespace {

// Every refusal in this file goes through here, so each reason is printed under the name "tessary"
// and the code CommandLine::refuse answers is returned.
int fail(QTextStream &err, const QString &reason)
{
    return CommandLine::refuse(err, u"tessary", reason);
}

// Applies one step to the rewrite in memory and answers false on failure. Only a --replace whose
// other levelset cannot be read fills `problem`; other failures leave it empty, and run then takes
// the reason from the rewrite's errorString.
bool apply(LevelsetRewrite &rewrite, const RewriteCommand::Step &step, QString &problem)
{
    using Kind = RewriteCommand::Step::Kind;
    switch (step.kind) {
    case Kind::Replace: {
        // The other level is read afresh for each --replace step, so two steps can take tiles from
        // two different files.
        const LevelsetReader::Level other = LevelsetReader::readLevel(step.otherLevelset, step.otherLevel);
        if (!other.error.isEmpty()) {
            // The value is printed again from its parsed parts, so the other levelset appears as
            // fileSystemPath gave it rather than as typed.
            problem = QStringLiteral("--replace %1: %2")
                          .arg(printedName(QStringLiteral("%1=%2:%3").arg(step.level).arg(step.otherLevelset).arg(step.otherLevel)),
                               other.error);
            return false;
        }
        return rewrite.replace(step.level, other.tiles);
    }
    case Kind::Delete:
        return rewrite.remove(step.level);
    case Kind::Move:
        return rewrite.move(step.level, step.to);
    case Kind::Duplicate:
        return rewrite.duplicate(step.level);
    case Kind::SetCount:
        return rewrite.setCounts();
    case Kind::Join:
        return rewrite.join();
    }
    // Reached only for a value outside the enumeration, since the switch names each Kind.
    return false;
}

// The rewritten levelset on the standard output, for a build to take in;
// the levelset itself is only read. Nothing else is written there.
int writeToStandardOutput(LevelsetRewrite &rewrite, QTextStream &err)
{
    // The levelset's bytes go through this unbuffered file on the descriptor itself, not through
    // `out`, so nothing printed by the command mixes with them.
    QFile standardOutput;
    if (!standardOutput.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(err, QStringLiteral("Cannot write to the standard output: %1").arg(standardOutput.errorString()));
    if (!rewrite.write(standardOutput))
        return fail(err, QStringLiteral("Cannot write the levelset to the standard output: %1").arg(rewrite.errorString()));
    return CommandLine::done;
}

} // namespace

QStringList RewriteCommand::usage() const
{
    return {QStringLiteral("--rewrite LEVELSET COMMAND... [--output FILE | --output - | --in-place]")};
}

QString RewriteCommand::optionHelp() const
{
    return QStringLiteral(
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
        "  --in-place           Replace LEVELSET, keeping the old one as LEVELSET.bak.\n");
}

// Each step option appends a step, so --delete 3 --delete 3 gives two deletions applied in turn; a
// word that is none of these options is NotMine, so the parser may offer it to another command.
TessaryCommand::Took RewriteCommand::takeOption(const QString &option, WordReader &words)
{
    using Kind = Step::Kind;
    static const std::pair<QLatin1String, Kind> stepOptions[] = {
        {QLatin1String("--replace"), Kind::Replace},     {QLatin1String("--delete"), Kind::Delete},
        {QLatin1String("--move"), Kind::Move},           {QLatin1String("--duplicate"), Kind::Duplicate},
        {QLatin1String("--set-count"), Kind::SetCount},  {QLatin1String("--join"), Kind::Join},
    };
    for (const auto &[name, kind] : stepOptions)
        if (option == name)
            return takeStep(option, kind, words) ? Took::Taken : Took::Refused;
    // Which file is written is said once: a second answer is no afterthought to take silently.
    if (option == QLatin1String("--in-place")) {
        // m_given holds both --in-place and --output, so once() refuses only a repeat of the same
        // option; giving both is caught later in takePositionals.
        if (!words.once(option, m_given))
            return Took::Refused;
        inPlace = true;
        return Took::Taken;
    }
    if (option == QLatin1String("--output")) {
        // An empty value passes here; takePositionals then finds --output in m_given with `output`
        // empty and refuses it.
        if (!words.once(option, m_given) || !words.takeValue(option, output))
            return Took::Refused;
        // "-" is the standard output, no file.
        if (output != QLatin1String("-"))
            output = fileSystemPath(output);
        return Took::Taken;
    }
    return Took::NotMine;
}

// --set-count and --join take no value; every other step reads the next word, for example --move
// 4:2 gives level 4 and to 2.
bool RewriteCommand::takeStep(const QString &option, Step::Kind kind, WordReader &words)
{
    Step step;
    step.kind = kind;
    if (kind == Step::Kind::SetCount || kind == Step::Kind::Join) {
        steps.push_back(step);
        return true;
    }
    QString value;
    if (!words.takeValue(option, value))
        return false;
    if (kind == Step::Kind::Replace) {
        // N=OTHER:M; the file's name may hold = and : itself.
        const qsizetype equals = value.indexOf(u'=');
        const qsizetype colon = value.lastIndexOf(u':');
        // The first = and the last : split the value, so the name keeps any = or : in between:
        // 3=a=b:c.z80:5 gives level 3, file a=b:c.z80, level 5. The = must come after position 0
        // and the : at least two places after it, so neither number nor the name is empty.
        if (equals <= 0 || colon <= equals + 1 || !WordReader::levelNumber(value.left(equals), step.level)
            || !WordReader::levelNumber(value.mid(colon + 1), step.otherLevel))
            return words.refuse(QStringLiteral("--replace takes N=OTHER.z80:M, not %1.").arg(printedName(value)));
        step.otherLevelset = fileSystemPath(value.mid(equals + 1, colon - equals - 1));
    } else if (kind == Step::Kind::Move) {
        // Exactly one colon: 4:2 moves level 4 to the place of level 2, while 4:2:1 or a bare 4 is
        // refused.
        if (value.count(u':') != 1 || !WordReader::levelNumber(value.section(u':', 0, 0), step.level)
            || !WordReader::levelNumber(value.section(u':', 1, 1), step.to))
            return words.refuse(QStringLiteral("--move takes N:M, two level numbers, not %1.").arg(printedName(value)));
    } else if (!WordReader::levelNumber(value, step.level)) {
        // --delete and --duplicate take a bare level number from 1.
        return words.refuse(QStringLiteral("%1 takes a level number, not %2.").arg(option, printedName(value)));
    }
    steps.push_back(step);
    return true;
}

// Called once every option is read, so it checks what takeOption could not: the count of words,
// that a step was given, and that --output and --in-place were not both given.
std::optional<QString> RewriteCommand::takePositionals(const QStringList &words)
{
    if (words.size() != 1)
        return QStringLiteral("--rewrite takes one LEVELSET.");
    if (steps.empty())
        return QStringLiteral("--rewrite needs a command: --replace, --delete, --move, --duplicate, --set-count or --join.");
    if (inPlace && !output.isEmpty())
        return QStringLiteral("give --output FILE or --in-place, not both.");
    if (output.isEmpty() && m_given.contains(QStringLiteral("--output")))
        return QStringLiteral("--output takes a file.");
    levelset = words.first();
    return std::nullopt;
}

// Steps run in the order given against the rewrite in memory; only after all of them succeed is a
// save attempted.
int RewriteCommand::run(const CommandContext &context, QTextStream &out, QTextStream &err)
{
    LevelsetRewrite::Opened opened = LevelsetRewrite::open(levelset);
    if (!opened.rewrite)
        return fail(err, opened.error);
    LevelsetRewrite &rewrite = *opened.rewrite;
    for (const Step &step : steps) {
        QString problem;
        if (!apply(rewrite, step, problem))
            return fail(err, (problem.isEmpty() ? rewrite.errorString() : problem) + QStringLiteral(" Nothing was written."));
    }
    if (inPlace) {
        // The record of backups kept in the data folder is handed to saveInPlace; the text about
        // removed backups that the rewrite gives back is printed below.
        MadeFiles backupsMade(LevelsetRewrite::backupRecordIn(context.dataFolder));
        if (!rewrite.saveInPlace(backupsMade))
            return fail(err, rewrite.errorString());
        out << "Wrote " << LevelsetRewrite::writtenName(levelset, rewrite.writtenPath()) << ", the old one kept as "
            << printedName(rewrite.backupPath()) << '\n';
        if (const QString removed = rewrite.removedBackupsText(); !removed.isEmpty())
            out << removed << '\n';
        return CommandLine::done;
    }
    // takeOption left "-" unconverted, so only that exact word means the standard output; a file
    // named - is given as ./-.
    if (output == QLatin1String("-"))
        return writeToStandardOutput(rewrite, err);
    // Without --output the result goes beside the levelset under LevelsetRewrite::fixedName, which
    // the help gives as LEVELSET-fixed.z80.
    const QString written = output.isEmpty() ? LevelsetRewrite::fixedName(levelset) : output;
    if (!rewrite.saveAs(written))
        return fail(err, rewrite.errorString());
    out << "Wrote " << printedName(written) << '\n';
    return CommandLine::done;
}
