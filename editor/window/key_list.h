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

// The text of Help > Keys: the actions' keys and `more`, group by group.
QString text(const QList<QAction *> &actions, const QList<Line> &more);

} // namespace KeyList
