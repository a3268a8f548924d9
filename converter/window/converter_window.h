#pragma once

#include "window/about_box.h"
#include "assembly/build_run.h"
#include "window/desktop_command_runner.h"
#include "assembly/glyphon_settings.h"
#include "assembly/output_folder.h"
#include "assembly/build_series.h"

#include <QMainWindow>
#include <QPointer>

class DesktopServices;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QLineEdit;
class QProgressDialog;

// The converter's window: choose an input (File > Open, Recent Inputs, a
// file dropped on the window, or the program's argument), type an output
// name, and build the listing into the output folder, which then starts the
// assembler script. Several files, dropped or chosen with File > Build
// Several Files, are each built under the name made of theirs. What it
// remembers between runs lies in `settings`.
class ConverterWindow : public QMainWindow {
    Q_OBJECT

public:
    // With a data folder, the programs that split texts make are recorded
    // there, so that a later split removes those it did not build again.
    ConverterWindow(DesktopServices &desktop, GlyphonSettings &settings, const QString &input = {},
                    const QString &dataFolder = {}, QWidget *parent = nullptr);

    // Where builds write their files, and why it is not the folder chosen.
    const OutputFolder &outputFolder() const { return m_outputFolder; }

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

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void buildOutputFolderLine(QWidget *canvas);

    void open();
    void setInput(const QString &path);
    void showRecentInputs();
    void chooseOutputFolder();
    // The output folder for a folder chosen (empty: none), with its note.
    OutputFolder outputFolderFor(const QString &chosen) const;
    void showOutputFolder();
    void tellSettingsProblem();
    void build();
    void buildAs(const QString &input, const QString &typedName);
    // The folders and settings that a build started now takes.
    BuildRun::Request options() const;
    // A series of builds into the output folder, when it can take them.
    void startSeries(const QList<BuildSeries::Group> &groups);
    void buildSplit(const QString &input, const QString &typedName);
    void chooseSeveralFiles();
    void buildEach(const QStringList &inputs, bool split);
    void seriesEnded();
    void showAbout();

    void showProgress(const QString &name);
    void showScriptWaits(const QString &line);
    void buildEnded(const BuildRun::Report &report);

    DesktopServices &m_desktop;
    QString m_inputPath;
    QString m_lastInput;     // what the last build built, to build it again
    QString m_lastTypedName;
    QLineEdit *m_inputText = nullptr;
    QLineEdit *m_outputText = nullptr;
    QCheckBox *m_lineSplit = nullptr;
    QAction *m_lfLineEnds = nullptr;
    QPointer<AboutBox> m_about;
    GlyphonSettings &m_settings;
    bool m_settingsProblemTold = false;
    OutputFolder m_outputFolder;
    QLabel *m_outputFolderLine = nullptr;
    QMenu *m_recentInputs = nullptr;
    DesktopCommandRunner m_runner;
    BuildRun m_run;
    BuildSeries *m_series = nullptr;
    QProgressDialog *m_progress = nullptr;
    QProgressDialog *m_waiting = nullptr;
};
