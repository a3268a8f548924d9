/*
 * Turns a finished BuildSeries into the text and flags of the single outcome box. `of` uses the
 * split-text wording when the series has one group built in parts, and the per-file wording
 * otherwise. Both wordings gather each group's programs by group index, list the names of those
 * made, and add line-end notes and the series' sentences about earlier programs. `of` then appends
 * the LF Line Ends hint when any note was added. The Told flags tell the caller whether anything
 * or everything was made, and which inputs were too large for one program.
 */
#include "window/series_outcome.h"

#include "printed_name.h"

#include <QFileInfo>

namespace SeriesOutcome {

namespace {

// A reason as a sentence of the box: ended with a full stop.
QString sentence(const QString &reason)
{
    // A reason that already ends in a full stop is kept as it is, so "Too large." does not become
    // "Too large..".
    return reason.endsWith(u'.') ? reason : reason + u'.';
}

// Why a program was not made, as the box of a single build says it.
QString reasonOf(const BuildRun::Report &report)
{
    // A build whose assembler script ran is explained by the script's outcome summary, and any
    // other report by its failure text.
    return report.kind == BuildRun::Report::Kind::ScriptEnded ? report.outcome.summary() : report.failure();
}

// What the line ends of one input's programs did to its text, named
// `whole`: none, or sentences. A text whose lines all end in LF alone is told once,
// of the whole text; lines ended by LF alone among CR LF ones, of each part.
QString lineEndNotes(const QList<BuildSeries::Program> &programs, bool parts, const QString &whole)
{
    QString notes;
    // The LF-alone sentence is told once per text, however many of its programs report it. The
    // counted LF-only lines are told for each program, under the part's name when the text was
    // split.
    bool lfAloneTold = false;
    for (const BuildSeries::Program &program : programs) {
        const BuildRun::Report &report = program.report;
        if (report.lfWithoutCr && !lfAloneTold)
            notes += QStringLiteral(" %1 ends its lines with LF alone, so it is one line on the calculator.").arg(whole);
        lfAloneTold = lfAloneTold || report.lfWithoutCr;
        if (report.lfOnlyLines.count > 0) {
            QString told = report.lfOnlyLines.told(parts ? QStringLiteral("The part %1").arg(program.name) : whole);
            // The phrase becomes a sentence: its first letter is upper-cased, with a space before
            // it and a full stop after it.
            told[0] = told[0].toUpper();
            notes += u' ' + told + u'.';
        }
    }
    return notes;
}

// Each program keeps its group's index, so a group's programs are picked out of the series' flat
// list in their built order.
QList<BuildSeries::Program> programsOf(const BuildSeries &series, int group)
{
    QList<BuildSeries::Program> programs;
    for (const BuildSeries::Program &program : series.programs())
        if (program.group == group)
            programs << program;
    return programs;
}

// Only programs that were made count, so a failed last program is left out of the list.
QStringList madeNames(const QList<BuildSeries::Program> &programs)
{
    QStringList names;
    for (const BuildSeries::Program &program : programs)
        if (program.made())
            names << program.name;
    return names;
}

// Each sentence the series has about earlier programs of this group goes on its own line after the
// text.
QString earlierTold(const BuildSeries &series, int group, const QString &folder)
{
    QString told;
    for (const QString &sentence : series.earlier(group).told(folder))
        told += u'\n' + sentence;
    return told;
}

// The programs of one split text.
Told ofSplitText(const BuildSeries &series, const QString &folder)
{
    Told told;
    // A split text is group 0, the only group.
    const QList<BuildSeries::Program> programs = programsOf(series, 0);
    const QStringList made = madeNames(programs);
    const int count = series.count();
    const QString where = printedName(folder);
    told.anyMade = !made.isEmpty();
    // Everything was made only when the made count equals the series' count of programs. A stopped
    // or failed series falls short of it.
    told.allMade = made.size() == count;
    if (series.stopped()) {
        // The number of programs built is where the series stopped. For example, 3 programs built
        // of 5 reads "after program 3 of 5".
        told.text = QStringLiteral("Stopped, as asked, after program %1 of %2: %3 made in %4; the programs after it were "
                                   "not built.")
                        .arg(programs.size())
                        .arg(count)
                        .arg(made.join(QStringLiteral(", ")), where);
    } else if (!told.allMade) {
        // The last program built is the one named as not made.
        const BuildSeries::Program &failed = programs.last();
        told.text = QStringLiteral("Program %1 of %2, %3, was not made, and the programs after it were not built. %4")
                        .arg(programs.size())
                        .arg(count)
                        .arg(failed.name, reasonOf(failed.report));
        if (!made.isEmpty())
            told.text += QStringLiteral("\nMade before it: %1.").arg(made.join(QStringLiteral(", ")));
    } else if (count == 1) {
        // Here every program was made, so `made` holds exactly the one name.
        told.text = QStringLiteral("The text was built as one program, %1, in %2. It fits a calculator's free memory.")
                        .arg(made.constFirst(), where);
    } else {
        told.text = QStringLiteral("The text was split into %1 programs: %2, in %3. Each fits a calculator's free memory, "
                                   "one at a time.")
                        .arg(count)
                        .arg(made.join(QStringLiteral(", ")), where);
    }
    const QString notes = lineEndNotes(programs, true, QStringLiteral("The text"));
    told.lineEndsRunOn = !notes.isEmpty();
    told.text += notes;
    told.text += earlierTold(series, 0, folder);
    return told;
}

// One line for each file.
Told ofFiles(const BuildSeries &series, const QString &folder)
{
    Told told;
    QStringList lines;
    int filesMade = 0;
    for (int at = 0; at < series.groups().size(); ++at) {
        const BuildSeries::Group &group = series.groups()[at];
        const QString file = printedName(QFileInfo(group.input).fileName());
        const QList<BuildSeries::Program> programs = programsOf(series, at);
        const QStringList made = madeNames(programs);
        told.anyMade = told.anyMade || !made.isEmpty();
        QString line;
        // The cases are tried in order: refused before building, nothing built because the series
        // stopped first, a failed last program, stopped partway, or all made.
        if (!group.refused.isEmpty()) {
            line = QStringLiteral("%1: not built. %2").arg(file, sentence(group.refused));
        } else if (programs.isEmpty()) {
            line = QStringLiteral("%1: not built, as asked.").arg(file);
        } else if (!programs.last().made()) {
            const BuildSeries::Program &failed = programs.last();
            line = QStringLiteral("%1: %2 not made. %3").arg(file, failed.name, sentence(failed.report.failure()));
            // Too-large failures are collected so the caller can offer a split build. The closing
            // hint below names Build Split for them.
            if (failed.report.tooLarge)
                told.tooLarge << group.input;
        } else if (made.size() < group.requests.size()) {
            line = QStringLiteral("%1: %2 made; the programs after them were not built, as asked.")
                       .arg(file, made.join(QStringLiteral(", ")));
        } else {
            ++filesMade;
            line = group.parts ? QStringLiteral("%1: made as %2.").arg(file, made.join(QStringLiteral(", ")))
                               : QStringLiteral("%1: %2 made.").arg(file, made.constFirst());
        }
        // A file built in parts gets its LF-only notes by part name, and a whole file by its own
        // name.
        const QString notes = lineEndNotes(programs, static_cast<bool>(group.parts), file);
        told.lineEndsRunOn = told.lineEndsRunOn || !notes.isEmpty();
        line += notes;
        lines << line + earlierTold(series, at, folder);
    }
    // Only fully made files count, so any refused, failed or stopped file keeps allMade false.
    told.allMade = filesMade == series.groups().size();
    told.text = QStringLiteral("%1 of %2 files were made into programs in %3:")
                    .arg(filesMade)
                    .arg(series.groups().size())
                    .arg(printedName(folder));
    // The stop sentence goes before the count line. programs().size() is how many programs were
    // built across all files.
    if (series.stopped())
        told.text.prepend(QStringLiteral("Stopped, as asked, after program %1 of %2. ").arg(series.programs().size()).arg(series.count()));
    told.text += u'\n' + lines.join(u'\n');
    if (!told.tooLarge.isEmpty())
        told.text += QStringLiteral("\nBuild Split builds each text too large as programs that each fit a calculator's free "
                                    "memory, one at a time.");
    return told;
}

} // namespace

Told of(const BuildSeries &series, const QString &folder)
{
    // Only a single group built in parts gets the split-text wording. One whole file, or several
    // files, gets one line per file.
    Told told = series.groups().size() == 1 && series.groups().constFirst().parts ? ofSplitText(series, folder)
                                                                                   : ofFiles(series, folder);
    if (told.lineEndsRunOn)
        told.text += QStringLiteral("\nOptions > LF Line Ends makes a LF alone end a line.");
    return told;
}

} // namespace SeriesOutcome
