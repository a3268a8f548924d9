#pragma once

#include "about_box.h"

#include <QMainWindow>
#include <QPointer>

class DesktopServices;
class QCheckBox;
class QLineEdit;

// The converter's window: choose an input, type an output name, and build the
// listing into the program folder, which then starts the assembler script.
class ConverterWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ConverterWindow(DesktopServices &desktop, QWidget *parent = nullptr);

    // The About box while one is open.
    AboutBox *aboutBox() const { return m_about; }

private:
    void buildControls();
    void buildMenus();

    void open();
    void build();
    void showAbout();

    DesktopServices &m_desktop;
    QString m_inputPath;
    QLineEdit *m_inputText = nullptr;
    QLineEdit *m_outputText = nullptr;
    QCheckBox *m_lineSplit = nullptr;
    QPointer<AboutBox> m_about;
};
