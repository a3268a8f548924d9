/*
 * Carries out the desktop services on Qt Widgets. Dialogs and message boxes are modal and parented
 * to m_dialogParent. Printing removes a PDF that was cut short, and progress is shown in a box
 * that appears late. Child commands run through m_commands, and window and box places are kept in
 * one INI file in the user's configuration folder. Choosers return an empty string or list on
 * cancel, except chooseSaveFile, which returns the initial name, and chooseOpenFile, which returns
 * the last path opened. startCommand and setCurrentFolder leave their reason for failing in
 * m_error.
 */
#include "qt_desktop_services.h"

#include "announcement.h"
#include "file_filter.h"
#include "message_box_fit.h"
#include "picture_chooser.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include "file_stamp.h"
#include "regular_file.h"
#include "window_place.h"

QtDesktopServices::QtDesktopServices(QString title, ProgramVersion version)
    : m_title(std::move(title))
    , m_version(version)
{
    // Installed on the application rather than on one window, the filter sees the Show event of
    // every widget, so boxes opened anywhere are fitted too; qApp must already exist.
    qApp->installEventFilter(&m_screenFit);
}

QString QtDesktopServices::askText(const QString &prompt, const QString &title)
{
    QInputDialog dialog(m_dialogParent);
    dialog.setObjectName(QStringLiteral("askText"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // Wide enough for its title bar to show the whole title: the dialog's
    // layout sizes it from its field.
    if (auto *field = dialog.findChild<QLineEdit *>())
        field->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(title) + 120);
    // A cancel gives an empty string, the same as an empty answer.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString QtDesktopServices::chooseSaveFile(const QString &filter, int filterIndex, const QString &initialName,
                                          const QString &title)
{
    QFileDialog dialog(m_dialogParent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name that already exists is accepted without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList nameFilters = qtNameFilters(filter);
    dialog.setNameFilters(nameFilters);
    // filterIndex counts from 1: with filters A and B, 2 selects B, while 0 or 3 keeps the
    // dialog's own first.
    if (filterIndex >= 1 && filterIndex <= nameFilters.size())
        dialog.selectNameFilter(nameFilters[filterIndex - 1]);
    dialog.selectFile(initialName);
    // On cancel the initial name comes back unchanged, the same as if it had been chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return initialName;
    return dialog.selectedFiles().constFirst();
}

QString QtDesktopServices::chooseOpenFile(const QString &filter, const QString &startFolder)
{
    QFileDialog dialog(m_dialogParent);
    if (!startFolder.isEmpty())
        dialog.setDirectory(startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile lets a name that does not exist yet be accepted as well.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(qtNameFilters(filter));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_lastOpenPath = dialog.selectedFiles().constFirst();
    // m_lastOpenPath outlives the call: a cancel returns the previous choice, or an empty string
    // before any.
    return m_lastOpenPath;
}

QString QtDesktopServices::chooseFolder(const QString &title, const QString &startFolder)
{
    QFileDialog dialog(m_dialogParent, title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtDesktopServices::chooseFileToRead(const QString &filter, const QString &title, const QString &startPath)
{
    QFileDialog dialog(m_dialogParent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only an existing file can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(qtNameFilters(filter));
    if (!startPath.isEmpty())
        dialog.selectFile(startPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QStringList QtDesktopServices::chooseFilesToRead(const QString &filter, const QString &title, const QString &startFolder)
{
    QFileDialog dialog(m_dialogParent, title, startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Several existing files may be chosen at once; their full paths are returned.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(qtNameFilters(filter));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

std::optional<DesktopServices::PictureChoice> QtDesktopServices::choosePicture(const QString &title, const QString &prompt, int count,
                                                    const std::function<QImage(int number)> &picture,
                                                    const PictureTexts &texts)
{
    // The chooser is modal; chosen and marked are read after exec, while it still exists.
    PictureChooser chooser(title, prompt, count, picture, m_dialogParent, texts);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return PictureChoice{chooser.chosen(), chooser.marked()};
}

DesktopServices::Printed QtDesktopServices::printPages(const QString &title,
                                                      const std::function<Printed(QPagedPaintDevice &device)> &draw)
{
    // HighResolution makes the printer report its own resolution to the painting code, not the
    // screen's.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, m_dialogParent);
    dialog.setWindowTitle(QStringLiteral("Print %1").arg(title));
    if (dialog.exec() != QDialog::Accepted)
        return Printed::Cancelled;
    // Only printing to a PDF file leaves a file behind that may need removing; a printer has no
    // file name here.
    const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    // The stamp taken before drawing is what later tells whether this run touched the file.
    const std::optional<FileStamp> before = file.isEmpty() ? std::nullopt : FileStamp::at(file);
    const Printed drawn = draw(printer);
    // Success needs both the drawing's own Done and a printer without an error; anything else
    // aborts.
    if (drawn == Printed::Done && printer.printerState() != QPrinter::Error)
        return Printed::Done;
    // abort ends the print run, so nothing more is sent for this job.
    printer.abort();
    // A PDF file cut short is no sheet; a file the drawing never began to write stays as it was.
    if (!file.isEmpty() && FileStamp::at(file) != before)
        QFile::remove(file);
    // A cancel by the drawing is passed on as Cancelled; a printer error after Done becomes
    // Failed.
    return drawn == Printed::Cancelled ? Printed::Cancelled : Printed::Failed;
}

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    // None, and any value the switch does not list, give NoIcon after the switch.
    switch (icon) {
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A modal progress box: setting its value lets the window's events in, and
// it appears only when the task lasts.
class ProgressBox : public ProgressReport {
public:
    // The bar always runs from 0 to 1000, whatever total is, so a large byte count never has to
    // fit the dialog's int range.
    ProgressBox(const QString &title, const QString &text, qint64 total, QWidget *parent)
        : m_dialog(text, QStringLiteral("Cancel"), 0, steps, parent)
        , m_total(total)
    {
        m_dialog.setObjectName(QStringLiteral("progress"));
        m_dialog.setWindowTitle(title);
        m_dialog.setWindowModality(Qt::ApplicationModal);
        // Shown only once the work has lasted half a second.
        m_dialog.setMinimumDuration(500);
        m_dialog.setAutoClose(false);
        // With both off, reaching 1000 leaves the box shown at full; it closes only when this
        // object is destroyed.
        m_dialog.setAutoReset(false);
    }

    bool advance(qint64 done) override
    {
        // done is clamped to total and scaled to steps: 250 of 1000000 gives 0, 500000 gives 500,
        // and anything past total gives 1000; a total of 0 or less keeps the bar at 0.
        m_dialog.setValue(m_total > 0 ? static_cast<int>(std::min(done, m_total) * steps / m_total) : 0);
        // false asks the caller to stop; the box itself stops nothing.
        return !m_dialog.wasCanceled();
    }

private:
    static constexpr int steps = 1000;
    QProgressDialog m_dialog;
    const qint64 m_total;
};

} // namespace

std::unique_ptr<ProgressReport> QtDesktopServices::showProgress(const QString &title, const QString &text, qint64 total)
{
    // The box lives as long as the returned object and goes when it is destroyed.
    return std::make_unique<ProgressBox>(title, text, total, m_dialogParent);
}

void QtDesktopServices::showMessage(const QString &text, MessageIcon icon)
{
    // Every message box carries the program title as its window title.
    QMessageBox box(boxIcon(icon), m_title, text, QMessageBox::Ok, m_dialogParent);
    MessageBoxFit::fitScreen(box);
    box.exec();
}

QString QtDesktopServices::chooseFileToWrite(const QString &filter, const QString &title, const QString &suggestedPath)
{
    QFileDialog dialog(m_dialogParent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(qtNameFilters(filter));
    dialog.selectFile(suggestedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtDesktopServices::confirm(const QString &text, const QString &action, ConfirmDefault answer)
{
    // Cancel is built in and the action is added with AcceptRole; Escape maps to Cancel.
    QMessageBox box(QMessageBox::Question, m_title, text, QMessageBox::Cancel, m_dialogParent);
    QPushButton *actionButton = box.addButton(action, QMessageBox::AcceptRole);
    if (answer == ConfirmDefault::Action)
        box.setDefaultButton(actionButton);
    else
        box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // Escape, Cancel and closing the box all give false: only a click on the action button gives
    // true.
    return box.clickedButton() == actionButton;
}

QString QtDesktopServices::showMessageWithActions(const QString &text, MessageIcon icon, const QStringList &actions)
{
    QMessageBox box(boxIcon(icon), m_title, text, QMessageBox::Ok, m_dialogParent);
    for (const QString &action : actions)
        box.addButton(action, QMessageBox::ActionRole);
    // OK stays the default button, so Enter answers OK, not one of the actions.
    box.setDefaultButton(QMessageBox::Ok);
    // With more than one button no Escape is found by itself: it answers OK, as every message box does.
    box.setEscapeButton(QMessageBox::Ok);
    MessageBoxFit::fitScreen(box);
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    // Returns the clicked action's text, or an empty string for OK, Escape or a box closed without
    // a click.
    return clicked && clicked != box.button(QMessageBox::Ok) ? clicked->text() : QString();
}

bool QtDesktopServices::openFolder(const QString &folder)
{
    // Returns false when the desktop cannot open the folder.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void QtDesktopServices::beep()
{
    QApplication::beep();
}

// In the box the user works in, else the window: a reader speaks news of the active window.
void QtDesktopServices::announce(const QString &sentence)
{
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    // With no window at all, the dialog parent is used, which may itself be null.
    if (!window)
        window = m_dialogParent;
    Announcement::say(window, sentence);
}

QString QtDesktopServices::clipboardText()
{
    // Reads the system clipboard's text, which is empty when the clipboard holds none.
    return QGuiApplication::clipboard()->text();
}

void QtDesktopServices::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

bool QtDesktopServices::startCommand(const QString &program, const QStringList &arguments, CommandFinished finished,
                                     CommandSaid said)
{
    // Commands run in the program's current folder at the moment of the call, as setCurrentFolder
    // last set it.
    const bool started = m_commands.start(program, arguments, QDir::currentPath(), std::move(finished), std::move(said));
    // Copied on every call, so a command that starts clears an earlier error.
    m_error = m_commands.errorString();
    return started;
}

void QtDesktopServices::stopCommands()
{
    m_commands.stop();
}

bool QtDesktopServices::setCurrentFolder(const QString &folder)
{
    const bool changed = QDir::setCurrent(folder);
    // Success clears m_error as well, so it only ever tells of this call.
    m_error = changed ? QString() : QStringLiteral("the folder %1 cannot be made the current folder.")
                                        .arg(QDir::toNativeSeparators(folder));
    return changed;
}

QString QtDesktopServices::currentFolder()
{
    // Given with Qt's forward slashes, unlike programFolder, which uses the platform's own
    // separators.
    return QDir::currentPath();
}

QString QtDesktopServices::programFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString QtDesktopServices::programTitle()
{
    return m_title;
}

ProgramVersion QtDesktopServices::programVersion()
{
    return m_version;
}

QString QtDesktopServices::placeFile() const
{
    // The lowercased title names the file, so two programs with different titles keep separate
    // places; the title "Editor", for example, gives editor-window.ini.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/quarnix-tools/%1-window.ini").arg(m_title.toLower());
}

// A place is kept only in a regular file, as every choice is; one that no
// screen shows any more gives way to the usual one.
QPoint QtDesktopServices::windowPlace(const QPoint &usual)
{
    const QString file = placeFile();
    // A problem that RegularFile reports at the path, or no file yet, gives the usual place
    // without reading anything.
    if (RegularFile::problemAt(file) || !QFileInfo::exists(file))
        return usual;
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->geometry();
    // A fresh QSettings for each call reads the file as it stands on disk.
    return WindowPlace::chosen(QSettings(file, QSettings::IniFormat).value(QStringLiteral("place")), screens, usual);
}

void QtDesktopServices::rememberWindowPlace(const QPoint &place)
{
    const QString file = placeFile();
    if (RegularFile::problemAt(file))
        return;
    // The temporary QSettings writes the value out when it is destroyed at the end of the
    // statement.
    QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("place"), place);
}

std::optional<QRect> QtDesktopServices::boxPlace(const QString &box)
{
    const QString file = placeFile();
    if (RegularFile::problemAt(file) || !QFileInfo::exists(file))
        return std::nullopt;
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->geometry();
    // Each box is kept under its own key in the boxes group, beside the window's place in the same
    // file.
    return WindowPlace::chosenArea(QSettings(file, QSettings::IniFormat).value(QStringLiteral("boxes/") + box), screens);
}

void QtDesktopServices::rememberBoxPlace(const QString &box, const QRect &place)
{
    const QString file = placeFile();
    // With a problem at the path, nothing is written and nothing is reported.
    if (RegularFile::problemAt(file))
        return;
    QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("boxes/") + box, place);
}

void QtDesktopServices::endProgram()
{
    // Windows are closed first, so each one gets its close event before the event loop is told to
    // end.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}
