#pragma once

class QLineEdit;

// A field's frame is drawn a little darker than the window's colour; in a
// dark or high-contrast palette that is black on black, and an empty field
// (Output File) cannot be seen. Such a field gets a frame between its text
// and its background colours; in any other palette it keeps the system's.
namespace FieldFrames {

void keepVisible(QLineEdit &field);

} // namespace FieldFrames
