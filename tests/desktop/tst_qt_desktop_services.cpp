/*
 * Drives the real desktop services against Qt's own dialogs, with no person at the keyboard. Each
 * test arms whenModalShows before it calls a service. A polling timer then finds the modal dialog
 * that the service's exec() puts up, checks it, and answers it by setting its fields and accepting
 * or rejecting. The call then returns its result, which the test compares. One QtDesktopServices
 * and one temporary folder are shared by every test that does not make its own, so anything the
 * service remembers can carry from one test to the next. Commands run through /bin/sh, and their
 * endings are awaited with QTRY macros, which spin the event loop.
 */
#include "picture_list_view.h"
#include "qt_desktop_services.h"
#include "test_files.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <functional>

// A data-driven test can fetch a type with QFETCH only when the type has a metatype, so
// MessageIcon and Printed are declared here to stand in data columns.
Q_DECLARE_METATYPE(MessageIcon)

Q_DECLARE_METATYPE(DesktopServices::Printed)

namespace {

// This is how long whenModalShows polls for a modal dialog before it fails the test: at 10 ms a
// tick, 10000 ms is about 1000 polls.
constexpr qint64 dialogDeadlineMs = 10000;

// Runs `answer` on the next modal dialog once it is on the screen. Whatever
// the answer does, and whether or not its checks pass, the dialog is closed
// afterwards, so that a fault fails the test at once instead of leaving
// exec() waiting for a user.
void whenModalShows(std::function<void(QDialog *)> answer)
{
    // The timer is made on the heap with no parent so that it outlives this function. It deletes
    // itself with deleteLater once a dialog is found or the deadline passes.
    auto *poll = new QTimer;
    QElapsedTimer waited;
    waited.start();
    // The QElapsedTimer is captured by value, and its start time is copied with it, so every tick
    // measures from the moment the answer was armed.
    QObject::connect(poll, &QTimer::timeout, [poll, answer, waited] {
        // Only the modal widget now on top counts. No modal widget, or one that is not a QDialog,
        // casts to null, and the poll keeps waiting.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A dialog that exists but is not yet visible is skipped as well, so the answer never acts
        // on a dialog that is still being built.
        if (!dialog || !dialog->isVisible()) {
            if (waited.elapsed() > dialogDeadlineMs) {
                // The poll stops here so that it does not report the same failure again on every
                // later tick.
                poll->deleteLater();
                QTest::qFail("No dialog was shown.", __FILE__, __LINE__);
            }
            return;
        }
        // The timer is marked for deletion before the answer runs, so polling stops however the
        // answer returns, even when a failed QVERIFY or QCOMPARE ends it early.
        poll->deleteLater();
        answer(dialog);
        // An answer that returned early through a failed check, or that never closed its dialog,
        // would leave exec() waiting. Rejecting the dialog here lets the service's call return, so
        // the test fails at once.
        if (dialog->isVisible()) {
            dialog->done(QDialog::Rejected);
            QTest::qFail("The answer left its dialog open.", __FILE__, __LINE__);
        }
    });
    // The timer polls every 10 ms. Its first tick comes only once an event loop runs, which
    // normally means inside the service's exec(), after the test has made its call.
    poll->start(10);
}

// Types the name into the file dialog's own name field, which is what its
// accept() reads, whatever has the focus.
void typeFileName(QFileDialog *dialog, const QString &path)
{
    // The field is found by its object name, a child that Qt's own file dialog has. initTestCase
    // asks for those dialogs, and without such a child the QVERIFY ends the answer.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name without that ending.
class QtDesktopServicesTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder serves the whole test class and is removed only with the test object,
    // so files written by one test are still there in the next.
    QTemporaryDir m_dir;
    // The title given here is the one that message boxes and confirm show as their window title,
    // as the checks below compare.
    QtDesktopServices m_desktop{QStringLiteral("Glyphon"), {1, 0, 12}};

private slots:
    // This runs once before any test. The attribute has to be in force before any dialog is made,
    // because typeFileName and the print answer look up children that only Qt's own dialogs have.
    void initTestCase()
    {
        // Qt's own dialogs, whatever the desktop offers.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }

    // The window opens where it was last closed, when that is on a screen;
    // a place off every screen, or a file that is no regular one, gives the usual place.
    void windowPlaceIsRemembered()
    {
        // Settings go into a config folder of the test's own, so the user's remembered place is
        // neither read nor changed.
        const QTemporaryDir config;
        const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        // The scope guard puts the variable back however the test ends, including through a failed
        // check that returns early.
        const auto restore = qScopeGuard([&previous] { qputenv("XDG_CONFIG_HOME", previous); });
        // With nothing remembered yet in the fresh folder, windowPlace gives this fallback place
        // back unchanged.
        const QPoint usual(329, 311);
        QCOMPARE(m_desktop.windowPlace(usual), usual);
        m_desktop.rememberWindowPlace(QPoint(120, 80));
        QCOMPARE(m_desktop.windowPlace(usual), QPoint(120, 80));
        // The place went to a settings file under XDG_CONFIG_HOME, which shows that the variable
        // set above is what the service follows.
        QVERIFY(QFile::exists(config.filePath("quarnix-tools/glyphon-window.ini")));
        // This place is far off any screen. It is remembered, but windowPlace must fall back to
        // the usual place instead of giving it.
        m_desktop.rememberWindowPlace(QPoint(-5000, 20000));
        QCOMPARE(m_desktop.windowPlace(usual), usual);
        QVERIFY(QFile::remove(config.filePath("quarnix-tools/glyphon-window.ini")));
        // The settings file is replaced by a named pipe, which is not a regular file. Opening a
        // pipe for reading can block while no one writes to it, and the service must treat it as
        // nothing remembered.
        QCOMPARE(mkfifo(QFile::encodeName(config.filePath("quarnix-tools/glyphon-window.ini")).constData(), 0600), 0);
        m_desktop.rememberWindowPlace(QPoint(120, 80));
        QCOMPARE(m_desktop.windowPlace(usual), usual);
    }

    void askTextGivesBackWhatWasTyped()
    {
        whenModalShows([](QDialog *dialog) {
            auto *input = qobject_cast<QInputDialog *>(dialog);
            QVERIFY(input);
            // The second argument of askText becomes the dialog's window title, and the first
            // becomes its label.
            QCOMPARE(input->windowTitle(), QString("Quarnix Level Editor v1.0"));
            QCOMPARE(input->labelText(), QString("Number of Levels"));
            // The field starts empty, with nothing filled in for the user.
            QCOMPARE(input->textValue(), QString());
            // Wide enough that the title bar shows the whole title.
            QVERIFY2(input->width() >= input->fontMetrics().horizontalAdvance(input->windowTitle()) + 100,
                     qPrintable(QString::number(input->width())));
            // The leading space comes back in the result, which shows that the typed text is given
            // back as it is, not trimmed.
            input->setTextValue(" 12 levels");
            input->accept();
        });
        QCOMPARE(m_desktop.askText("Number of Levels", "Quarnix Level Editor v1.0"), QString(" 12 levels"));

        whenModalShows([](QDialog *dialog) {
            auto *input = qobject_cast<QInputDialog *>(dialog);
            QVERIFY(input);
            input->setTextValue("typed, then cancelled");
            // A cancel gives back an empty string even though text was typed into the field.
            input->reject();
        });
        QCOMPARE(m_desktop.askText("Number of Levels", "Quarnix Level Editor v1.0"), QString());
    }

    // The question is answered by its action's button; anything else is no.
    // Enter answers Cancel unless the caller makes the action the default;
    // Escape always answers Cancel.
    void confirmAsksWithTheActionAndCancel_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("actionIsDefault");
        QTest::newRow("the action") << true << false;
        QTest::newRow("cancelled") << false << false;
        QTest::newRow("the action, the default") << true << true;
        QTest::newRow("cancelled, the action the default") << false << true;
    }

    void confirmAsksWithTheActionAndCancel()
    {
        QFETCH(bool, chosen);
        QFETCH(bool, actionIsDefault);
        whenModalShows([chosen, actionIsDefault](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            QCOMPARE(box->text(), QString("Replace levels.z80?"));
            QCOMPARE(box->windowTitle(), QString("Glyphon"));
            QAbstractButton *replace = nullptr;
            // The action's button is found by its text, mnemonic ampersand included, since it is
            // not one of the message box's standard buttons.
            for (QAbstractButton *button : box->buttons())
                if (button->text() == "&Replace")
                    replace = button;
            QVERIFY(replace);
            // The button that Enter presses follows the ConfirmDefault argument, while Escape
            // stays tied to Cancel in both cases.
            QCOMPARE(box->defaultButton(), actionIsDefault ? replace : box->button(QMessageBox::Cancel));
            QCOMPARE(box->escapeButton(), box->button(QMessageBox::Cancel));
            (chosen ? replace : box->button(QMessageBox::Cancel))->click();
        });
        // The row's flag is turned into the ConfirmDefault value that confirm takes.
        const auto answer = actionIsDefault ? DesktopServices::ConfirmDefault::Action : DesktopServices::ConfirmDefault::Cancel;
        QCOMPARE(m_desktop.confirm("Replace levels.z80?", "&Replace", answer), chosen);
    }

    void saveDialogGivesBackThePathOrTheInitialName()
    {
        const QString chosen = m_dir.filePath("levels.z80");
        whenModalShows([chosen](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(files);
            QCOMPARE(files->windowTitle(), QString("Export Levelset."));
            QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
            // With DontConfirmOverwrite set, the dialog itself never asks about a file that is
            // already there.
            QVERIFY(files->testOption(QFileDialog::DontConfirmOverwrite));
            // There is only one filter in the text, and filter index 1 selects it.
            QCOMPARE(files->selectedNameFilter(), QString("z80 Files (*.z80)"));
            typeFileName(files, chosen);
            // accept is protected in QFileDialog, so it is called through the public QDialog base.
            // Because accept is virtual, the file dialog's own accept still runs and reads the
            // name field.
            static_cast<QDialog *>(files)->accept();
        });
        QCOMPARE(m_desktop.chooseSaveFile("z80 Files (*.z80)", 1, "*.z80", "Export Levelset."), chosen);

        whenModalShows([](QDialog *dialog) { dialog->reject(); });
        // A cancelled save gives back the initial name that was passed in, here "*.z80", not an
        // empty string.
        QCOMPARE(m_desktop.chooseSaveFile("z80 Files (*.z80)", 1, "*.z80", "Export Levelset."), QString("*.z80"));
    }

    void openDialogRemembersTheLastChoice()
    {
        // This test makes a service of its own, so no choice from an earlier test is remembered
        // when the first dialog is cancelled.
        QtDesktopServices desktop("Glyphon", {1, 0, 0});
        whenModalShows([](QDialog *dialog) { dialog->reject(); });
        // With nothing chosen before, a cancel gives back an empty string.
        QCOMPARE(desktop.chooseOpenFile("Text Files (*.txt) |*.txt", {}), QString());

        // The chosen file need not exist.
        const QString chosen = m_dir.filePath("not yet.txt");
        whenModalShows([chosen](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(files);
            // The trailing " |*.txt" is dropped because the description already shows its pattern,
            // as tst_file_filter checks for qtNameFilters.
            QCOMPARE(files->nameFilters(), QStringList{"Text Files (*.txt)"});
            typeFileName(files, chosen);
            static_cast<QDialog *>(files)->accept();
        });
        QCOMPARE(desktop.chooseOpenFile("Text Files (*.txt) |*.txt", {}), chosen);

        whenModalShows([](QDialog *dialog) { dialog->reject(); });
        // A cancel made after a choice gives back that earlier choice, not an empty string.
        QCOMPARE(desktop.chooseOpenFile("Text Files (*.txt) |*.txt", {}), chosen);
    }

    // Several files at once, each of which must exist; none when cancelled.
    void filesDialogGivesBackEveryFileChosen()
    {
        // Both files must exist on disk, since the dialog is in ExistingFiles mode. The second
        // name holds a space, to show that names are not split on it.
        QVERIFY(TestFiles::write(m_dir.filePath("a.txt"), "a") && TestFiles::write(m_dir.filePath("b c.txt"), "b"));
        QString startedIn;
        whenModalShows([&](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(files);
            QCOMPARE(files->windowTitle(), QString("Build Several Files"));
            QCOMPARE(files->fileMode(), QFileDialog::ExistingFiles);
            startedIn = files->directory().absolutePath();
            // Several names in the one field, each in double quotes, are how Qt's file dialog
            // reads more than one file. The space inside "b c.txt" stays part of that name.
            typeFileName(files, "\"a.txt\" \"b c.txt\"");
            static_cast<QDialog *>(files)->accept();
        });
        // Names typed without a folder come back as full paths in the start folder, in the order
        // they were typed.
        QCOMPARE(m_desktop.chooseFilesToRead("Text Files (*.txt) |*.txt|All Files (*)|*", "Build Several Files", m_dir.path()),
                 (QStringList{m_dir.filePath("a.txt"), m_dir.filePath("b c.txt")}));
        QCOMPARE(startedIn, m_dir.path());

        whenModalShows([](QDialog *dialog) { dialog->reject(); });
        // A cancel gives back an empty list.
        QCOMPARE(m_desktop.chooseFilesToRead("Text Files (*.txt) |*.txt", "Build Several Files", m_dir.path()), QStringList());
    }

    void folderDialogStartsWhereAskedAndGivesBackTheFolder()
    {
        // The folders are made on disk because the dialog is in Directory mode and the answer
        // picks the inner one.
        QVERIFY(QDir(m_dir.path()).mkpath("start/inner"));
        QString startedIn;
        whenModalShows([&](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(files);
            QCOMPARE(files->windowTitle(), QString("Output Folder"));
            QCOMPARE(files->fileMode(), QFileDialog::Directory);
            startedIn = files->directory().absolutePath();
            // A full path typed in the name field picks that folder, whatever folder the dialog is
            // showing.
            typeFileName(files, m_dir.filePath("start/inner"));
            static_cast<QDialog *>(files)->accept();
        });
        QCOMPARE(m_desktop.chooseFolder("Output Folder", m_dir.filePath("start")), m_dir.filePath("start/inner"));
        QCOMPARE(startedIn, m_dir.filePath("start"));

        whenModalShows([](QDialog *dialog) { dialog->reject(); });
        // A cancel gives back an empty string, not the start folder.
        QCOMPARE(m_desktop.chooseFolder("Output Folder", m_dir.filePath("start")), QString());
    }

    void messageBoxHasTheProgramTitleAndOneOkButton()
    {
        QString caption;
        // This starts at a value other than the NoIcon that is expected, so the check fails if the
        // answer never ran.
        QMessageBox::Icon icon = QMessageBox::Critical;
        qsizetype buttons = 0;
        whenModalShows([&](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            caption = box->windowTitle();
            icon = box->icon();
            buttons = box->buttons().size();
            QCOMPARE(box->text(), QString("No Output file!"));
            box->button(QMessageBox::Ok)->click();
        });
        // The overload without an icon argument makes a box with NoIcon and only an OK button.
        m_desktop.showMessage("No Output file!");
        QCOMPARE(caption, QString("Glyphon"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, 1);
    }

    void startedCommandGetsItsArgumentsWhole()
    {
        // The folder is kept so it can be put back, since setCurrentFolder moves the process's own
        // current folder, as the next check shows.
        const QString previous = QDir::currentPath();
        QVERIFY(m_desktop.setCurrentFolder(m_dir.path()));
        // The comparison uses the canonical path because the process's current folder is reported
        // with symbolic links resolved.
        QCOMPARE(QDir::currentPath(), QDir(m_dir.path()).canonicalPath());

        // With "sh" as $0, the last argument becomes $1. It holds a space, a semicolon and a
        // command substitution, and all of them reach the script as one word that no shell reads a
        // second time.
        const bool started = m_desktop.startCommand(
            "/bin/sh", {"-c", "printf '%s|%s' \"$1\" \"$(pwd -P)\" > started.txt", "sh", "a b;$(touch gotcha)"}, {}, {});
        // The old folder is put back right after the start, before any later check can end the
        // test and leave the process in the temporary folder.
        QVERIFY(QDir::setCurrent(previous));
        QVERIFY2(started, qPrintable(m_desktop.errorString()));
        // QTRY spins the event loop until the file holds the expected text, since the command runs
        // on its own. The text from pwd -P shows the command ran in the folder that was current
        // when it started.
        QTRY_COMPARE(TestFiles::contents(m_dir.filePath("started.txt")),
                     QString("a b;$(touch gotcha)|" + QDir(m_dir.path()).canonicalPath()).toLocal8Bit());
        // Had the argument been read by a shell, $(touch gotcha) would have made this file.
        QVERIFY(!QFile::exists(m_dir.filePath("gotcha")));
    }

    void awaitedCommandTellsItsEnd_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QList<QByteArray>>("lines");
        // The end callback gets all of standard output at once. The line callback gets it one line
        // at a time, without the newline.
        QTest::newRow("success") << "printf 'made\\n'; exit 0" << 0 << QByteArray("made\n") << QList<QByteArray>{"made"};
        // The "oops" written to standard error appears in neither callback, and a last line with
        // no newline is still told as a line.
        QTest::newRow("failure") << "echo oops >&2; printf 'error: x'; exit 3" << 3 << QByteArray("error: x")
                                 << QList<QByteArray>{"error: x"};
        // A process killed by a signal has no exit code, and it is reported as -1.
        QTest::newRow("killed") << "kill -9 $$" << -1 << QByteArray() << QList<QByteArray>{};
        // Each line is told as it is written, before the command ends.
        QTest::newRow("lines as they come") << "echo waiting; sleep 0.3; printf 'one\\ntwo'" << 0
                                            << QByteArray("waiting\none\ntwo") << QList<QByteArray>{"waiting", "one", "two"};
        // This row's command would wait 30 s. The test stops it once its first line has been seen,
        // and it ends with -1, as a killed command does.
        QTest::newRow("stopped") << "echo waiting; sleep 30" << -1 << QByteArray("waiting\n")
                                 << QList<QByteArray>{"waiting"};
    }

    void awaitedCommandTellsItsEnd()
    {
        QFETCH(QString, script);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        QFETCH(QList<QByteArray>, lines);
        // Every end report is collected here, so a command reported twice would show up as two
        // codes.
        QList<int> told;
        QByteArray toldOutput;
        QList<QByteArray> toldLines;
        // This stays true only while every line arrives before the end is reported.
        bool linesBeforeTheEnd = true;
        QVERIFY2(m_desktop.startCommand(
                     "/bin/sh", {"-c", script},
                     [&](int code, const QByteArray &written) {
                         told << code;
                         toldOutput = written;
                     },
                     [&](const QByteArray &line) {
                         toldLines << line;
                         // The flag turns false for good if a line comes after the end callback
                         // has run.
                         linesBeforeTheEnd = linesBeforeTheEnd && told.isEmpty();
                     }),
                 qPrintable(m_desktop.errorString()));
        // Only the stopped row is stopped, and only after its first line has arrived, so the
        // command is surely running when stopCommands is called.
        if (QTest::currentDataTag() == QLatin1String("stopped")) {
            QTRY_COMPARE(toldLines, QList<QByteArray>{"waiting"});
            m_desktop.stopCommands();
        }
        // The 20 s timeout leaves room for the sleeps. Comparing against a one-element list shows
        // that the end was reported exactly once.
        QTRY_COMPARE_WITH_TIMEOUT(told, QList<int>{exitCode}, 20000);
        QCOMPARE(toldOutput, output);
        QCOMPARE(toldLines, lines);
        QVERIFY(linesBeforeTheEnd);
    }

    void messageBoxShowsTheIconAskedFor_data()
    {
        QTest::addColumn<MessageIcon>("icon");
        QTest::addColumn<QMessageBox::Icon>("shown");
        // Each MessageIcon value appears as the matching QMessageBox icon.
        QTest::newRow("warning") << MessageIcon::Warning << QMessageBox::Warning;
        QTest::newRow("information") << MessageIcon::Information << QMessageBox::Information;
    }

    void messageBoxShowsTheIconAskedFor()
    {
        QFETCH(MessageIcon, icon);
        QFETCH(QMessageBox::Icon, shown);
        QMessageBox::Icon seen = QMessageBox::NoIcon;
        int buttons = 0;
        whenModalShows([&](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            seen = box->icon();
            buttons = int(box->buttons().size());
            box->accept();
        });
        m_desktop.showMessage("No calculator files were made.", icon);
        QCOMPARE(seen, shown);
        QCOMPARE(buttons, 1);
    }

    void messageWithActionTellsWhichButton_data()
    {
        QTest::addColumn<QString>("press");
        QTest::newRow("OK") << "OK";
        QTest::newRow("action") << "Open Folder";
        // Escape answers as OK does, with an empty string rather than the name of an action.
        QTest::newRow("Escape, as OK") << "Escape";
    }

    void messageWithActionTellsWhichButton()
    {
        QFETCH(QString, press);
        const bool pressAction = press == "Open Folder";
        QString caption;
        QStringList buttons;
        whenModalShows([&](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            caption = box->windowTitle();
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            // OK is the default button, so Enter never picks an action.
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
            QCOMPARE(box->icon(), QMessageBox::Information);
            if (press == "Escape")
                QTest::keyClick(box, Qt::Key_Escape);
            // Buttons are pressed by their text. On the Escape row no button has that text, so the
            // key press alone has closed the box.
            for (QAbstractButton *button : box->buttons())
                if (button->text() == press)
                    button->click();
        });
        // A button's own name comes back when that action is pressed, and OK and Escape both give
        // an empty string.
        QCOMPARE(m_desktop.showMessageWithActions("Made it.", MessageIcon::Information, {"Open Folder", "Build Again"}),
                 pressAction ? QString("Open Folder") : QString());
        QCOMPARE(caption, QString("Glyphon"));
        // The texts are sorted because a message box orders its buttons by the platform's layout,
        // not in the order they were given.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Build Again", "OK", "Open Folder"}));
    }

    // A line for each of 120 files would make the box taller than the
    // screen: its first line stays its text, the others scroll in a field
    // of their own that Tab reaches, and the box with its buttons fits.
    void aMessageTallerThanTheScreenScrolls_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("120 files") << 120;
        // A message this short stays whole in the box's text, with no scrolling field.
        QTest::newRow("3 files") << 3;
    }

