#pragma once

#include <QString>

// Whether both paths lead to one file, by any spelling and through links;
// two paths to no file yet are the same when they will be.
bool isSameFile(const QString &first, const QString &second);
