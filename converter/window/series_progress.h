#pragma once

#include <QObject>
#include <QPointer>

class BuildSeries;
class DesktopServices;
class QProgressDialog;
class QWidget;

// The box a series of builds shows while it runs: which program of how many
// is being built, said to a screen reader too. Its Cancel builds no program
// after the one that runs, and the box says so until that one has ended.
class SeriesProgress : public QObject {
    Q_OBJECT

public:
    SeriesProgress(BuildSeries &series, DesktopServices &desktop, QWidget *window);

private:
    void programStarted(int number, int count, const QString &name);
    void stop();

    BuildSeries &m_series;
    DesktopServices &m_desktop;
    QWidget *m_window;
    QPointer<QProgressDialog> m_box;
    int m_number = 0;
    int m_count = 0;
};
