#pragma once

#include "assembly/build_series.h"

// The groups of programs that inputs make for a BuildSeries: one program
// for an input, or the programs of its split text; an input that cannot be
// built is a group that says why and builds nothing.
namespace BuildGroups {

// `input` built as `typedName`, with the folders and settings of `options`.
// A group keeps its input as given; its requests name it whole.
BuildSeries::Group one(const QString &input, const QString &typedName, const BuildRun::Request &options, bool split);

// Each input under the name made of its file's name (BuildTarget::nameFromFile);
// an input whose name cannot be made, or that is missing, says why. Nothing
// is built when two inputs would take one name: `clash` says so then, and
// no group is given. With `split`, a text that fits one program is built
// whole under its name; only those too large are split.
QList<BuildSeries::Group> each(const QStringList &inputs, const BuildRun::Request &options, bool split, QString &clash);

} // namespace BuildGroups
