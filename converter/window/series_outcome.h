#pragma once

#include "assembly/build_series.h"

#include <QString>
#include <QStringList>

// What the window's one box says once a series of builds has ended: for a
// split text, its programs made, or the one that failed, or where it was
// stopped; for several files, one line for each file, made or why not.
namespace SeriesOutcome {

struct Told {
    QString text;
    bool anyMade = false;
    bool allMade = false;
    // The inputs that were too large for one program: a split builds them.
    QStringList tooLarge;
    // A text whose line ends ran lines together: LF Line Ends keeps them apart.
    bool lineEndsRunOn = false;
};

// `folder` is where the programs were built.
Told of(const BuildSeries &series, const QString &folder);

} // namespace SeriesOutcome
