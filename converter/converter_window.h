#pragma once

#include "about_box.h"
#include "asm_listing.h"

#include <QMainWindow>
#include <QPointer>

class DesktopServices;
class ListingJob;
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
    bool isConverting() const { return m_conversion != nullptr; }

signals:
    // The listing of a build is written, or failed, or was cancelled.
    void conversionEnded();

private:
    void buildControls();
    void buildMenus();

    void open();
    void build();
    void showAbout();

    void convert(const QString &folder, const QString &name);
    void conversionFinished(const ListingResult &result, const QString &folder, const QString &name);
    void startScript(const QString &folder, const QString &name);
    void scriptFinished(const QString &folder, const QString &name, int exitCode, const QByteArray &report);

    DesktopServices &m_desktop;
    QString m_inputPath;
    QLineEdit *m_inputText = nullptr;
    QLineEdit *m_outputText = nullptr;
    QCheckBox *m_lineSplit = nullptr;
    QAction *m_lfLineEnds = nullptr;
    QPointer<AboutBox> m_about;
    ListingJob *m_conversion = nullptr;
    QProgressDialog *m_progress = nullptr;
    bool m_scriptRunning = false;
};
