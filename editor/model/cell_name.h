#pragma once

#include <QString>

// A cell as every sentence names it, with rows and columns counted from 1:
// "row 3, column 5". `row` and `column` count from 0.
inline QString cellName(int row, int column)
{
    return QStringLiteral("row %1, column %2").arg(row + 1).arg(column + 1);
}
