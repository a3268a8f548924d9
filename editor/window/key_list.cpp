/*
 * describe stores an action's group, and optionally a fixed name, as properties of the action.
 * entries later reads those properties from every action that has a shortcut and lists it by its
 * menu path, adds the extra lines, and orders everything by group. matching then keeps the entries
 * whose text holds a filter.
 */
#include "window/key_list.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

#include <map>

namespace KeyList {

namespace {

// The property names written by describe and read back by entries.
constexpr const char *groupProperty = "keyGroup";
constexpr const char *commandProperty = "keyCommand";

QString heading(Group group)
{
    switch (group) {
    case Group::Kind: return QStringLiteral("Choose a kind");
    case Group::Tools: return QStringLiteral("Tools");
    case Group::Grid: return QStringLiteral("The grid and its cursor");
    case Group::Level: return QStringLiteral("The level");
    case Group::Files: return QStringLiteral("Files and levelsets");
    case Group::RewriteBox: return QStringLiteral("The Rewrite box");
    case Group::Help: return QStringLiteral("Help");
    // Other falls through to the closing return, as would any value outside the enum.
    case Group::Other: break;
    }
    return QStringLiteral("Other keys");
}

QString withoutAccessKeys(QString text)
{
    return text.remove(u'&');
}

// The menus an action stands in, from the menu bar down. A menu without a
// title is none of them: the menu bar keeps the menus it has no room for in
// such a menu of its own.
QString menuPath(const QAction *action, const QString &name)
{
    QStringList path{name};
    const QAction *within = action;
    while (within) {
        const QMenu *menu = nullptr;
        // Picks the first menu with a title among the objects holding the action; untitled menus
        // are skipped.
        for (QObject *holder : within->associatedObjects())
            if ((menu = qobject_cast<const QMenu *>(holder)) && !menu->title().isEmpty())
                break;
            else
                menu = nullptr;
        if (!menu)
            break;
        path.prepend(withoutAccessKeys(menu->title()));
        // Climbs through each menu's own action to the menu holding it, until none with a title is
        // found. "Down" in Shift in Edit gives "Edit > Shift > Down".
        within = menu->menuAction();
    }
    return path.join(QStringLiteral(" > "));
}

} // namespace

void describe(QAction *action, Group group, const QString &command)
{
    action->setProperty(groupProperty, static_cast<int>(group));
    // An empty command leaves any name given earlier in place.
    if (!command.isEmpty())
        action->setProperty(commandProperty, command);
}

QString Entry::spoken() const
{
    QString words = what;
    // Only the first separator becomes " menu, ", so "Edit > Shift > Down" is read "Edit menu,
    // Shift, Down".
    const qsizetype first = words.indexOf(QLatin1String(" > "));
    if (first >= 0)
        words.replace(first, 3, QStringLiteral(" menu, "));
    return words.replace(QLatin1String(" > "), QLatin1String(", "));
}

QList<Entry> entries(const QList<QAction *> &actions, const QList<Line> &more)
{
    std::map<Group, QList<Line>> groups;
    for (const QAction *action : actions) {
        // Actions without keys, and separators, are not listed.
        if (action->shortcuts().isEmpty() || action->isSeparator())
            continue;
        const QVariant group = action->property(groupProperty);
        const QString command = action->property(commandProperty).toString();
        // The name comes from the command property, else the text, else the tooltip, with
        // access-key marks removed.
        const QString name = withoutAccessKeys(!command.isEmpty() ? command
                                               : !action->text().isEmpty() ? action->text()
                                                                           : action->toolTip());
        QStringList keys;
        for (const QKeySequence &key : action->shortcuts())
            keys << key.toString(QKeySequence::NativeText);
        // An action with no group property goes under Other. The group is carried by the map key,
        // so the line's own group field is unused here.
        groups[group.isValid() ? static_cast<Group>(group.toInt()) : Group::Other].append(
            {Group::Other, keys.join(QStringLiteral(", ")), menuPath(action, name)});
    }
    for (const Line &line : more)
        groups[line.group].append(line);
    QList<Entry> listed;
    // The map runs in Group's declared order, so headings follow the enum with Other last. Within
    // a group, action lines come before the extra lines.
    for (const auto &[group, lines] : groups)
        for (const Line &line : lines)
            listed.append({heading(group), line.keys, line.what});
    return listed;
}

QList<Entry> matching(const QList<Entry> &entries, const QString &filter)
{
    // The filter is trimmed, so spaces around it do not stop matches.
    const QString wanted = filter.trimmed();
    QList<Entry> kept;
    for (const Entry &entry : entries)
        if (entry.task.contains(wanted, Qt::CaseInsensitive) || entry.keys.contains(wanted, Qt::CaseInsensitive)
            || entry.what.contains(wanted, Qt::CaseInsensitive))
            kept.append(entry);
    return kept;
}

} // namespace KeyList
