/*
 * A test double for desktop services: each call is logged in calls as one pipe-joined string, with
 * the operation name first and then its arguments. Answers come from queues that a test fills
 * beforehand, and each method has its own fallback when its queue is empty. Started commands keep
 * their callbacks in two parallel queues, which the test drives with commandSays and finishCommand
 * in start order. Progress reports write back into this object, and printing renders pages as PDF
 * into printed.
 */
#include "fake_desktop_services.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>

// Every logged call passes through here, so onCall, when set, sees each call right after it is
// appended and can react in the middle of an operation.
void FakeDesktopServices::record(const QString &call)
{
    calls << call;
    if (onCall)
        onCall(call);
}

// Takes the second pipe field, the text, from both kinds of message; for example
// "showMessage|Saved|warning" yields "Saved". A text that itself contains '|' is cut at its first
// pipe.
QStringList FakeDesktopServices::messages() const
{
    QStringList texts;
    for (const QString &call : calls)
        if (call.startsWith(QStringLiteral("showMessage|")) || call.startsWith(QStringLiteral("showMessageWithActions|")))
            texts << call.section(u'|', 1, 1);
    return texts;
}

// Does nothing when no command is waiting. Otherwise the oldest command's output callback is
// dropped first, then its finish callback runs. The two queues stay aligned because startCommand
// always enqueues into both together.
void FakeDesktopServices::finishCommand(int exitCode, const QByteArray &output)
{
    if (m_running.isEmpty())
        return;
    m_saying.dequeue();
    m_running.dequeue()(exitCode, output);
}

// Only the oldest running command hears the line. A command started without an output callback
// holds an empty function, so the line is ignored.
void FakeDesktopServices::commandSays(const QByteArray &line)
{
    if (!m_saying.isEmpty() && m_saying.head())
        m_saying.head()(line);
}

// Compares the whole first field, so counting "showMessage" does not include
// "showMessageWithActions" entries.
int FakeDesktopServices::count(const QString &operation) const
{
    int found = 0;
    for (const QString &call : calls)
        if (call.section(u'|', 0, 0) == operation)
            ++found;
    return found;
}

QString FakeDesktopServices::askText(const QString &prompt, const QString &title)
{
    record(QStringList{"askText", prompt, title}.join(u'|'));
    return textAnswers.isEmpty() ? QString() : textAnswers.dequeue();
}

QString FakeDesktopServices::chooseSaveFile(const QString &filter, int filterIndex, const QString &initialName,
                                            const QString &title)
{
    record(QStringList{"chooseSaveFile", filter, QString::number(filterIndex), initialName, title}.join(u'|'));
    // Unlike the other choosers, with no queued answer the initial name comes back as the chosen
    // path.
    return saveFileAnswers.isEmpty() ? initialName : saveFileAnswers.dequeue();
}

QString FakeDesktopServices::chooseOpenFile(const QString &filter, const QString &startFolder)
{
    // The start folder is added only when non-empty, so a call without one logs as
    // "chooseOpenFile|filter" with no trailing pipe.
    record((QStringList{"chooseOpenFile", filter} + (startFolder.isEmpty() ? QStringList() : QStringList{startFolder}))
               .join(u'|'));
    // The last answer is kept, so once the queue runs dry later calls repeat it instead of
    // returning empty.
    if (!openFileAnswers.isEmpty())
        m_lastOpenPath = openFileAnswers.dequeue();
    return m_lastOpenPath;
}

QString FakeDesktopServices::chooseFolder(const QString &title, const QString &startFolder)
{
    record(QStringList{"chooseFolder", title, startFolder}.join(u'|'));
    return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
}

QString FakeDesktopServices::chooseFileToRead(const QString &filter, const QString &title, const QString &startPath)
{
    record((QStringList{"chooseFileToRead", filter, title} + (startPath.isEmpty() ? QStringList() : QStringList{startPath}))
               .join(u'|'));
    return fileToReadAnswers.isEmpty() ? QString() : fileToReadAnswers.dequeue();
}

