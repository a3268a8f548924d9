#pragma once

#include <QString>
#include <QStringList>

// Turns a filter text of "description|pattern" pairs into Qt name filters:
// "Text Files (*.txt) |*.txt" becomes "Text Files (*.txt)". A description
// without a pattern is kept as it is.
QStringList qtNameFilters(const QString &filter);
