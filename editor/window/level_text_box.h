#pragma once

#include <QDialog>

class DesktopServices;
class EditorDocument;
class QLabel;
class QPlainTextEdit;

// Edit > Level as Text: the level in the grid as 7 lines of 12 letters in
// a plain text field, which speech and braille read line by line and which
// is typed over or pasted into. OK puts it into the grid as one step that
// Undo takes back; a wrong letter or line is told by its line and column,
// the box stays open and the grid as it was.
class LevelTextBox : public QDialog {
    Q_OBJECT

public:
    LevelTextBox(EditorDocument &document, DesktopServices &desktop, QWidget *parent = nullptr);

    void accept() override;

private:
    EditorDocument &m_document;
    DesktopServices &m_desktop;
    QPlainTextEdit *m_text;
    QLabel *m_problem;
};
