#pragma once

#include "desktop_services.h"

#include <QPointer>
#include <QWidget>

// The desktop services on a Qt Widgets desktop.
class QtDesktopServices : public DesktopServices {
public:
    QtDesktopServices(QString title, ProgramVersion version);

    // The window the dialogs and boxes are centred on; none by default.
    void setDialogParent(QWidget *parent) { m_dialogParent = parent; }

    QString askText(const QString &prompt, const QString &title) override;
    QString chooseSaveFile(const QString &filter, int filterIndex, const QString &initialName,
                           const QString &title) override;
    QString chooseOpenFile(const QString &filter) override;
    void showMessage(const QString &text) override;
    void beep() override;
    bool startCommand(const QString &program, const QStringList &arguments, QString &failure) override;
    bool setCurrentFolder(const QString &folder) override;
    QString programFolder() override;
    QString programTitle() override;
    ProgramVersion programVersion() override;
    void endProgram() override;

private:
    QString m_title;
    ProgramVersion m_version;
    QPointer<QWidget> m_dialogParent;
    QString m_lastOpenPath;
};