QStringList FakeDesktopServices::chooseFilesToRead(const QString &filter, const QString &title, const QString &startFolder)
{
    record(QStringList{"chooseFilesToRead", filter, title, startFolder}.join(u'|'));
    return filesToReadAnswers.isEmpty() ? QStringList() : filesToReadAnswers.dequeue();
}

std::optional<DesktopServices::PictureChoice> FakeDesktopServices::choosePicture(const QString &title, const QString &prompt, int count,
                                                      const std::function<QImage(int number)> &picture,
                                                      const PictureTexts &texts)
{
    record(QStringList{"choosePicture", title, prompt, QString::number(count)}.join(u'|'));
    // Only the first and the last picture are fetched. With count 1, picture 1 is fetched twice,
    // and a count below 1 fetches none.
    for (const int number : {1, count}) {
        if (count < 1)
            break;
        shownPictures << picture(number);
        // Without a caption callback the number itself becomes the caption, for example "3".
        shownCaptions << (texts.caption ? texts.caption(number) : QString::number(number));
        shownTips << (texts.tip ? texts.tip(number) : QString());
    }
    if (pictureAnswers.isEmpty())
        return std::nullopt;
    // The mark is optional and comes from its own queue, so marks may run out before answers do.
    return PictureChoice{pictureAnswers.dequeue(), pictureMarks.isEmpty() ? std::nullopt : std::optional(pictureMarks.dequeue())};
}

DesktopServices::Printed FakeDesktopServices::printPages(const QString &title,
                                                        const std::function<Printed(QPagedPaintDevice &device)> &draw)
{
    record(QStringLiteral("printPages|") + title);
    // A preset answer other than Done returns at once: draw is never called and printed keeps its
    // old contents.
    if (printAnswer != Printed::Done)
        return printAnswer;
    QBuffer buffer(&printed);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const Printed drawn = draw(writer);
    // What was not all drawn is printed nowhere.
    if (drawn != Printed::Done)
        printed.clear();
    return drawn;
}

namespace {

// Its destructor appends "progress closed" straight to calls, bypassing record, so onCall never
// sees that entry.
class FakeProgress : public ProgressReport {
public:
    explicit FakeProgress(FakeDesktopServices &desktop)
        : m_desktop(desktop)
    {
    }
    ~FakeProgress() override { m_desktop.calls << QStringLiteral("progress closed"); }

    bool advance(qint64 done) override
    {
        m_desktop.progressTold << done;
        if (m_desktop.whileInProgress)
            m_desktop.whileInProgress(done);
        // Cancels once progressTold holds cancelProgressAfter values. With 2, the first advance
        // returns true and the second false. A negative limit never cancels, and because
        // progressTold is not cleared here, counts carry over across reports.
        return m_desktop.cancelProgressAfter < 0 || m_desktop.progressTold.size() < m_desktop.cancelProgressAfter;
    }

private:
    FakeDesktopServices &m_desktop;
};

} // namespace

std::unique_ptr<ProgressReport> FakeDesktopServices::showProgress(const QString &title, const QString &text, qint64 total)
{
    record(QStringList{"showProgress", title, text, QString::number(total)}.join(u'|'));
    return std::make_unique<FakeProgress>(*this);
}

void FakeDesktopServices::showMessage(const QString &text, MessageIcon icon)
{
    // Only warning and information icons add a third field; any other icon logs just the text.
    QStringList call{"showMessage", text};
    if (icon == MessageIcon::Warning)
        call << "warning";
    else if (icon == MessageIcon::Information)
        call << "information";
    record(call.join(u'|'));
}

QString FakeDesktopServices::chooseFileToWrite(const QString &filter, const QString &title, const QString &suggestedPath)
{
    record(QStringList{"chooseFileToWrite", filter, title, suggestedPath}.join(u'|'));
    return fileToWriteAnswers.isEmpty() ? QString() : fileToWriteAnswers.dequeue();
}

