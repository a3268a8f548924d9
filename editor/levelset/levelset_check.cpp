/*
 * Turns the summary of a read file into what --check prints: a line per levelset, warnings, and at
 * most one problem. It also finds the merge-conflict notes still left in a levelset's text. `of`
 * walks the levelsets in file order and numbers only those that have a header. It keeps the first
 * problem a numbered levelset shows while still listing every levelset, and a refusal from
 * HeaderText::cannotContinue then takes that problem's place.
 */
#include "levelset/levelset_check.h"

#include "levelset/header_text.h"
#include "levelset/levelset_lines.h"
#include "levelset/merge_conflict.h"
#include "printed_name.h"

namespace LevelsetCheck {

namespace {

QString levelsFollow(qint64 levels)
{
    // Words the count for a sentence: 1 gives "1 level follows" and 3 gives "3 levels follow".
    return levels == 1 ? QStringLiteral("1 level follows") : QStringLiteral("%1 levels follow").arg(levels);
}

} // namespace

Verdict of(const LevelsetReader::Summary &summary, const QString &name, bool allowFewer)
{
    Verdict verdict;
    // A count is printed as a name is: what the file holds cannot steer the terminal.
    QString problem;
    int number = 0;
    for (const LevelsetReader::Levelset &set : summary.levelsets) {
        const LevelsetReader::Header &header = set.header;
        const QString declaredCount = printedName(header.declaredCount);
        // A header line of 0 marks the levels ahead of the first header: they are listed, but they
        // take no levelset number and raise no problem here.
        if (header.line == 0) {
            verdict.lines << QStringLiteral("%1: %2 %3 before any header").arg(name).arg(set.levels)
                                 .arg(set.levels == 1 ? QStringLiteral("level") : QStringLiteral("levels"));
            continue;
        }
        ++number;
        verdict.lines << QStringLiteral("%1: levelset %2 from line %3 declares %4 and holds %5 %6")
                             .arg(name).arg(number).arg(header.line).arg(declaredCount).arg(set.levels)
                             .arg(set.levels == 1 ? QStringLiteral("level") : QStringLiteral("levels"));
        if (!problem.isEmpty())
            continue;
        const std::optional<qint64> declared = HeaderText::declared(header.declaredCount);
        // Any numbered levelset past the first means the file holds more than one header.
        if (number > 1)
            problem = QStringLiteral("%1: line %2: a second header begins levelset %3; --rewrite with --join makes one "
                                     "levelset of the file.").arg(name).arg(header.line).arg(number);
        else if (const std::optional<QString> tooMany = HeaderText::tooManyLevels(std::max(declared.value_or(0), set.levels)))
            problem = QStringLiteral("%1: line %2: the header declares %3 and %4. %5")
                          .arg(name).arg(header.countLine).arg(declaredCount, levelsFollow(set.levels), *tooMany);
        else if (declared != set.levels) {
            // Reached when the declared count differs from the levels held, or when there is no
            // declared count, since an empty optional never equals a count. For example, declared
            // 10 with 6 levels only warns under allowFewer, while declared 4 with 6 levels always
            // fails.
            const QString mismatch = QStringLiteral("%1: line %2: the header declares %3 but %4")
                                         .arg(name).arg(header.countLine).arg(declaredCount, levelsFollow(set.levels));
            // A levelset still growing may be built from the levels painted so far.
            if (allowFewer && declared && *declared > set.levels)
                verdict.warnings << mismatch + QStringLiteral(".");
            else
                problem = mismatch + QStringLiteral("; --rewrite with --set-count mends it.");
        }
    }
    // What keeps Export from going on with the file comes first, as File >
    // Continue Levelset words it; then what a whole levelset must not hold.
    if (const std::optional<QString> refusal = HeaderText::cannotContinue(summary))
        verdict.problem = QStringLiteral("%1: %2").arg(name, *refusal);
    else if (!problem.isEmpty())
        verdict.problem = problem;
    return verdict;
}

QList<ConflictLeft> conflictsLeft(QIODevice &device)
{
    QList<ConflictLeft> left;
    LevelsetLines lines(device);
    LevelsetLines::Line line;
    const std::string_view prefix = MergeConflict::notePrefix;
    // The number counts every line read, notes or not, and the loop ends on the first status that
    // is not a line.
    for (qint64 number = 1; lines.next(line) == LevelsetLines::Status::Line; ++number) {
        std::string_view text = line.text;
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        // Leading spaces and tabs were skipped above, so an indented note still counts; the note
        // keeps whatever follows the prefix.
        if (text.substr(0, prefix.size()) == prefix)
            left.push_back({number, QString::fromUtf8(text.substr(prefix.size()).data(), qsizetype(text.size() - prefix.size()))});
    }
    return left;
}

} // namespace LevelsetCheck