    void aMessageTallerThanTheScreenScrolls()
    {
        QFETCH(int, files);
        QStringList lines;
        for (int file = 1; file <= files; ++file)
            lines << QStringLiteral("story-%1.txt: STORY%1 made.").arg(file);
        // This first line becomes the box's text, and the scrolling field's accessible name, when
        // the lines are moved into that field.
        const QString summary = QStringLiteral("%1 of %1 files were made into programs in /home/designer/calc:").arg(files);
        QRect box;
        QRect screen;
        QString text;
        QString scrolled;
        bool tabReachesTheLines = false;
        whenModalShows([&](QDialog *dialog) {
            auto *message = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(message);
            box = dialog->frameGeometry();
            screen = dialog->screen()->availableGeometry();
            text = message->text();
            // The field is looked up by its object name. A box without one leaves scrolled empty.
            if (auto *field = dialog->findChild<QPlainTextEdit *>("messageLines")) {
                scrolled = field->toPlainText();
                // TabFocus is one bit of the focus policy, so the masked value is true only when
                // Tab can reach the field.
                tabReachesTheLines = field->focusPolicy() & Qt::TabFocus;
                QCOMPARE(field->accessibleName(), summary);
            }
            message->button(QMessageBox::Ok)->click();
        });
        m_desktop.showMessageWithActions(summary + u'\n' + lines.join(u'\n'), MessageIcon::Information, {"Open Folder"});
        // The frame, title bar included, must fit the available screen height in both rows.
        QVERIFY2(box.height() <= screen.height(), qPrintable(QStringLiteral("%1 of %2").arg(box.height()).arg(screen.height())));
        // This only separates the two data rows: the 120 files scroll in the field, and the 3
        // files stay in the text.
        if (files > 10) {
            QCOMPARE(text, summary);
            QCOMPARE(scrolled, lines.join(u'\n'));
            QVERIFY(tabReachesTheLines);
        } else {
            QCOMPARE(text, summary + u'\n' + lines.join(u'\n'));
            QCOMPARE(scrolled, QString());
        }
    }

