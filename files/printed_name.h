#pragma once

#include <QString>

// A file's name, or any word a user typed, as the command lines print it:
// with the system's separators, and, when it holds a control character (a
// line end, an escape), quoted as a shell would read it back
// ($'out\nwarning'), so that no word can start a line of its own or steer
// the terminal.
QString printedName(const QString &path);
