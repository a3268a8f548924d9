#pragma once

class QMessageBox;

// A message box as tall as its text would make it can be taller than the
// screen, its buttons out of reach (a line for each of 120 files built).
// Such a box shows its first line as its text and the lines after it in a
// read-only field of its own that scrolls, named for a screen reader and
// reached by Tab, where a reader reads them line by line; the box then fits
// the screen it shows on.
namespace MessageBoxFit {

// Call once the box has its text, its icon and its buttons.
void fitScreen(QMessageBox &box);

} // namespace MessageBoxFit