    // The number field has the focus: typing, the arrow keys (Up and Down a
    // row of pictures at a time), Enter, Tab to the pictures, a click, a
    // double-click and Escape each do what a user expects; OK and Enter with
    // nothing to take say why, and the box stays open.
    void pictureChooserTakesTheNumberChosen_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("chosen"); // 0: none; -1: the picture under the first
        QTest::addColumn<QString>("said");
        QTest::newRow("typed, then Enter") << "type 7, Enter" << 7 << "";
        // After 12 is typed, Right moves on to the next picture, 13.
        QTest::newRow("typed, then moved on") << "type 12, Right, Enter" << 13 << "";
        // With nothing typed, Right moves to the first picture.
        QTest::newRow("moved to without typing") << "Right, Enter" << 1 << "";
        // Down from picture 1 lands one row below. That picture's number depends on how many
        // pictures fit in a row, so the answer measures it into below.
        QTest::newRow("a row down") << "type 1, Down, Enter" << -1 << "";
        QTest::newRow("clicked, then OK") << "click 4, OK" << 4 << "";
        QTest::newRow("double-clicked") << "double-click 3" << 3 << "";
        // Tab moves the focus to the pictures, where the first one is current, and OK takes it.
        QTest::newRow("Tab to the pictures, then OK") << "Tab, OK" << 1 << "";
        QTest::newRow("Tab to the pictures, Tab to OK, Space") << "Tab, Tab, Space" << 1 << "";
        QTest::newRow("typed, then Escape") << "type 7, Escape" << 0 << "";
        // OK with nothing chosen says why and leaves the box open. Escape then closes it, and
        // nothing is chosen.
        QTest::newRow("OK with nothing chosen") << "OK, Escape" << 0
                                               << "No picture is chosen: type its number, 1 to 20, or move to its picture.";
        // 99 is past the 20 pictures, so Enter reports the problem and the box stays open until
        // Escape.
        QTest::newRow("a number past the last") << "type 99, Enter, Escape" << 0
                                                << "There is no picture 99: they are numbered 1 to 20.";
    }

    void pictureChooserTakesTheNumberChosen()
    {
        QFETCH(QString, answer);
        QFETCH(int, chosen);
        QFETCH(QString, said);
        // The answer fills this in, because the layout of the pictures is known only while the box
        // is open.
        int below = 0;
        whenModalShows([answer, said, &below](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Open Level"));
            auto *number = dialog->findChild<QLineEdit *>("number");
            auto *list = dialog->findChild<QListView *>("pictures");
            QVERIFY(number && list);
            QCOMPARE(list->accessibleName(), QString("Pictures"));
            // The test waits until the box is active, so key presses reach the field that has the
            // focus.
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QCOMPARE(QApplication::focusWidget(), number);
            const QRect first = list->visualRect(list->model()->index(0, 0));
            // This is the row under the point one grid height below the first picture's centre,
            // plus one for numbers that start at 1. With 5 pictures to a row, that is row 5, so
            // picture 6.
            below = list->indexAt(first.center() + QPoint(0, list->gridSize().height())).row() + 1;
            // The row's answer is played one step at a time, in order.
            for (const QString &step : answer.split(", ")) {
                if (step.startsWith("type "))
                    QTest::keyClicks(number, step.mid(5));
                else if (step == "Enter")
                    QTest::keyClick(number, Qt::Key_Return);
                else if (step == "Right")
                    QTest::keyClick(number, Qt::Key_Right);
                else if (step == "Down")
                    QTest::keyClick(number, Qt::Key_Down);
                else if (step == "Tab" || step == "Space")
                    QTest::keyClick(QApplication::focusWidget(), step == "Tab" ? Qt::Key_Tab : Qt::Key_Space);
                else if (step == "Escape")
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                else if (step == "OK")
                    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                else {
                    // Click steps name a picture number that starts at 1, while model rows start
                    // at 0, so "click 4" is row 3.
                    const QModelIndex index = list->model()->index(step.section(' ', 1).toInt() - 1, 0);
                    const QPoint centre = list->visualRect(index).center();
                    // A double-click comes to a widget as a click and then a double-click event.
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
                    if (step.startsWith("double-click "))
                        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
                }
                // Escape closes the box, so any step after it would act on a closed dialog.
                if (step == "Escape")
                    break;
                // What was said stays to be seen until the answer is given.
                if (!said.isEmpty() && (step == "OK" || step == "Enter"))
                    QCOMPARE(dialog->findChild<QLabel *>("problem")->text(), said);
            }
        });
        // This records every number the service asked the picture function for.
        QList<int> drawn;
        const std::optional<DesktopServices::PictureChoice> result =
            m_desktop.choosePicture("Open Level", "Level number (1 to 20)", 20, [&drawn](int number) {
                drawn << number;
                QImage picture(97, 57, QImage::Format_RGB32);
                // Each number gets a hue 15 degrees from the last, so neighbouring pictures
                // differ. Twenty pictures reach at most 300 degrees.
                picture.fill(QColor::fromHsv(number * 15, 255, 255));
                return picture;
            });
        // A negative chosen in the data means the measured picture below the first, and no result
        // counts as 0.
        QCOMPARE(result ? result->number : 0, chosen < 0 ? below : chosen);
        // There must be more than two pictures to a row, so that Down's result differs from the 2
        // that a move to the right would give.
        QVERIFY(below > 2);
        // Without a hint, a plain choice carries no marked part.
        QCOMPARE(result ? result->marked : std::nullopt, std::nullopt);
        // The check needs only that some picture was drawn.
        QVERIFY(!drawn.isEmpty());
    }

    // With a hint, a drag across a picture marks the part between the two
    // points, in the picture's pixels and clipped to it, and takes it; a
    // click stays a click.
    void pictureChooserTakesAPartDraggedAcross_data()
    {
        QTest::addColumn<QPoint>("from"); // in the picture's pixels
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("marked");
        QTest::newRow("down and right") << QPoint(10, 5) << QPoint(40, 30) << QRect(QPoint(10, 5), QPoint(40, 30));
        // Dragging the other way marks the same rectangle, because its corners are put in order.
        QTest::newRow("up and left") << QPoint(40, 30) << QPoint(10, 5) << QRect(QPoint(10, 5), QPoint(40, 30));
        // The far corner is clipped to the last pixel of the 97 by 57 picture, (96, 56).
        QTest::newRow("past the picture's edge") << QPoint(80, 40) << QPoint(200, 200) << QRect(QPoint(80, 40), QPoint(96, 56));
    }

    void pictureChooserTakesAPartDraggedAcross()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, marked);
        whenModalShows([from, to](QDialog *dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            // The hint passed in the texts is shown in the label named markhint.
            QCOMPARE(dialog->findChild<QLabel *>("markhint")->text(), QString("Drag to take a part."));
            auto *list = dialog->findChild<PictureListView *>("pictures");
            // This is row 1, picture 2, the one the result must name.
            const QRect picture = list->pictureRect(list->model()->index(1, 0));
            // The picture is drawn at its own size, so picture pixels and viewport points differ
            // only by its top-left corner.
            QCOMPARE(picture.size(), QSize(97, 57));
            // Sent as they are: QTest would make a press soon after the last row's a double-click.
            QWidget *viewport = list->viewport();
            // Each event goes straight to the viewport, with no delay between events and no
            // double-click made up from them.
            const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
                QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
                QCoreApplication::sendEvent(viewport, &event);
            };
            send(QEvent::MouseButtonPress, picture.topLeft() + from, Qt::LeftButton, Qt::LeftButton);
            // A move made while the left button is held turns the press into a drag rather than a
            // click.
            send(QEvent::MouseMove, picture.topLeft() + to, Qt::NoButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, picture.topLeft() + to, Qt::LeftButton, Qt::NoButton);
        });
        // Only the third of the five texts is set, the hint. With a hint given, a drag marks a
        // part of the picture.
        const std::optional<DesktopServices::PictureChoice> result = m_desktop.choosePicture(
            "Open Level", "Level number", 20, [](int) { return QImage(97, 57, QImage::Format_RGB32); },
            {{}, {}, "Drag to take a part.", {}, {}});
        QVERIFY(result);
        // The press landed on picture 2, so the drag also chooses that picture.
        QCOMPARE(result->number, 2);
        QCOMPARE(result->marked, marked);
    }

    // Only the pictures in view are drawn, however many there are.
    void pictureChooserDrawsWhatIsInView()
    {
        int drawn = 0;
        whenModalShows([&drawn](QDialog *dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            // The test waits until at least two pictures have been drawn, since drawing begins
            // only once the box is shown.
            QTRY_VERIFY(drawn > 1);
            // Fewer than 500 draws out of 100000 pictures shows that only the pictures in view are
            // asked for.
            QVERIFY2(drawn < 500, qPrintable(QString::number(drawn)));
            dialog->reject();
        });
        const std::optional<DesktopServices::PictureChoice> result = m_desktop.choosePicture("Open Level", "Level number", 100000, [&drawn](int) {
            ++drawn;
            return QImage(97, 57, QImage::Format_RGB32);
        });
        // A rejected box gives no choice.
        QCOMPARE(result, std::nullopt);
    }

    // The print dialog names the document; printed to a PDF file, the pages
    // are drawn there; a cancel draws nothing. A drawing that fails or is
    // cancelled part way leaves no PDF file cut short, and one that failed
    // before it began leaves the file that stood there as it was.
    void printPagesDrawsOnThePrinterChosen_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("drawing"); // "whole", "failing" or "cancelled" part way, or "refused" before it begins
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<DesktopServices::Printed>("printed");
        QTest::addColumn<QByteArray>("left"); // what the file begins with afterwards; empty: no file
        QTest::newRow("to a PDF file") << true << "whole" << false << DesktopServices::Printed::Done << QByteArray("%PDF-");
        QTest::newRow("cancelled") << false << "whole" << false << DesktopServices::Printed::Cancelled << QByteArray();
        QTest::newRow("the drawing fails part way") << true << "failing" << false << DesktopServices::Printed::Failed
                                                   << QByteArray();
        QTest::newRow("the drawing is cancelled part way")
            << true << "cancelled" << false << DesktopServices::Printed::Cancelled << QByteArray();
        // Even over an existing file, a drawing that fails part way leaves no file at all, neither
        // the old one nor a partial PDF.
        QTest::newRow("over a file, cut short") << true << "failing" << true << DesktopServices::Printed::Failed
                                               << QByteArray();
        // A drawing that fails before it touches the device leaves the old file as it was, still
        // beginning "mine".
        QTest::newRow("over a file, refused before it begins")
            << true << "refused" << true << DesktopServices::Printed::Failed << QByteArray("mine");
    }

    void printPagesDrawsOnThePrinterChosen()
    {
        QFETCH(bool, accept);
        QFETCH(QString, drawing);
        QFETCH(bool, fileThere);
        QFETCH(DesktopServices::Printed, printed);
        QFETCH(QByteArray, left);
        const QString output = m_dir.filePath("printed.pdf");
        // Each row starts with no file there, or, when fileThere is set, with one that holds
        // "mine".
        QFile::remove(output);
        if (fileThere)
            QVERIFY(TestFiles::write(output, "mine"));
        whenModalShows([&](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Print levels.z80"));
            auto *print = qobject_cast<QPrintDialog *>(dialog);
            QVERIFY(print);
            // On a cancel, the dialog is rejected without its fields being touched.
            if (!accept)
                return dialog->reject();
            // Without a printer the dialog offers a PDF file; its own fields are what accept() reads.
            auto *printers = dialog->findChild<QComboBox *>("printers");
            QVERIFY(printers);
            // The PDF entry is found by its shown text. Without that entry the row has no file to
            // print to.
            const int toFile = printers->findText("Print to File (PDF)");
            QVERIFY(toFile >= 0);
            printers->setCurrentIndex(toFile);
            auto *file = dialog->findChild<QLineEdit *>("filename");
            QVERIFY(file);
            file->setText(output);
            dialog->accept();
        });
        int pages = 0;
        // The drawing function gets the device that was chosen. Its outcome becomes the result of
        // printPages whenever the dialog was accepted, as each row's expected value shows.
        const DesktopServices::Printed result = m_desktop.printPages("levels.z80", [&](QPagedPaintDevice &device) {
            // The refusal returns before any painter is opened on the device.
            if (drawing == "refused")
                return DesktopServices::Printed::Failed;
            QPainter painter(&device);
            painter.drawText(100, 100, "page 1");
            // newPage starts a second page, so a finished PDF has two pages.
            device.newPage();
            painter.drawText(100, 100, "page 2");
            pages = 2;
            return drawing == "whole" ? DesktopServices::Printed::Done
                 : drawing == "cancelled" ? DesktopServices::Printed::Cancelled
                                          : DesktopServices::Printed::Failed;
        });
        QCOMPARE(result, printed);
        // Pages are drawn only when the dialog was accepted and the drawing got past the refusal.
        QCOMPARE(pages, accept && drawing != "refused" ? 2 : 0);
        // An empty left means that no file may be there at all.
        if (left.isEmpty())
            QVERIFY(!QFile::exists(output));
        else
            QVERIFY2(TestFiles::contents(output).startsWith(left), TestFiles::contents(output).left(20).constData());
    }

    void missingProgramCannotStart()
    {
        // A path that does not exist fails at once and leaves a message in errorString.
        QVERIFY(!m_desktop.startCommand(m_dir.filePath("no such program"), {}, {}, {}));
        QVERIFY(!m_desktop.errorString().isEmpty());
        // A call that succeeds clears the message left by the failed one.
        QVERIFY(m_desktop.setCurrentFolder(QDir::currentPath()));
        QCOMPARE(m_desktop.errorString(), QString());
        bool told = false;
        // A start that fails never calls the end callback, even when one is given.
        QVERIFY(!m_desktop.startCommand(m_dir.filePath("no such program"), {}, [&told](int, const QByteArray &) { told = true; }, {}));
        // Pending events are run so that an end report, had one been queued, would have arrived
        // before the check.
        QCoreApplication::processEvents();
        QVERIFY(!told);
        QVERIFY(!m_desktop.errorString().isEmpty());
        QVERIFY(!m_desktop.setCurrentFolder(m_dir.filePath("no such folder")));
        // A folder that cannot be entered fails as well, and its message says why.
        QVERIFY(m_desktop.errorString().contains("cannot be made the current folder"));
    }

    void programFolderTitleAndVersion()
    {
        // The result is the folder of the running executable as Qt gives it, with no trailing
        // slash.
        QCOMPARE(m_desktop.programFolder(), QCoreApplication::applicationDirPath());
        QVERIFY(!m_desktop.programFolder().endsWith('/'));
        QCOMPARE(m_desktop.programTitle(), QString("Glyphon"));
        // The version given to the constructor comes back field by field.
        const ProgramVersion version = m_desktop.programVersion();
        QCOMPARE(version.major, 1);
        QCOMPARE(version.minor, 0);
        QCOMPARE(version.revision, 12);
    }
};

// This makes the QApplication that the dialogs need and runs each private slot as a test.
QTEST_MAIN(QtDesktopServicesTest)
#include "tst_qt_desktop_services.moc"
