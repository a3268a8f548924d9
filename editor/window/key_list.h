#pragma once

#include <QList>
#include <QString>

class QAction;

// Help > Keys: every key of the window's actions, grouped by task, each
// with its menu path ("Edit > Shift > Down"), beside the keys that belong
// to no action (the grid's, the boxes'). Made from the actions themselves:
// a key given to a new action is listed, under "Other keys" when it was
// given no group.
namespace KeyList {

enum class Group { Kind, Tools, Grid, Level, Files, RewriteBox, Help, Other };

// The group an action's key is listed in, and the name it is listed by
// when its text changes with use ("Undo", not "Undo Fill").
void describe(QAction *action, Group group, const QString &command = QString());

struct Line {
    Group group;
    QString keys;
    QString what;
};

// A key as Help > Keys lists it: under the task it serves, the key (or
// keys), and what it does.
struct Entry {
    QString task;
    QString keys;
    QString what;
    // What a screen reader says of it: a menu path read as words ("Edit
    // menu, Shift, Down"), not as marks.
    QString spoken() const;
};

// The actions' keys and `more`, task by task.
QList<Entry> entries(const QList<QAction *> &actions, const QList<Line> &more);
// Those whose task, keys or words hold `filter`, whatever the case; all when it is empty.
QList<Entry> matching(const QList<Entry> &entries, const QString &filter);

} // namespace KeyList
