#pragma once

#include "assembly/build_run.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class MadeFiles;

// A text too large for a calculator's free memory, split into programs
// NAME1, NAME2, ...: the text is cut where an author would cut it (see
// TextSplit), each part written to a temporary folder of its own, never
// beside the input or the output, and made a build request of its own.
namespace SplitText {

// A text that needs more parts than this is refused.
inline constexpr int mostParts = 99;

// The requests of a split text, in order, and the folder that holds the
// parts' texts until they are built; or why the text cannot be split: the
// input cannot be read, it needs too many parts, or it is one of the files
// that a part's build writes.
struct Split {
    QList<BuildRun::Request> requests;
    std::shared_ptr<QTemporaryDir> folder;
    QString error;
};

// Splits the text of `request` into parts that each define at most `limit`
// program bytes, writing each to a file of its own in `folder`.
Split split(const BuildRun::Request &request, const QString &folder, qint64 limit);
// The same in a temporary folder of its own, named after this process
// (glyphon-split-PID-XXXXXX): those that a killed build left are removed
// first, its user's alone and only of processes that are gone.
Split split(const BuildRun::Request &request);

// The files a program named `name` has in `folder`: its listing, its log and its calculator files.
QStringList filesOf(const QString &folder, const QString &name);

// What became of the parts that an earlier split of the same name made
// beyond those built now: removed (all their files were as that split made
// them), or left (a program of such a name built alone, a part changed since).
struct Earlier {
    QStringList removed;
    QStringList left;
    // None, or a sentence for what was removed and one for what was left.
    QStringList told(const QString &folder) const;
};

// Removes the parts of earlier splits of `typedName` in `folder` that the
// record holds as made and that are not among `built`, and names them.
Earlier clearEarlier(const QString &typedName, const QString &folder, const QStringList &built, MadeFiles &record);

// Where the parts made are recorded, in the program's data folder.
QString recordIn(const QString &dataFolder);

} // namespace SplitText
