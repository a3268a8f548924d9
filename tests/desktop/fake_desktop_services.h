#pragma once

#include "desktop_services.h"

#include <QMap>
#include <QQueue>
#include <QRect>
#include <QStringList>

#include <functional>

// Desktop services for tests: answers come from queues filled by the test, and
// every call is recorded in order as one line of text.
class FakeDesktopServices : public DesktopServices {
public:
    QStringList calls;

    QQueue<QString> textAnswers;     // an empty queue answers as a cancel
    QQueue<QString> saveFileAnswers; // an empty queue answers as a cancel
    QQueue<QString> openFileAnswers; // an empty queue answers as a cancel
    QQueue<QString> folderAnswers;   // an empty queue answers as a cancel
    QQueue<QString> fileToReadAnswers; // an empty queue answers as a cancel
    QQueue<QStringList> filesToReadAnswers; // an empty queue answers as a cancel
    QQueue<int> pictureAnswers;        // an empty queue answers as a cancel
    QQueue<QRect> pictureMarks;        // the parts marked with the answers, while there are any
    QString startFailure;            // when set, startCommand fails with it
    bool currentFolderChanges = true;
    // The current folder as this desktop knows it; with `movesProcessFolder`
    // a change moves the process's own current folder too, as the real one does.
    QString currentFolderPath = QStringLiteral("/home/user");
    bool movesProcessFolder = false;
    QQueue<QString> actionAnswers;   // the actions chosen; an empty queue answers OK
    QQueue<bool> confirmAnswers;     // an empty queue answers Cancel
    QQueue<QString> fileToWriteAnswers; // an empty queue answers as a cancel
    bool folderOpens = true;

    QString clipboard;
    std::optional<QPoint> rememberedPlace;
    QMap<QString, QRect> boxPlaces;
    QList<QImage> shownPictures;     // what choosePicture drew
    QStringList shownCaptions;       // and the texts under those pictures
    QStringList shownTips;           // and their tips
    // Print answers: Cancelled unless set; Done draws the pages into `printed`, a PDF file's bytes.
    DesktopServices::Printed printAnswer = DesktopServices::Printed::Cancelled;
    QByteArray printed;
    // The progress reports answer that the user cancelled once they were
    // told this often; never when negative.
    int cancelProgressAfter = -1;
    QList<qint64> progressTold;      // every advance, in order
    // Run at every advance, before it is answered: what another program does meanwhile.
    std::function<void(qint64 done)> whileInProgress;

    QString folder = QStringLiteral("/opt/program");
    QString title = QStringLiteral("tessary");
    ProgramVersion version{1, 0, 0};

    // Runs after each call is recorded, while a dialog or box would be on the screen.
    std::function<void(const QString &call)> onCall;

    QStringList messages() const;
    int count(const QString &operation) const;
    // What a screen reader was told, in order; kept apart from the calls.
    QStringList announced;

    // Commands started with a `finished` that have not been ended yet.
    int runningCommands() const { return int(m_running.size()); }
    // Ends the command started first among those still running, as if it had
    // written `output` on its standard output.
    void finishCommand(int exitCode, const QByteArray &output = {});
    // The first command that runs writes a line of output.
    void commandSays(const QByteArray &line);

    QString askText(const QString &prompt, const QString &title) override;
    QString chooseSaveFile(const QString &filter, int filterIndex, const QString &initialName,
                           const QString &title) override;
    QString chooseOpenFile(const QString &filter, const QString &startFolder) override;
    QString chooseFolder(const QString &title, const QString &startFolder) override;
    // Recorded with the start path after the title when one is given.
    QStringList chooseFilesToRead(const QString &filter, const QString &title, const QString &startFolder) override;
    QString chooseFileToRead(const QString &filter, const QString &title, const QString &startPath = {}) override;
    // Recorded as chooseFileToWrite|filter|title|suggested path.
    QString chooseFileToWrite(const QString &filter, const QString &title, const QString &suggestedPath) override;
    // Recorded as confirm|text|action, with |default when the action is Enter's answer.
    bool confirm(const QString &text, const QString &action, ConfirmDefault answer = ConfirmDefault::Cancel) override;
    // Draws the first and the last picture, as a dialog would when it shows them.
    std::optional<PictureChoice> choosePicture(const QString &title, const QString &prompt, int count,
                                     const std::function<QImage(int number)> &picture,
                                     const PictureTexts &texts = {}) override;
    // Recorded as showProgress|title|text|total, and "progress closed" when it ends.
    Printed printPages(const QString &title, const std::function<Printed(QPagedPaintDevice &device)> &draw) override;
    std::unique_ptr<ProgressReport> showProgress(const QString &title, const QString &text, qint64 total) override;
    using DesktopServices::showMessage;
    // Recorded as showMessage|text, with |warning or |information after it for an icon.
    void showMessage(const QString &text, MessageIcon icon) override;
    // Recorded as showMessageWithActions|text|icon|action,action...
    QString showMessageWithActions(const QString &text, MessageIcon icon, const QStringList &actions) override;
    bool openFolder(const QString &folder) override;
    void beep() override;
    void announce(const QString &sentence) override { announced << sentence; }
    // The clipboard is `clipboard`; reading and writing it are recorded.
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    bool startCommand(const QString &program, const QStringList &arguments, CommandFinished finished,
                      CommandSaid said) override;
    // Recorded as stopCommands.
    void stopCommands() override;
    bool setCurrentFolder(const QString &folder) override;
    QString currentFolder() override;
    QString programFolder() override;
    QString programTitle() override;
    ProgramVersion programVersion() override;
    // The place is `rememberedPlace` when one was set or remembered; not recorded among the calls.
    QPoint windowPlace(const QPoint &usual) override;
    void rememberWindowPlace(const QPoint &place) override;
    // From and into `boxPlaces`; not recorded among the calls.
    std::optional<QRect> boxPlace(const QString &box) override;
    void rememberBoxPlace(const QString &box, const QRect &place) override;
    void endProgram() override;
    QString errorString() const override { return m_error; }

private:
    void record(const QString &call);

    QString m_lastOpenPath;
    QString m_error;
    QQueue<CommandFinished> m_running;
    QQueue<CommandSaid> m_saying;
};
