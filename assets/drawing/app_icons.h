#pragma once

#include <QImage>
#include <QList>

// The programs' icons for the desktop's menu, square and with a transparent
// background: a walled level of tiles for Tessary, the notepad of the About
// box for Glyphon. Drawn from the same pictures as the programs show.
namespace AppIcons {

// The sizes the icon theme holds, in pixels.
const QList<int> &sizes();

QImage tessary(int size);
QImage glyphon(int size);

} // namespace AppIcons
