#pragma once

#include <QString>

// A file's name as a user gives it, made into one that Qt opens as a file: a
// relative name that begins with ':' (":notes.txt", a name like any other)
// would be taken for one of the program's built-in resources, found missing,
// or not looked at before it is written over.
inline QString fileSystemPath(const QString &name)
{
    return name.startsWith(u':') ? QStringLiteral("./") + name : name;
}
