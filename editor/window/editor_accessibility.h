#pragma once

class QWidget;

// What a screen reader sees of the editor window: the level grid as a
// table of its cells, and the window's inside without the pictures that
// only decorate a control beside them. Installed once, before the window
// is built; each call after the first does nothing.
void installEditorAccessibility();

// A picture that shows what the control beside it names: a reader hears the control alone.
void markDecoration(QWidget *picture);
bool isDecoration(const QWidget *widget);
// The window's inside, whose decorations a reader does not hear.
void markForm(QWidget *form);
