#pragma once

#include <QFont>

// The windows are laid out for the classic desktop fonts. Where those are
// missing, close free fonts of similar width stand in for them.
void registerFontSubstitutes();

// The small dialog font the converter's windows are laid out for.
QFont dialogFont();

// The family at that size in the boldest upright face it has. Where that face
// is lighter than bold (URW Gothic's Demi), its own weight is asked for, so
// that the letters are not emboldened by drawing them thicker.
QFont boldestFace(const QString &family, qreal points);
