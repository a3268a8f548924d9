/*
 * Declares the Qt Widgets implementation of the desktop services interface. It keeps the program's
 * title and version, a guarded pointer to the window that dialogs are parented to, the last path
 * opened, the last error, a process runner for child commands, and a screen-fitting event filter.
 * setDialogParent may be called at any time. Until it is called, or once that window is destroyed,
 * dialogs open without a parent.
 */
#pragma once

#include "desktop_services.h"
#include "process_runner.h"
#include "screen_fit.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// The desktop services on a Qt Widgets desktop.
class QtDesktopServices : public DesktopServices {
public:
    // Installs the screen-fitting filter on the application, so it must be made after the
    // QApplication exists.
    QtDesktopServices(QString title, ProgramVersion version);

    // The window the dialogs and boxes are centred on; none by default.
    void setDialogParent(QWidget *parent) { m_dialogParent = parent; }

    QString askText(const QString &prompt, const QString &title) override;
    // Returns initialName on cancel; filterIndex counts from 1.
    QString chooseSaveFile(const QString &filter, int filterIndex, const QString &initialName,
                           const QString &title) override;
    // On cancel, returns the last path this object opened, not an empty string.
    QString chooseOpenFile(const QString &filter, const QString &startFolder) override;
    QString chooseFolder(const QString &title, const QString &startFolder) override;
    QStringList chooseFilesToRead(const QString &filter, const QString &title, const QString &startFolder) override;
    QString chooseFileToRead(const QString &filter, const QString &title, const QString &startPath = {}) override;
    QString chooseFileToWrite(const QString &filter, const QString &title, const QString &suggestedPath) override;
    // Cancel is the default button unless answer is Action; the result is true only when the
    // action button is clicked.
    bool confirm(const QString &text, const QString &action, ConfirmDefault answer = ConfirmDefault::Cancel) override;
    std::optional<PictureChoice> choosePicture(const QString &title, const QString &prompt, int count,
                                     const std::function<QImage(int number)> &picture,
                                     const PictureTexts &texts = {}) override;
    Printed printPages(const QString &title, const std::function<Printed(QPagedPaintDevice &device)> &draw) override;
    std::unique_ptr<ProgressReport> showProgress(const QString &title, const QString &text, qint64 total) override;
    using DesktopServices::showMessage;
    void showMessage(const QString &text, MessageIcon icon) override;
    // Returns the clicked action's text, or an empty string for OK or Escape.
    QString showMessageWithActions(const QString &text, MessageIcon icon, const QStringList &actions) override;
    bool openFolder(const QString &folder) override;
    void beep() override;
    void announce(const QString &sentence) override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    // Without a finished callback the command is started detached and never watched.
    bool startCommand(const QString &program, const QStringList &arguments, CommandFinished finished,
                      CommandSaid said) override;
    void stopCommands() override;
    bool setCurrentFolder(const QString &folder) override;
    QString currentFolder() override;
    QString programFolder() override;
    QString programTitle() override;
    ProgramVersion programVersion() override;
    QPoint windowPlace(const QPoint &usual) override;
    void rememberWindowPlace(const QPoint &place) override;
    std::optional<QRect> boxPlace(const QString &box) override;
    void rememberBoxPlace(const QString &box, const QRect &place) override;
    void endProgram() override;
    // Set only by startCommand and setCurrentFolder.
    QString errorString() const override { return m_error; }

private:
    QString m_title;
    ProgramVersion m_version;
    // QPointer turns null when the window is destroyed, so a gone window is never used as a
    // parent.
    QPointer<QWidget> m_dialogParent;
    // Kept between calls to chooseOpenFile, and returned when it is cancelled.
    QString m_lastOpenPath;
    QString m_error;
    // Where the window's place is kept: ~/.config/quarnix-tools/TITLE-window.ini.
    QString placeFile() const;
    // Commands whose end is awaited are let finish their work when the program ends.
    ProcessRunner m_commands;
    // Every window and box is shown wholly on its screen.
    ScreenFit::Keeper m_screenFit;
};
