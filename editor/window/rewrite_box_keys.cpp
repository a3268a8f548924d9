/*
 * Keeps the one table of the Rewrite box's keys and looks entries up in it by the button's object
 * name, stopping the program when a name has no entry.
 */
#include "window/rewrite_box_keys.h"

#include <cstring>

const std::vector<RewriteBoxKey> &rewriteBoxKeys()
{
    // A function-local static, built on the first call and then returned by reference, so the
    // lookups and Help > Keys read the same entries; only Redo has an alternative key.
    static const std::vector<RewriteBoxKey> keys{
        {"replace", "Replace with the Grid", QKeySequence(Qt::CTRL | Qt::Key_G)},
        {"delete", "Delete", QKeySequence(QKeySequence::Delete)},
        {"moveup", "Move Up", QKeySequence(Qt::CTRL | Qt::Key_Up)},
        {"movedown", "Move Down", QKeySequence(Qt::CTRL | Qt::Key_Down)},
        {"duplicate", "Duplicate", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"setcount", "Set the Count", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"join", "Join Levelsets", QKeySequence(Qt::CTRL | Qt::Key_J)},
        {"undo", "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"redo", "Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {"save", "Save: replace the levelset", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"saveas", "Save As...: write a copy", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"close", "Close", QKeySequence(Qt::Key_Escape)},
    };
    return keys;
}

const RewriteBoxKey &rewriteBoxKey(const char *name)
{
    // A linear search that compares C-string contents, not pointers, and returns the first match.
    for (const RewriteBoxKey &key : rewriteBoxKeys())
        if (std::strcmp(key.name, name) == 0)
            return key;
    // Every button's name is in the table: a name missing is a slip in the code.
    qFatal("The Rewrite box has no key for %s", name);
}
