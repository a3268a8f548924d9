#pragma once

#include <QFont>

// The windows are laid out for the classic desktop fonts. Where those are
// missing, close free fonts of similar width stand in for them.
void registerFontSubstitutes();

// The small dialog font the converter's windows are laid out for.
QFont dialogFont();
