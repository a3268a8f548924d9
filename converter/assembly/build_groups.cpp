/*
 * Turns a list of inputs into the groups that a BuildSeries builds. each() first makes a program
 * name from every input's file name, and refuses the whole list if two inputs would share a name.
 * Otherwise it makes one group per input, in the inputs' order: a group that says why the input is
 * refused, or one made by one(). one() gives a single whole request, or, with split, the requests
 * and shared folder of parts that SplitText::split returns.
 */
#include "assembly/build_groups.h"

#include "assembly/build_target.h"
#include "printed_name.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace BuildGroups {

BuildSeries::Group one(const QString &input, const QString &typedName, const BuildRun::Request &options, bool split)
{
    BuildRun::Request request = options;
    // Whole, so that nothing depends on a current folder.
    request.inputPath = input.isEmpty() ? input : QDir::toNativeSeparators(QFileInfo(input).absoluteFilePath());
    request.typedName = typedName;
    BuildSeries::Group group{.input = input, .name = typedName, .requests = {}, .parts = {}, .refused = {}};
    if (!split) {
        group.requests << request;
        return group;
    }
    // With split, the entries are checked before any splitting; a refused group has no requests
    // and no parts.
    if (const std::optional<QString> problem = BuildTarget::entriesProblem(input, typedName)) {
        group.refused = *problem;
        return group;
    }
    // The split's error, requests and folder of parts are taken as given; the shared folder lives
    // as long as some group holds it.
    SplitText::Split parts = SplitText::split(request);
    group.refused = parts.error;
    group.requests = parts.requests;
    group.parts = parts.folder;
    return group;
}

QList<BuildSeries::Group> each(const QStringList &inputs, const BuildRun::Request &options, bool split, QString &clash)
{
    clash.clear();
    // `names` runs parallel to `inputs`: entry `at` belongs to input `at`, and the second loop
    // relies on that.
    QList<BuildTarget::NameFromFile> names;
    QMap<QString, QStringList> inputsOfName;
    for (const QString &input : inputs) {
        names << BuildTarget::nameFromFile(input);
        if (!names.last().name.isEmpty())
            inputsOfName[names.last().name] << printedName(input);
    }
    // A QMap iterates in key order, so the clash reported is the alphabetically first name that
    // clashes.
    for (auto named = inputsOfName.cbegin(); named != inputsOfName.cend(); ++named)
        if (named.value().size() > 1) {
            // nameFromFile drops non-alphanumeric characters, so "my-file.txt" and "my file.txt"
            // both give MYFILE: "my-file.txt and my file.txt would both be built as MYFILE…", with
            // "all" for three or more, their names as printedName gives them.
            clash = QStringLiteral("%1 would %2 be built as %3; nothing was built. Build them one by one under "
                                   "names of your own.")
                        .arg(named.value().mid(0, named.value().size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ")
                                 + named.value().last(),
                             named.value().size() == 2 ? QStringLiteral("both") : QStringLiteral("all"), named.key());
            return {};
        }
    QList<BuildSeries::Group> groups;
    for (qsizetype at = 0; at < inputs.size(); ++at) {
        const QString &input = inputs[at];
        // A name problem is reported before a missing file, so an input whose name cannot be made
        // is refused for its name even when it is absent.
        if (!names[at].problem.isEmpty())
            groups << BuildSeries::Group{.input = input, .name = {}, .requests = {}, .parts = {}, .refused = names[at].problem};
        else if (!QFileInfo::exists(input))
            groups << BuildSeries::Group{.input = input, .name = names[at].name, .requests = {}, .parts = {},
                                         .refused = QStringLiteral("The input file %1 does not exist.").arg(printedName(input))};
        else if (BuildSeries::Group group = one(input, names[at].name, options, split); group.parts && group.requests.size() == 1)
            // Only a text too large is split: one that fits is its own program, named as without --split.
            groups << one(input, names[at].name, options, false);
        else
            groups << group;
    }
    return groups;
}

} // namespace BuildGroups
