/*
 * Reads the report of one assembler script run and decides whether that build made its calculator
 * files. Each report line is matched against four prefixes. Then the output folder is checked for
 * both NAME.83p and NAME.8xp. The build counts as made only when all the signals agree. When it
 * was not made, one reason is chosen in a fixed order of priority. summary() turns the outcome
 * into message-box text.
 */
#include "assembly/build_outcome.h"
#include "printed_name.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace {

// At most 1 << 20 = 1048576 bytes of the report are read; the rest is ignored.
constexpr qsizetype largestReport = 1 << 20;

} // namespace

QString BuildOutcome::summary() const
{
    if (!made)
        return QStringLiteral("No calculator files were made. %1").arg(reason);
    QStringList names;
    for (const QString &file : files)
        names << QFileInfo(file).fileName();
    // With files out/PROG.83p and out/PROG.8xp and 512 bytes, this gives "Made PROG.83p and
    // PROG.8xp in <folder>: a program of 512 bytes."
    QString text = QStringLiteral("Made %1 in %2")
                       .arg(names.join(QStringLiteral(" and ")),
                            printedName(QFileInfo(files.constFirst()).absolutePath()));
    // -1 means the report never gave the size.
    if (programBytes >= 0)
        text += QStringLiteral(": a program of %1 bytes").arg(programBytes);
    text += u'.';
    for (const QString &warning : warnings)
        text += QStringLiteral("\nWarning: %1").arg(warning);
    return text;
}

BuildOutcome readBuildOutcome(const QString &folder, const QString &name, int exitCode, const QByteArray &report)
{
    BuildOutcome outcome;
    // An error line that says nothing is still an error.
    std::optional<QString> lastError;
    bool wrote = false;
    // At most 18 digits, so toLongLong always fits in a qint64, whose largest value has 19 digits.
    static const QRegularExpression assembled(QStringLiteral("^Assembled (\\d{1,18}) bytes$"));
    const QStringList lines = QString::fromLocal8Bit(report.left(largestReport)).split(u'\n');
    for (const QString &line : lines) {
        // Each later error line replaces the earlier one, so the last error is the one reported;
        // mid(7) drops "error: ".
        if (line.startsWith(QLatin1String("error: ")))
            lastError = line.mid(7).trimmed();
        else if (line.startsWith(QLatin1String("warning: ")))
            outcome.warnings << line.mid(9);
        else if (line.startsWith(QLatin1String("Wrote ")))
            wrote = true;
        else if (const QRegularExpressionMatch match = assembled.match(line); match.hasMatch())
            outcome.programBytes = match.captured(1).toLongLong();
    }

    for (const char *extension : {".83p", ".8xp"}) {
        const QString file = QDir(folder).filePath(name + QLatin1String(extension));
        if (QFileInfo(file).isFile())
            outcome.files << file;
    }
    // All four conditions must hold: exit code 0, a "Wrote" line, no error line, and both files
    // present.
    outcome.made = exitCode == 0 && wrote && !lastError && outcome.files.size() == 2;
    if (outcome.made)
        return outcome;

    // Cleared so that a failed build lists no files, even when older files of the name still lie
    // in the folder.
    outcome.files.clear();
    const QString log = printedName(QDir(folder).filePath(name + QStringLiteral(".log")));
    // Priority order: the error's own text, then an error line that was empty, then a run that was
    // stopped, then the exit code. For example, "undefined label" becomes "Undefined label.".
    if (lastError && !lastError->isEmpty())
        outcome.reason = lastError->left(1).toUpper() + lastError->mid(1);
    else if (lastError)
        outcome.reason = QStringLiteral("The assembler script told of an error without saying which; %1 may tell.").arg(log);
    else if (exitCode < 0)
        outcome.reason = QStringLiteral("The assembler script was stopped before it ended.");
    else
        outcome.reason = QStringLiteral("The assembler script ended with code %1; %2 may tell why.")
                             .arg(QString::number(exitCode), log);
    if (!outcome.reason.endsWith(u'.'))
        outcome.reason += u'.';
    return outcome;
}