bool FakeDesktopServices::confirm(const QString &text, const QString &action, ConfirmDefault answer)
{
    QStringList call{"confirm", text, action};
    if (answer == ConfirmDefault::Action)
        call << QStringLiteral("default");
    record(call.join(u'|'));
    // An empty queue counts as declined.
    return !confirmAnswers.isEmpty() && confirmAnswers.dequeue();
}

QString FakeDesktopServices::showMessageWithActions(const QString &text, MessageIcon icon, const QStringList &actions)
{
    // Unlike showMessage, other icons log "none", and all actions are joined with commas into one
    // field.
    const QString shown = icon == MessageIcon::Warning ? QStringLiteral("warning")
                        : icon == MessageIcon::Information ? QStringLiteral("information") : QStringLiteral("none");
    record(QStringList{"showMessageWithActions", text, shown, actions.join(u',')}.join(u'|'));
    return actionAnswers.isEmpty() ? QString() : actionAnswers.dequeue();
}

bool FakeDesktopServices::openFolder(const QString &folder)
{
    record(QStringList{"openFolder", folder}.join(u'|'));
    return folderOpens;
}

void FakeDesktopServices::beep()
{
    record(QStringLiteral("beep"));
}

QString FakeDesktopServices::clipboardText()
{
    // Only the fact of the read is logged, not the text returned.
    record(QStringLiteral("clipboardText"));
    return clipboard;
}

void FakeDesktopServices::setClipboardText(const QString &text)
{
    record(QStringLiteral("setClipboardText"));
    clipboard = text;
}

bool FakeDesktopServices::startCommand(const QString &program, const QStringList &arguments, CommandFinished finished,
                                       CommandSaid said)
{
    // Each argument becomes its own pipe field after the program.
    record((QStringList{"startCommand", program} + arguments).join(u'|'));
    // m_error is overwritten on every start, so an empty startFailure also clears an earlier
    // error.
    m_error = startFailure;
    if (!startFailure.isEmpty())
        return false;
    // A command without a finish callback is never queued, so finishCommand and commandSays cannot
    // reach it.
    if (finished) {
        m_running.enqueue(std::move(finished));
        m_saying.enqueue(std::move(said));
    }
    return true;
}

void FakeDesktopServices::stopCommands()
{
    record(QStringLiteral("stopCommands"));
}

bool FakeDesktopServices::setCurrentFolder(const QString &folder)
{
    record(QStringList{"setCurrentFolder", folder}.join(u'|'));
    // Fails when currentFolderChanges is false. When movesProcessFolder is set, it changes the
    // process working folder and fails if Qt refuses. A failure leaves currentFolderPath
    // unchanged.
    if (!currentFolderChanges || (movesProcessFolder && !QDir::setCurrent(folder))) {
        m_error = QStringLiteral("the folder %1 cannot be made the current folder.").arg(folder);
        return false;
    }
    currentFolderPath = folder;
    return true;
}

QString FakeDesktopServices::currentFolder()
{
    // Reports the real process folder when movesProcessFolder is set, otherwise the path last set
    // here.
    return movesProcessFolder ? QDir::currentPath() : currentFolderPath;
}

QString FakeDesktopServices::programFolder()
{
    return folder;
}

QString FakeDesktopServices::programTitle()
{
    return title;
}

ProgramVersion FakeDesktopServices::programVersion()
{
    return version;
}

QPoint FakeDesktopServices::windowPlace(const QPoint &usual)
{
    // Returns the caller's usual place until rememberWindowPlace has been called.
    return rememberedPlace.value_or(usual);
}

void FakeDesktopServices::rememberWindowPlace(const QPoint &place)
{
    rememberedPlace = place;
}

std::optional<QRect> FakeDesktopServices::boxPlace(const QString &box)
{
    // An unknown box yields no place, not an empty rectangle.
    return boxPlaces.contains(box) ? std::optional<QRect>(boxPlaces.value(box)) : std::nullopt;
}

void FakeDesktopServices::rememberBoxPlace(const QString &box, const QRect &place)
{
    boxPlaces.insert(box, place);
}

void FakeDesktopServices::endProgram()
{
    record(QStringLiteral("endProgram"));
}
