/*
 * Keeps one non-modal progress dialog for a BuildSeries. The first programStarted creates the
 * dialog, and each later call moves its bar and label, with every label also announced through the
 * desktop. Cancel asks the series to stop after the current program, and the series' ended signal
 * deletes the box.
 */
#include "window/series_progress.h"

#include "assembly/build_series.h"
#include "desktop_services.h"

#include <QProgressDialog>

SeriesProgress::SeriesProgress(BuildSeries &series, DesktopServices &desktop, QWidget *window)
    : QObject(window)
    , m_series(series)
    , m_desktop(desktop)
    , m_window(window)
{
    connect(&m_series, &BuildSeries::programStarted, this, &SeriesProgress::programStarted);
    // Gone before the box that tells the outcome is shown.
    connect(&m_series, &BuildSeries::ended, this, [this] { delete m_box; }, Qt::DirectConnection);
}

void SeriesProgress::programStarted(int number, int count, const QString &name)
{
    m_number = number;
    m_count = count;
    // m_box is null until the first program starts, and null again once ended has deleted the box.
    if (!m_box) {
        m_box = new QProgressDialog(QString(), QStringLiteral("Cancel"), 0, count, m_window);
        m_box->setObjectName(QStringLiteral("seriesprogress"));
        m_box->setWindowTitle(QStringLiteral("Glyphon"));
        m_box->setWindowModality(Qt::NonModal);
        // With these off, reaching the maximum neither hides nor resets the box; only ended
        // removes it.
        m_box->setAutoClose(false);
        m_box->setAutoReset(false);
        connect(m_box, &QProgressDialog::canceled, this, &SeriesProgress::stop);
        m_box->show();
    }
    m_box->setMaximum(count);
    // The bar shows the programs already finished: starting program 2 of 5 sets it to 1 of 5.
    m_box->setValue(number - 1);
    const QString text = QStringLiteral("Building program %1 of %2, %3...").arg(number).arg(count).arg(name);
    m_box->setLabelText(text);
    m_desktop.announce(text);
}

// The dialog hides itself as it is cancelled: it is shown again, saying what it waits for.
void SeriesProgress::stop()
{
    m_series.stopAfterThisProgram();
    // Removing the Cancel button keeps the box from being cancelled again while the running
    // program finishes.
    m_box->setCancelButton(nullptr);
    const QString text = QStringLiteral("Stopping once program %1 of %2 is built...").arg(m_number).arg(m_count);
    m_box->setLabelText(text);
    m_box->setValue(m_number - 1);
    m_box->show();
    m_desktop.announce(text);
}
