#pragma once

#include "about_box.h"
#include "build_run.h"
#include "desktop_command_runner.h"

#include <QMainWindow>
#include <QPointer>

class DesktopServices;
class QAction;
class QCheckBox;
class QLineEdit;
class QProgressDialog;

// The converter's window: choose an input, type an output name, and build the
// listing into the program folder, which then starts the assembler script.
class ConverterWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ConverterWindow(DesktopServices &desktop, QWidget *parent = nullptr);

    // The About box while one is open.
    AboutBox *aboutBox() const { return m_about; }
    // Whether a listing is being written; a build started meanwhile is refused,
    // as it is while the assembler script of the last build runs.
    bool isConverting() const { return m_run.isConverting(); }
    // The build the window drives.
    BuildRun &buildRun() { return m_run; }

signals:
    // The listing of a build is written, or failed, or was cancelled.
    void conversionEnded();

private:
    void buildControls();
    void buildMenus();

    void open();
    void build();
    void showAbout();

    void showProgress(const QString &name);
    void buildEnded(const BuildRun::Report &report);

    DesktopServices &m_desktop;
    QString m_inputPath;
    QLineEdit *m_inputText = nullptr;
    QLineEdit *m_outputText = nullptr;
    QCheckBox *m_lineSplit = nullptr;
    QAction *m_lfLineEnds = nullptr;
    QPointer<AboutBox> m_about;
    DesktopCommandRunner m_runner;
    BuildRun m_run;
    QProgressDialog *m_progress = nullptr;
};
