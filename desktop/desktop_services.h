#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;

// The standard picture of a message box.
enum class MessageIcon { None, Information, Warning };

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// A task under way on the window's thread: its progress is shown, with a
// Cancel button, once it has lasted half a second. Destroying it closes
// what was shown.
class ProgressReport {
public:
    virtual ~ProgressReport() = default;
    // Tells how much of the whole is done; false once the user has cancelled.
    virtual bool advance(qint64 done) = 0;
};

// What the programs ask of the desktop besides their own windows. Called from
// the window thread only; the dialogs and boxes are modal.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // A one-line text question; empty text when cancelled.
    virtual QString askText(const QString &prompt, const QString &title) = 0;
    // A save dialog. `filter` is "description|pattern|..." (a description may
    // stand alone); `filterIndex` counts from 1. Gives back `initialName`
    // unchanged when cancelled; never asks about replacing a file.
    virtual QString chooseSaveFile(const QString &filter, int filterIndex, const QString &initialName,
                                   const QString &title) = 0;
    // An open dialog, showing `startFolder` first when it is given; the chosen
    // file need not exist. Gives back the last path it gave back when
    // cancelled, empty before any choice.
    virtual QString chooseOpenFile(const QString &filter, const QString &startFolder) = 0;
    // A dialog that chooses a folder, starting at `startFolder`; empty text when cancelled.
    virtual QString chooseFolder(const QString &title, const QString &startFolder) = 0;
    // An open dialog with a title, for a file that must exist, showing the
    // folder of `startPath` first with that file chosen when it is given;
    // empty text when cancelled.
    virtual QString chooseFileToRead(const QString &filter, const QString &title, const QString &startPath = {}) = 0;
    // The same for one file or more, showing `startFolder` first; none when cancelled.
    virtual QStringList chooseFilesToRead(const QString &filter, const QString &title, const QString &startFolder) = 0;
    // A save dialog for a file of the program's own making, showing
    // `suggestedPath` first; empty text when cancelled. It asks nothing of a
    // file that exists: the caller decides.
    virtual QString chooseFileToWrite(const QString &filter, const QString &title, const QString &suggestedPath) = 0;
    // A question with a button for `action` and a Cancel button; true when
    // the user chose the action. Enter answers Cancel, or the action where
    // the user asked for it (`ConfirmDefault::Action`); Escape answers Cancel.
    enum class ConfirmDefault { Cancel, Action };
    virtual bool confirm(const QString &text, const QString &action, ConfirmDefault answer = ConfirmDefault::Cancel) = 0;
    // What is told of each picture: the text under it (its number when
    // there is none) and its tip, also read by a screen reader; with a
    // `markHint`, a drag across a picture marks a part of it, and the hint
    // tells what for.
    struct PictureTexts {
        std::function<QString(int number)> caption;
        std::function<QString(int number)> tip;
        QString markHint;
        // What a picture shows, as a reader is told ("level"), and the name of
        // the list of them; "picture" and "Pictures" when empty.
        QString itemName;
        QString listName;
    };
    // The picture chosen, and the part of it marked by a drag (in its
    // pixels) when it was chosen so.
    struct PictureChoice {
        int number = 0;
        std::optional<QRect> marked;
    };
    // Numbered pictures 1 to `count` to choose one of, each drawn by
    // `picture` only when it is shown; nothing when cancelled.
    virtual std::optional<PictureChoice> choosePicture(const QString &title, const QString &prompt, int count,
                                                       const std::function<QImage(int number)> &picture,
                                                       const PictureTexts &texts = {}) = 0;
    // The system's print dialog for the document `title`: to a printer where
    // there is one, or to a PDF file. When the user prints, `draw` draws the
    // pages on the device chosen, in its page layout, and tells whether it
    // drew them all, was cancelled or failed. Pages not all drawn are sent to
    // no printer, and a PDF file they began is removed.
    enum class Printed { Done, Cancelled, Failed };
    virtual Printed printPages(const QString &title, const std::function<Printed(QPagedPaintDevice &device)> &draw) = 0;
    // The progress of a task of `total` units that runs on the window's thread.
    virtual std::unique_ptr<ProgressReport> showProgress(const QString &title, const QString &text, qint64 total) = 0;
    // A box with the text, no icon and one OK button, captioned with the program title.
    void showMessage(const QString &text) { showMessage(text, MessageIcon::None); }
    // The same box with a standard icon.
    virtual void showMessage(const QString &text, MessageIcon icon) = 0;
    // The box with OK and a button for each of `actions`, OK the default;
    // the action the user pressed, or empty text for OK.
    virtual QString showMessageWithActions(const QString &text, MessageIcon icon, const QStringList &actions) = 0;
    // Shows the folder in the desktop's file manager; false when it cannot.
    virtual bool openFolder(const QString &folder) = 0;
    virtual void beep() = 0;
    // Tells a screen reader `sentence` at once, in the window that has the
    // keyboard: what a command changed, a choice, a refusal, a count.
    virtual void announce(const QString &sentence) = 0;
    // The text on the desktop's clipboard, and putting text there.
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString &text) = 0;
    // Told once, on the window thread, when a started command has ended: its
    // exit code, or -1 when it did not end by itself, and what it wrote on
    // its standard output.
    using CommandFinished = std::function<void(int exitCode, const QByteArray &output)>;
    // Told each line an awaited command writes on its standard output, as it writes it.
    using CommandSaid = std::function<void(const QByteArray &line)>;

    // Starts `program` with `arguments` in the current folder without waiting.
    // The arguments reach the program as they are: no shell splits or reads them.
    // False, with the reason in errorString(), when it cannot be started.
    // Without `finished` nothing comes back; with it, the end of the command
    // is told and its standard output is kept for it (its errors still go to ours),
    // and `said` is told each of its lines as it comes.
    virtual bool startCommand(const QString &program, const QStringList &arguments, CommandFinished finished,
                              CommandSaid said) = 0;
    // Stops the awaited commands that still run; each tells its end.
    virtual void stopCommands() = 0;
    // False, with the reason in errorString(), when the folder cannot be the current one.
    virtual bool setCurrentFolder(const QString &folder) = 0;
    // The process's current folder.
    virtual QString currentFolder() = 0;
    // The folder holding the program, with no trailing separator unless it is a root.
    virtual QString programFolder() = 0;
    virtual QString programTitle() = 0;
    virtual ProgramVersion programVersion() = 0;
    // Where the inside of the program's window was when it was last closed,
    // when that lies on a screen now; else `usual`. The inside's place, not
    // the frame's: a window manager's frame is no part of it.
    virtual QPoint windowPlace(const QPoint &usual) = 0;
    virtual void rememberWindowPlace(const QPoint &place) = 0;
    // The place and size of the program's box called `box` (its inside) when
    // it was last closed, when that lies on a screen now; else nothing.
    virtual std::optional<QRect> boxPlace(const QString &box) = 0;
    virtual void rememberBoxPlace(const QString &box, const QRect &place) = 0;
    // Closes every window and ends the program.
    virtual void endProgram() = 0;
    // Why the last command start or change of folder failed.
    virtual QString errorString() const = 0;
};
