/*
 * Qt Test suite that drives ConverterWindow only through its named child widgets and actions, with
 * a FakeDesktopServices that records each call as a pipe-joined string and answers dialogs from
 * lists the test fills beforehand, and a GlyphonSettings kept in a temporary ini file. A typical
 * test makes a window, chooses an input (by a queued Open answer, a start argument or a drop),
 * types an output name, builds, and then compares the listing written into the program folder and
 * the calls the fake recorded. init lays out a fresh folder with program/asm.sh and hi.txt before
 * every test, and cleanup deletes the fake, the settings and any About box still open. A build
 * that starts the script leaves it running in the fake until the test calls finishCommand, and a
 * second build is refused meanwhile, so tests that build again end the first script first.
 */
#include "window/about_box.h"
#include "window/converter_window.h"
#include "fake_desktop_services.h"
#include "assembly/glyphon_settings.h"
#include "listing_text.h"
#include "test_files.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSemaphore>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QSettings>
#include <QMimeData>
#include <QUrl>
#include <QMenu>
#include <QDragEnterEvent>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace ListingText;
using TestFiles::contents;

namespace {

// The listing bytes that characters() gives for the text "Hi"; most expected listings are header,
// these bytes, some padding and trailer, so a mismatch in any part shows in one comparison.
const QByteArray hiLines = characters("Hi");

// Scans the top-level widgets rather than the window's children, because the About box has no
// parent widget (aboutBoxIsItsOwnWindow checks that); hidden boxes are left out, so the count is
// of boxes on the screen.
QList<AboutBox *> openAboutBoxes()
{
    QList<AboutBox *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<AboutBox *>(widget); box && box->isVisible())
            boxes << box;
    return boxes;
}

} // namespace

// Every test slot runs between init and cleanup, so the members below hold only what one test
// shares with the helpers; each ConverterWindow is a local of its slot and is gone before cleanup
// deletes what it refers to.
class ConverterWindowTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder for the whole run; init clears it and makes program again before each
    // test, and mkdir would fail on a folder that is still there.
    QTemporaryDir m_dir;
    // Created in init and deleted in cleanup; windows take it by reference, so it must outlive
    // every window a test makes.
    FakeDesktopServices *m_desktop = nullptr;
    // What the window remembers between runs, kept apart from the folders the tests look at.
    QTemporaryDir m_settingsDir;
    // Rebuilt in init on a freshly removed ini file, so nothing one test chose is remembered by
    // the next.
    GlyphonSettings *m_settings = nullptr;

    // The folder init gives the fake as its folder: the script lives there, and listings land
    // there unless another output folder is chosen.
    QString programFolder() const { return m_dir.filePath("program"); }
    QString programFile(const QString &name) const { return programFolder() + "/" + name; }
    // Holds "Hi\r\n" after init; tests that need other text write over it before making the
    // window.
    QString inputPath() const { return m_dir.filePath("hi.txt"); }

    // Files only, sorted by name, so a comparison with a list such as {"asm.sh"} proves nothing
    // else was written; hidden files are not listed, which is why the cancel test asks QDir for
    // them separately.
    QStringList programFolderEntries() const
    {
        return QDir(programFolder()).entryList(QDir::Files, QDir::Name);
    }

    // Runs the build command and waits until its listing is written. With
    // `showProgress` the progress box is on the screen meanwhile, as it is
    // for a long conversion.
    static void build(ConverterWindow &window, const QString &how, bool showProgress = false)
    {
        // The spy is made before the trigger, so a conversionEnded sent while the trigger itself
        // runs is still caught.
        QSignalSpy ended(&window, &ConverterWindow::conversionEnded);
        // "menu" and "enter" are matched by name; "button" and any other word fall to the Compile
        // click.
        if (how == "menu")
            window.findChild<QAction *>("Build")->trigger();
        else if (how == "enter")
            QTest::keyClick(window.findChild<QLineEdit *>("Text2"), Qt::Key_Return);
        else
            QTest::mouseClick(window.findChild<QPushButton *>("Command1"), Qt::LeftButton);
        // The progress box is shown only while the conversion is still going; a build refused by
        // its checks, or already finished, has none to show.
        if (showProgress && window.isConverting())
            window.findChild<QProgressDialog *>("progress")->show();
        // Waits for the listing only; the script itself stays running in the fake until the test
        // calls finishCommand.
        if (window.isConverting())
            QVERIFY(ended.wait(30000));
    }

    // True when any visible QProgressDialog is a top-level window, whichever object made it; used
    // to see whether a box is still up at the moment a message is shown.
    static bool progressBoxShown()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog *>(widget) && widget->isVisible())
                return true;
        return false;
    }

    // The path is queued as the fake's answer before Open is triggered, so the Open dialog takes
    // it at once; Open with nothing queued acts as a cancel, as openShowsTheChosenPath shows.
    void chooseInput(ConverterWindow &window, const QString &path)
    {
        m_desktop->openFileAnswers << path;
        window.findChild<QAction *>("Open")->trigger();
    }

    // The script that runs ends having made the program `name`.
    void assembled(const QString &name)
    {
        // The log and both calculator files are written before the script is ended, because the
        // window judges success by the files being there (see the "reported made, files gone"
        // row).
        QVERIFY(TestFiles::write(programFile(name + ".log"), ""));
        QVERIFY(TestFiles::write(programFile(name + ".83p"), "83p"));
        QVERIFY(TestFiles::write(programFile(name + ".8xp"), "8xp"));
        // Exit code 0 with a report naming the bytes assembled; this ends the one running command,
        // letting the next part or build start.
        m_desktop->finishCommand(0, "Assembled 23000 bytes\nWrote x\n");
    }

    // Sets the text directly, sending no key events, so only a later build reads it.
    static void typeOutputName(ConverterWindow &window, const QString &name)
    {
        window.findChild<QLineEdit *>("Text2")->setText(name);
    }

private slots:
    // Each step leaves a known start: program/asm.sh present (its absence is a tested failure),
    // hi.txt with one CR LF line, and the fake's title and folder set before any window reads
    // them.
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(TestFiles::empty(m_dir.path()));
        QVERIFY(QDir(m_dir.path()).mkdir("program"));
        // The script's contents matter little here; what the window checks is that the file exists
        // in the program folder.
        QVERIFY(TestFiles::write(programFile("asm.sh"), "exit 0\n"));
        QVERIFY(TestFiles::write(inputPath(), "Hi\r\n"));
        m_desktop = new FakeDesktopServices;
        // Removed before the settings object is built on it, so the new object reads nothing
        // remembered.
        QFile::remove(m_settingsDir.filePath("glyphon.ini"));
        m_settings = new GlyphonSettings(m_settingsDir.filePath("glyphon.ini"));
        // Window title and About box take their name from this;
        // aboutBoxIsBuiltAfreshAfterItWasClosed changes it mid-test.
        m_desktop->title = "Glyphon";
        m_desktop->folder = programFolder();
    }

    // About boxes have no parent, so destroying the window does not delete them; deleting them
    // here keeps one test's box out of openAboutBoxes in the next.
    void cleanup()
    {
        for (AboutBox *box : openAboutBoxes())
            delete box;
        delete m_desktop;
        delete m_settings;
    }

    // One row per fixed control: its object name, the geometry it must have and its starting text;
    // Label2 and Label4 are the long ones that wrap.
    void controlsHaveTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label1") << "Label1" << QRect(0, 16, 65, 17) << "Current File:";
        QTest::newRow("Text1") << "Text1" << QRect(72, 16, 233, 19) << "None";
        QTest::newRow("Label5") << "Label5" << QRect(8, 48, 57, 17) << "Output File:";
        QTest::newRow("Text2") << "Text2" << QRect(72, 48, 233, 19) << "";
        QTest::newRow("Command1") << "Command1" << QRect(104, 80, 81, 25) << "Compile";
        QTest::newRow("Check1") << "Check1" << QRect(16, 88, 17, 17) << "Check1";
        QTest::newRow("Label3") << "Label3" << QRect(40, 88, 49, 17) << "Line Split";
        QTest::newRow("Label4") << "Label4" << QRect(24, 112, 249, 33)
                                << "Line Split creates larger text files but makes them much easier to read than without.";
        QTest::newRow("Label2") << "Label2" << QRect(16, 160, 273, 41)
                                << "NOTE: Dos boxes may appear during the compilation process. DO NOT close them! "
                                   "They are perfectly normal";
    }

    // Each row checks one control: geometry always, text by its kind, word wrap only for the two
    // long labels and read-only only for Text1; Check1 starts checked in every row.
    void controlsHaveTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        ConverterWindow window(*m_desktop, *m_settings);
        QCOMPARE(window.windowTitle(), QString("Glyphon"));
        auto *control = window.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), place);
        if (auto *label = qobject_cast<QLabel *>(control)) {
            QCOMPARE(label->text(), text);
            // Only Label2 and Label4 wrap; the other labels must show on one line in their fixed
            // boxes.
            QCOMPARE(label->wordWrap(), name == "Label2" || name == "Label4");
        }
        if (auto *line = qobject_cast<QLineEdit *>(control)) {
            QCOMPARE(line->text(), text);
            QCOMPARE(line->isReadOnly(), name == "Text1");
        }
        // Check1's own text is "Check1"; the caption a user reads is Label3 beside it.
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            QCOMPARE(button->text(), text);
        QVERIFY(window.findChild<QCheckBox *>("Check1")->isChecked());
    }

    void controlsKeepTheirPlacesWhenResized()
    {
        // Controls keep their absolute places after a resize, so they are not laid out by a layout
        // that would stretch them.
        ConverterWindow window(*m_desktop, *m_settings);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(700, 500);
        QCOMPARE(window.findChild<QWidget *>("Command1")->geometry(), QRect(104, 80, 81, 25));
        // The window can still be resized: a fixed size would make minimum and maximum equal.
        QVERIFY(window.minimumSize() != window.maximumSize());
    }

    // The fixed controls in their order, then the output folder's Open button, round again.
    void focusGoesRoundEveryControl()
    {
        ConverterWindow window(*m_desktop, *m_settings);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Text1 takes focus first though it is read-only, and five Tabs visit the four other
        // focusable controls and come back to it.
        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"Text1", "Command1", "Check1", "Text2", "OpenOutputFolder", "Text1"}));
    }

    // A screen reader names each control as the label before it does, and
    // the check box by its caption's label, while the box's own text stays.
    void controlsAreNamedForAReader_data()
    {
        // Columns: the control's object name, the accessible role it must report, and the name a
        // screen reader speaks.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("Text1") << "Text1" << int(QAccessible::EditableText) << "Current File";
        QTest::newRow("Text2") << "Text2" << int(QAccessible::EditableText) << "Output File";
        QTest::newRow("Command1") << "Command1" << int(QAccessible::Button) << "Compile";
        QTest::newRow("Check1") << "Check1" << int(QAccessible::CheckBox) << "Line Split";
        QTest::newRow("OpenOutputFolder") << "OpenOutputFolder" << int(QAccessible::Button) << "Open Output Folder";
    }

    void controlsAreNamedForAReader()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        ConverterWindow window(*m_desktop, *m_settings);
        auto *widget = window.findChild<QWidget *>(control);
        QVERIFY(widget);
        // The interface belongs to Qt's accessibility cache and is not deleted here.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        QCOMPARE(int(face->role()), role);
        QCOMPARE(face->text(QAccessible::Name), name);
        // The accessible name comes from Label3, while the box's own text stays "Check1", as the
        // data comment says.
        QCOMPARE(window.findChild<QCheckBox *>("Check1")->text(), QString("Check1"));
    }

    void menusHaveAccessKeysAndNoShortcuts()
    {
        ConverterWindow window(*m_desktop, *m_settings);
        QStringList menus;
        QStringList entries;
        // Walks each menu bar entry and its menu in order; separators are written as "-" so the
        // whole order is one list comparison.
        for (QAction *menuAction : window.menuBar()->actions()) {
            menus << menuAction->text();
            for (QAction *entry : menuAction->menu()->actions()) {
                entries << (entry->isSeparator() ? QString("-") : entry->text());
                // No entry may carry a keyboard shortcut; the ampersands give access keys only.
                QVERIFY(entry->shortcut().isEmpty());
            }
        }
        QCOMPARE(menus, (QStringList{"&File", "&Options", "&Help"}));
        QCOMPARE(entries, (QStringList{"&Open", "&Recent Inputs", "&Build", "Build &Several Files...", "-", "&Exit", "&LF Line Ends",
                                       "&Output Folder...", "Use the &Default Folder", "&About"}));
        QVERIFY(window.findChild<QAction *>("LfLineEnds")->isCheckable());
        // LF Line Ends starts unchecked when nothing is remembered.
        QVERIFY(!window.findChild<QAction *>("LfLineEnds")->isChecked());
    }

    void openShowsTheChosenPath()
    {
        ConverterWindow window(*m_desktop, *m_settings);
        auto *shown = window.findChild<QLineEdit *>("Text1");
        // No answer is queued, so the fake cancels the dialog.
        window.findChild<QAction *>("Open")->trigger(); // cancelled before any choice
        QCOMPARE(shown->text(), QString(""));
        // The dialog gets a filter in pairs of caption and pattern and, with no folder remembered,
        // no start folder; choicesAreRememberedBetweenRuns sees a folder appended after a build.
        QCOMPARE(m_desktop->calls, QStringList{"chooseOpenFile|Text Files (*.txt) |*.txt|All Files (*)|*"});

        chooseInput(window, inputPath());
        QCOMPARE(shown->text(), inputPath());
        // A second cancelled Open keeps the first choice rather than clearing it.
        window.findChild<QAction *>("Open")->trigger(); // cancelled: the earlier choice stays
        QCOMPARE(shown->text(), inputPath());
    }

    void buildChecksItsEntriesFirst_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // "enter" is not among the ways here; each of menu and button gets all three rows.
        for (const QString how : {"menu", "button"}) {
            // With nothing typed and no input, and with a name but no input, the input is what is
            // reported, so it is checked first; only with an input does a missing name give "No
            // Output file!".
            QTest::addRow("%s: nothing", qPrintable(how)) << how << false << "" << "File Not Found!";
            QTest::addRow("%s: no input", qPrintable(how)) << how << false << "NAME" << "File Not Found!";
            QTest::addRow("%s: no output name", qPrintable(how)) << how << true << "" << "No Output file!";
        }
    }

    void buildChecksItsEntriesFirst()
    {
        QFETCH(QString, how);
        QFETCH(bool, open);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ConverterWindow window(*m_desktop, *m_settings);
        if (open)
            chooseInput(window, inputPath());
        typeOutputName(window, typed);
        // Cleared after the setup, so the only call left to compare is the one message the build
        // shows.
        m_desktop->calls.clear();

        build(window, how);
        QCOMPARE(m_desktop->calls, QStringList{"showMessage|" + message});
        // A refused build writes nothing into the program folder.
        QCOMPARE(programFolderEntries(), QStringList{"asm.sh"});
    }

    void cancelledOpenLeavesNoInput()
    {
        ConverterWindow window(*m_desktop, *m_settings);
        // No answer is queued, so Open is cancelled and Text1 stays empty, which the build reports
        // as a missing file.
        window.findChild<QAction *>("Open")->trigger();
        typeOutputName(window, "NAME");
        build(window, "menu");
        QCOMPARE(m_desktop->messages(), QStringList{"File Not Found!"});
    }

    void buildWritesTheListingAndStartsTheScript_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        // The typed name is cut to its first eight characters: "ABCDEFGHIJ" becomes "ABCDEFGH" in
        // the listing's name and the script's argument.
        QTest::newRow("menu") << "menu" << "ABCDEFGHIJ" << "ABCDEFGH";
        QTest::newRow("button") << "button" << "ABCDEFGHIJ" << "ABCDEFGH";
        QTest::newRow("Enter in the output box") << "enter" << "ABCDEFGHIJ" << "ABCDEFGH";
        // A space and shell characters are kept as typed and reach startCommand as one argument,
        // not read by a shell as words or commands.
        QTest::newRow("space") << "button" << "a b" << "a b";
        QTest::newRow("shell characters") << "menu" << "$(ls);x" << "$(ls);x";
    }

    void buildWritesTheListingAndStartsTheScript()
    {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        ConverterWindow window(*m_desktop, *m_settings);
        chooseInput(window, inputPath());
        typeOutputName(window, typed);
        m_desktop->calls.clear();

        build(window, how);
        // Line Split is on by default, so the one line "Hi" is followed by 22 pads.
        QCOMPARE(contents(programFile(name + ".asm")), header + hiLines + pads(22) + trailer);
        // The script starts in the output folder, told the listing it must
        // assemble; then the current folder is where it was.
        QCOMPARE(m_desktop->calls,
                 (QStringList{"setCurrentFolder|" + programFolder(),
                              "startCommand|/bin/sh|" + programFile("asm.sh") + "|" + name + "|" + programFolder() + "|"
                                  + TestFiles::identity(programFile(name + ".asm")),
                              "setCurrentFolder|/home/user"}));
        // asm.sh and the new listing only; nothing else appears until the script ends.
        QCOMPARE(programFolderEntries().size(), 2);
    }

    // An input given by a relative path names the same file at every build,
    // however often the script's folder was made the current one.
    void relativeInputIsTheSameFileAtEveryBuild()
    {
        const QString startFolder = QDir::currentPath();
        // The test moves the process's current folder, so the guard puts it back however the test
        // ends.
        const auto back = qScopeGuard([&startFolder] { QDir::setCurrent(startFolder); });
        QVERIFY(QDir::setCurrent(m_dir.path()));
        // Makes the fake's setCurrentFolder really move the process's current folder, so a
        // relative input would point elsewhere if it were read again as relative.
        m_desktop->movesProcessFolder = true;
        ConverterWindow window(*m_desktop, *m_settings, "hi.txt");
        // The relative start argument is already shown whole, resolved against the current folder
        // at the time the window was made.
        QCOMPARE(window.findChild<QLineEdit *>("Text1")->text(), inputPath());
        typeOutputName(window, "TWICE");
        for (int time = 0; time < 2; ++time) {
            build(window, "menu");
            // Ending the script, here with a failure, is what lets the second build run.
            m_desktop->finishCommand(1, "error: stopped\n");
            QCOMPARE(contents(programFile("TWICE.asm")), header + hiLines + pads(22) + trailer);
            QCOMPARE(QDir::currentPath(), m_dir.path());
        }
        // No copy of hi.txt was looked for or made in the program folder.
        QVERIFY(!QFile::exists(programFile("hi.txt")));
    }

    void lineSplitCountsAsItIsWhenTheBuildRuns()
    {
        ConverterWindow window(*m_desktop, *m_settings);
        chooseInput(window, inputPath());
        typeOutputName(window, "HI");
        // The click at (8, 8) lands inside the box's 17 by 17 place and unchecks it.
        QTest::mouseClick(window.findChild<QCheckBox *>("Check1"), Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(!window.findChild<QCheckBox *>("Check1")->isChecked());
        build(window, "button");
        QCOMPARE(contents(programFile("HI.asm")), header + hiLines + trailer);
        // Checking the box again after the build leaves the written listing as it was: the state
        // counted is the one at build time.
        window.findChild<QCheckBox *>("Check1")->setChecked(true);
        QCOMPARE(contents(programFile("HI.asm")), header + hiLines + trailer);
    }

    void missingInputInAnExistingFolderBuildsAnEmptyListing()
    {
        ConverterWindow window(*m_desktop, *m_settings);
        // typed.txt does not exist, but its folder does.
        chooseInput(window, m_dir.filePath("typed.txt"));
        typeOutputName(window, "EMPTY");
        build(window, "menu");
        // A missing file in an existing folder reads as empty text, so the listing is header and
        // trailer with nothing between, and the script still starts once; a missing folder is a
        // failure instead (the "conversion" row below).
        QCOMPARE(contents(programFile("EMPTY.asm")), header + trailer);
        QCOMPARE(m_desktop->count("startCommand"), 1);
    }

    void namesThatLeaveTheProgramFolderWriteNothing_data()
    {
        QTest::addColumn<QString>("typed");
        // A separator, "..", or "." alone would take the written files out of the program folder,
        // so each is refused.
        QTest::newRow("separator") << "../x";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("dot") << ".";
    }

    void namesThatLeaveTheProgramFolderWriteNothing()
    {
        QFETCH(QString, typed);
        ConverterWindow window(*m_desktop, *m_settings);
        chooseInput(window, inputPath());
        typeOutputName(window, typed);
        m_desktop->calls.clear();
        build(window, "menu");
        // The build makes one call, a message, and nothing else: no folder change and no script.
        QCOMPARE(m_desktop->calls.size(), 1);
        QVERIFY(m_desktop->calls[0].startsWith("showMessage|"));
        QCOMPARE(programFolderEntries(), QStringList{"asm.sh"});
        // Nothing was written next to hi.txt either; QDir::Files leaves the program folder out of
        // this list.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"hi.txt"});
    }

    void failuresAfterTheChecksShowTheirCause_data()
    {
        // Columns: which step is made to fail, a part of the one message expected, and the files
        // besides asm.sh the program folder must then hold.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("messagePart");
        QTest::addColumn<QStringList>("listings");
        // The input's folder is missing, so the conversion fails before any listing is written.
        QTest::newRow("conversion") << "input folder missing" << "No such file" << QStringList{};
        QTest::newRow("folder change") << "folder change" << "cannot be made the current folder" << QStringList{"OUT.asm"};
        QTest::newRow("script missing") << "script missing" << "is missing" << QStringList{"OUT.asm"};
        // The listing is written and asm.sh is present; only starting the script fails.
        QTest::newRow("start") << "start" << "cannot be started" << QStringList{"OUT.asm", "asm.sh"};
    }

    void failuresAfterTheChecksShowTheirCause()
    {
        QFETCH(QString, failure);
        QFETCH(QString, messagePart);
        QFETCH(QStringList, listings);
        ConverterWindow window(*m_desktop, *m_settings);
        window.show();
        // gone/in.txt sits in a folder that does not exist, unlike the missing file in an existing
        // folder that builds an empty listing.
        chooseInput(window, failure == "input folder missing" ? m_dir.filePath("gone/in.txt") : inputPath());
        typeOutputName(window, "OUT");
        if (failure == "folder change")
            m_desktop->currentFolderChanges = false;
        if (failure == "script missing")
            QVERIFY(QFile::remove(programFile("asm.sh")));
        if (failure == "start")
            m_desktop->startFailure = "No such program";
        // The progress box is gone before the message is shown.
        QList<bool> progressUnderMessage;
        // Runs at each call the fake records, so the progress box's state is caught at the very
        // moment the message is shown.
        m_desktop->onCall = [&progressUnderMessage](const QString &call) {
            if (call.startsWith("showMessage"))
                progressUnderMessage << progressBoxShown();
        };

        // The progress box is shown, so the check above can only pass if the window takes it down
        // before the message.
        build(window, "button", true);
        QCOMPARE(progressUnderMessage, QList<bool>{false});
        QCOMPARE(m_desktop->messages().size(), 1);
        QVERIFY2(m_desktop->messages()[0].contains(messagePart), qPrintable(m_desktop->messages()[0]));
        QVERIFY(window.isVisible());
        QStringList expected = listings;
        // asm.sh is untouched in these two rows, so it is expected as well; in "script missing" it
        // was removed, and "start" lists it itself.
        if (failure == "input folder missing" || failure == "folder change")
            expected << "asm.sh";
        // programFolderEntries is sorted by name, so the expected list is sorted the same way.
        expected.sort();
        QCOMPARE(programFolderEntries(), expected);
    }

    // The output folder, LF Line Ends and the Open dialog's folder survive a
    // restart; Line Split is checked at every start.
    void choicesAreRememberedBetweenRuns()
    {
        QVERIFY(QDir(m_dir.path()).mkdir("out"));
        {
            ConverterWindow first(*m_desktop, *m_settings);
            first.findChild<QAction *>("LfLineEnds")->trigger();
            // Unchecked here, yet the second window starts with it checked: Line Split is not
            // remembered.
            first.findChild<QCheckBox *>("Check1")->setChecked(false);
            m_desktop->folderAnswers << m_dir.filePath("out");
            first.findChild<QAction *>("OutputFolder")->trigger();
            QCOMPARE(first.outputFolder().path, m_dir.filePath("out"));
            chooseInput(first, inputPath());
        }
        m_desktop->calls.clear();
        ConverterWindow second(*m_desktop, *m_settings);
        QVERIFY(second.findChild<QAction *>("LfLineEnds")->isChecked());
        QVERIFY(second.findChild<QCheckBox *>("Check1")->isChecked());
        QCOMPARE(second.outputFolder().path, m_dir.filePath("out"));
        QVERIFY(second.findChild<QLabel *>("OutputFolderLine")->toolTip().contains(m_dir.filePath("out")));
        second.findChild<QAction *>("Open")->trigger();
        // The Open dialog now starts in the folder of the input chosen last, m_dir, appended after
        // the filter.
        QCOMPARE(m_desktop->calls, QStringList{"chooseOpenFile|Text Files (*.txt) |*.txt|All Files (*)|*|" + m_dir.path()});

        // A build writes there, and the script is told to work there.
        typeOutputName(second, "OUT");
        chooseInput(second, inputPath());
        build(second, "menu");
        QVERIFY(QFile::exists(m_dir.filePath("out/OUT.asm")));
        QVERIFY(m_desktop->calls.contains("setCurrentFolder|" + m_dir.filePath("out")));
        // The script is still the one in the program folder, while the work folder and the listing
        // are in out.
        QVERIFY(m_desktop->calls.contains("startCommand|/bin/sh|" + programFile("asm.sh") + "|OUT|" + m_dir.filePath("out")
                                          + "|" + TestFiles::identity(m_dir.filePath("out/OUT.asm"))));
    }

    // A folder written into the settings by hand as a relative path is read
    // from the folder the program started in, and used whole from then on.
    void rememberedRelativeFolderIsMadeWhole()
    {
        const QString startFolder = QDir::currentPath();
        const auto back = qScopeGuard([&startFolder] { QDir::setCurrent(startFolder); });
        QVERIFY(QDir(m_dir.path()).mkdir("out"));
        QVERIFY(QDir::setCurrent(m_dir.path()));
        // A relative folder as it would be read from a hand-edited settings file.
        m_settings->setOutputFolder("out");
        ConverterWindow window(*m_desktop, *m_settings, inputPath());
        // Resolved against the current folder when the window is made, so it stays right after the
        // current folder changes.
        QCOMPARE(window.outputFolder().path, m_dir.filePath("out"));
    }

    // Choices that cannot be kept are said so, and the run goes on with them:
    // a settings file that is a named pipe is not read at all (it would hold
    // the window up), and one that cannot be written is told once.
    void settingsThatCannotBeKeptAreSaidSo_data()
    {
        // Columns: the kind of settings file, a part of the line the window shows, and parts of
        // the messages expected, in order.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("messages");
        // A named pipe is not opened, since reading it would block the window; the problem is
        // shown in the line and no message is raised.
        QTest::newRow("named pipe") << "pipe" << "cannot be read (it is not a regular file" << QStringList{};
        QTest::newRow("folder that cannot be made") << "unwritable" << "cannot be written"
                                                    << QStringList{"cannot be written"};
    }

    void settingsThatCannotBeKeptAreSaidSo()
    {
        QFETCH(QString, kind);
        QFETCH(QString, line);
        QFETCH(QStringList, messages);
        // Only the pipe row uses this path; the other row replaces it below.
        QString path = m_settingsDir.filePath("pipe.ini");
        if (kind == "pipe")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            path = "/proc/quarnix-no-such-folder/glyphon.ini"; // no one, root included, makes a folder there
        // Removes the pipe after the test; for the other row there is no file and the removal just
        // fails.
        const auto removePipe = qScopeGuard([&path] { QFile::remove(path); });
        GlyphonSettings settings(path);
        QVERIFY(QDir(m_dir.path()).mkdir("out"));
        ConverterWindow window(*m_desktop, settings);
        // The folder is chosen twice, so two saves are tried; the unwritable row expects a single
        // message for both.
        for (int time = 0; time < 2; ++time) {
            m_desktop->folderAnswers << m_dir.filePath("out");
            window.findChild<QAction *>("OutputFolder")->trigger();
        }
        QCOMPARE(window.outputFolder().path, m_dir.filePath("out"));
        // The settings object still holds the choice in memory for this run, though it could not
        // be kept on disk.
        QCOMPARE(settings.outputFolder(), m_dir.filePath("out"));
        const QString shown = window.findChild<QLabel *>("OutputFolderLine")->text();
        // The problem line stays on the window as well, beside the folder.
        QVERIFY2(shown.contains(line) && shown.contains("so your choices are not remembered"), qPrintable(shown));
        QCOMPARE(m_desktop->messages().size(), messages.size());
        for (int at = 0; at < messages.size(); ++at)
            QVERIFY2(m_desktop->messages()[at].contains(messages[at]), qPrintable(m_desktop->messages()[at]));
    }

    // A long folder gives way in its middle, whole in the tip; the reason
    // below it is always whole, the window growing to show it.
    void outputFolderLineIsNeverCut()
    {
        // Long enough that the folder cannot fit the label's width whole.
        const QString deep = m_dir.filePath("a folder with a long name/and another one inside it/and a third for good measure");
        QVERIFY(QDir().mkpath(deep));
        QString pipe = m_settingsDir.filePath("pipe.ini");
        // The settings file is a pipe only so that a problem line shows below the folder.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const auto removePipe = qScopeGuard([&pipe] { QFile::remove(pipe); });
        GlyphonSettings settings(pipe);
        ConverterWindow window(*m_desktop, settings);
        m_desktop->folderAnswers << deep;
        window.findChild<QAction *>("OutputFolder")->trigger();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *line = window.findChild<QLabel *>("OutputFolderLine");
        const QStringList lines = line->text().split(u'\n');
        QCOMPARE(lines.size(), 2);
        // The first line keeps its "Output folder: " start and gives way in the middle, marked by
        // '…'.
        QVERIFY2(lines[0].startsWith("Output folder: ") && lines[0].contains(u'…'), qPrintable(lines[0]));
        // The shortened line fits the label's width in the label's own font.
        QVERIFY(line->fontMetrics().horizontalAdvance(lines[0]) <= line->width());
        QCOMPARE(lines[1], settings.problem());
        // The tip holds the full path, not the shortened one.
        QVERIFY2(line->toolTip().startsWith("Output folder: " + deep + "\n"), qPrintable(line->toolTip()));
        // Tall enough for every line of it, and the window tall enough for the line.
        QVERIFY(line->height() >= line->heightForWidth(line->width()));
        QVERIFY(window.centralWidget()->height() >= line->geometry().bottom());
    }

    void rememberedFolderThatIsGoneFallsBackAndSaysSo()
    {
        // The remembered folder is one that was never made.
        m_settings->setOutputFolder(m_dir.filePath("gone"));
        ConverterWindow window(*m_desktop, *m_settings);
        // The window falls back to the program folder rather than keeping the missing one.
        QCOMPARE(window.outputFolder().path, programFolder());
        const QString line = window.findChild<QLabel *>("OutputFolderLine")->toolTip();
        // The tip names the folder in use and says the remembered one no longer exists.
        QVERIFY2(line.contains(programFolder()) && line.contains("no longer exists"), qPrintable(line));
    }

    // Options > Use the Default Folder forgets the folder chosen.
    void theDefaultFolderIsChosenAgain()
    {
        QVERIFY(QDir(m_dir.path()).mkdir("out"));
        m_settings->setOutputFolder(m_dir.filePath("out"));
        ConverterWindow window(*m_desktop, *m_settings);
        // The remembered folder is used at start, so the change below is the action's doing.
        QCOMPARE(window.outputFolder().path, m_dir.filePath("out"));
        window.findChild<QAction *>("DefaultOutputFolder")->trigger();
        QCOMPARE(window.outputFolder().path, programFolder());
        // The choice is cleared in the settings too, to an empty string, so a later start uses the
        // default as well.
        QCOMPARE(m_settings->outputFolder(), QString());
        QVERIFY(window.findChild<QLabel *>("OutputFolderLine")->toolTip().contains(programFolder()));
    }

    // A build into a folder the files cannot go to is refused before
    // anything is written, and the message names the way out.
    void aBuildIntoAFolderThatCannotTakeTheFilesIsRefused()
    {
        QVERIFY(QDir(m_dir.path()).mkdir("out"));
        ConverterWindow window(*m_desktop, *m_settings, inputPath());
        m_desktop->folderAnswers << m_dir.filePath("out");
        // The folder exists when chosen; it is replaced only afterwards, so the check is made at
        // build time.
        window.findChild<QAction *>("OutputFolder")->trigger();
        // The folder goes, and a file takes its name.
        QVERIFY(QDir(m_dir.filePath("out")).removeRecursively());
        QVERIFY(TestFiles::write(m_dir.filePath("out"), "notes"));
        typeOutputName(window, "OUT");
        build(window, "menu");
        // The message names the folder, says it is a file, and points to the menu entry that
        // chooses another.
        QVERIFY2(m_desktop->messages().last().startsWith("The output folder " + m_dir.filePath("out")
                                                          + " is a file, not a folder")
                     && m_desktop->messages().last().contains("Options > Output Folder... chooses another folder"),
                 qPrintable(m_desktop->messages().last()));
        // The file in the folder's place keeps its contents: nothing was written before the
        // refusal.
        QCOMPARE(TestFiles::contents(m_dir.filePath("out")), QByteArray("notes"));
        QCOMPARE(m_desktop->count("startCommand"), 0);
    }

    // File > Recent Inputs lists the inputs built last, the latest first, and
    // leaves out those that are gone; choosing one is File > Open with it.
    void recentInputsChooseAnInputAgain()
    {
        // Three inputs that exist; b.txt is removed after the builds.
        for (const char *name : {"a.txt", "b.txt", "c.txt"})
            QVERIFY(TestFiles::write(m_dir.filePath(name), "x"));
        ConverterWindow window(*m_desktop, *m_settings);
        QMenu *recent = window.findChild<QMenu *>("RecentInputs");
        // Disabled while nothing has been built.
        QVERIFY(!recent->isEnabled());
        typeOutputName(window, "OUT");
        // a.txt is built twice, so its second build must move it to the front rather than list it
        // twice.
        for (const char *name : {"a.txt", "b.txt", "c.txt", "a.txt"}) {
            chooseInput(window, m_dir.filePath(name));
            build(window, "menu");
            // Ending each script, here with a failure, lets the next build start; a failed script
            // still leaves its input in the list.
            m_desktop->finishCommand(1, "error: stopped\n");
            // The menu follows the list in the run that builds, not only at the next start.
            QVERIFY(recent->isEnabled());
        }
        QVERIFY(QFile::remove(m_dir.filePath("b.txt")));
        // The menu is never opened, so its aboutToShow is sent by hand; the window fills the list
        // then, dropping b.txt, which is gone.
        emit recent->aboutToShow();
        QStringList listed;
        for (QAction *entry : recent->actions())
            listed << entry->text();
        // a.txt first as built last, then c.txt; the one copy of a.txt shows duplicates are
        // merged.
        QCOMPARE(listed, (QStringList{m_dir.filePath("a.txt"), m_dir.filePath("c.txt")}));
        // The second entry is c.txt; choosing it sets Text1 as File > Open would.
        recent->actions()[1]->trigger();
        QCOMPARE(window.findChild<QLineEdit *>("Text1")->text(), m_dir.filePath("c.txt"));
    }

    // glyphon FILE, and a file dropped on the window, choose the input.
    void inputGivenAtStartOrDropped()
    {
        // The third constructor argument is taken as the input, as given on the command line.
        ConverterWindow started(*m_desktop, *m_settings, inputPath());
        QCOMPARE(started.findChild<QLineEdit *>("Text1")->text(), inputPath());

        ConverterWindow window(*m_desktop, *m_settings);
        // Sends the enter and the drop straight to the window, no mouse needed; the enter must be
        // accepted or a real drop would never come.
        const auto drop = [&window](const QList<QUrl> &urls) {
            QMimeData data;
            data.setUrls(urls);
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &dropped);
        };
        drop({QUrl::fromLocalFile(inputPath())});
        QCOMPARE(window.findChild<QLineEdit *>("Text1")->text(), inputPath());
        QCOMPARE(m_desktop->messages(), QStringList());

        // A folder is refused with a message naming it.
        drop({QUrl::fromLocalFile(m_dir.path())});
        // A list mixing a local file with a web address is refused whole: the local file in it is
        // not taken either.
        drop({QUrl::fromLocalFile(inputPath()), QUrl("https://example.com/story.txt")});
        QCOMPARE(m_desktop->messages(), (QStringList{m_dir.path() + " is a folder. Drop files to convert.",
                                                     "Drop files of this computer to convert."}));
        // Neither refused drop changed the input chosen before.
        QCOMPARE(window.findChild<QLineEdit *>("Text1")->text(), inputPath());
        QCOMPARE(m_desktop->count("startCommand"), 0);
    }

    // A Linux text built with LF Line Ends off: the box says which option helps.
    void lfOnlyInputIsPointedOut_data()
    {
        // Columns: the input's bytes, whether LF Line Ends is on, and whether the note about it is
        // expected.
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("lfLineEnds");
        QTest::addColumn<bool>("said");
        // Only LF-only input with the option off gets the note; the option on, CR LF ends, or a
        // single line with no end at all do not.
        QTest::newRow("LF alone") << QByteArray("Hi\nthere\n") << false << true;
        QTest::newRow("LF alone, option on") << QByteArray("Hi\nthere\n") << true << false;
        QTest::newRow("CR LF") << QByteArray("Hi\r\nthere\r\n") << false << false;
        QTest::newRow("one line") << QByteArray("Hi there") << false << false;
    }

    void lfOnlyInputIsPointedOut()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, lfLineEnds);
        QFETCH(bool, said);
        QVERIFY(TestFiles::write(inputPath(), input));
        ConverterWindow window(*m_desktop, *m_settings);
        if (lfLineEnds)
            window.findChild<QAction *>("LfLineEnds")->trigger();
        chooseInput(window, inputPath());
        typeOutputName(window, "OUT");
        build(window, "menu");
        // Written after the build and before the end, so the script's end finds its files made.
        QVERIFY(TestFiles::write(programFile("OUT.83p"), "83p") && TestFiles::write(programFile("OUT.8xp"), "8xp"));
        m_desktop->finishCommand(0, "Assembled 3 bytes\nWrote x\n");
        // One message in every row; the note, when said, is part of it.
        QCOMPARE(m_desktop->messages().size(), 1);
        QCOMPARE(m_desktop->messages()[0].contains("LF alone") && m_desktop->messages()[0].contains("Options > LF Line Ends"),
                 said);
        // The box offers the build again with the option, when it would help.
        QCOMPARE(m_desktop->calls.last().endsWith("|Open Folder,Build Again with LF Line Ends"), said);
    }

    // A build that waits for another build of its name says so in a box
    // whose Cancel stops it; the box goes when the build ends.
    void buildThatWaitsSaysSoAndCanBeStopped()
    {
        QVERIFY(TestFiles::write(inputPath(), "Hi"));
        ConverterWindow window(*m_desktop, *m_settings);
        chooseInput(window, inputPath());
        typeOutputName(window, "OUT");
        build(window, "menu");
        // A plain report line brings up no waiting box.
        m_desktop->commandSays("Assembling out/OUT.asm");
        QVERIFY(!window.findChild<QProgressDialog *>("waiting"));
        // Only this report line brings the box, labelled with the line and "...".
        m_desktop->commandSays("Waiting for another build of OUT to end");
        auto *waiting = window.findChild<QProgressDialog *>("waiting");
        QVERIFY(waiting && waiting->isVisible());
        QCOMPARE(waiting->labelText(), QString("Waiting for another build of OUT to end..."));
        // The box's one button is its Cancel; clicking it asks the fake to stop the running
        // commands.
        QTest::mouseClick(waiting->findChild<QPushButton *>(), Qt::LeftButton);
        QVERIFY(m_desktop->calls.contains("stopCommands"));
        // Exit code -1 marks a stopped script; the waiting box goes with the build's end.
        m_desktop->finishCommand(-1);
        QVERIFY(!window.findChild<QProgressDialog *>("waiting"));
        QCOMPARE(m_desktop->messages().last(), QString("No calculator files were made. The assembler script was stopped "
                                                       "before it ended."));
    }

    // One click from the note: the option is turned on and remembered, and
    // the same input and name are built again, whatever was typed since.
    void lfNoteBuildsAgainWithTheOption()
    {
        QVERIFY(TestFiles::write(inputPath(), "Hi\nab\n"));
        {
            ConverterWindow window(*m_desktop, *m_settings);
            chooseInput(window, inputPath());
            typeOutputName(window, "OUT");
            build(window, "menu");
            // Typed after the build; the build offered below must still use OUT.
            typeOutputName(window, "OTHER");
            QSignalSpy ended(&window, &ConverterWindow::conversionEnded);
            // Queued before the end, so the box shown at the end is answered with this action at
            // once.
            m_desktop->actionAnswers << "Build Again with LF Line Ends";
            // The failure shows the note, because the input ends its lines with LF alone and the
            // option is off.
            m_desktop->finishCommand(1, "error: stopped\n");
            QVERIFY(m_desktop->calls.contains("showMessageWithActions|No calculator files were made. Stopped.\nThe input "
                                              "ends its lines with LF alone, so it is one line on the calculator; Options "
                                              "> LF Line Ends makes each of them a line.|warning|Build Again with LF Line Ends"));
            // The chosen action starts a second conversion; it is waited for as build() would.
            if (window.isConverting())
                QVERIFY(ended.wait(30000));
            QVERIFY(window.findChild<QAction *>("LfLineEnds")->isChecked());
            // With the option on, "Hi" and "ab" are two lines, each followed by 22 pads as Line
            // Split is on.
            QCOMPARE(contents(programFile("OUT.asm")), header + characters("Hi") + pads(22) + characters("ab") + pads(22) + trailer);
            // The name typed since the first build was not used.
            QVERIFY(!QFile::exists(programFile("OTHER.asm")));
            // One script for the first build and one for the build again.
            QCOMPARE(m_desktop->count("startCommand"), 2);
        }
        // A new window reads the option on from the settings: the action both turned it on and
        // kept it.
        ConverterWindow next(*m_desktop, *m_settings);
        QVERIFY(next.findChild<QAction *>("LfLineEnds")->isChecked());
    }

    // A text that Line Split's padding makes too large for a calculator file
    // is refused with the size it has without Line Split, and one click
    // builds it so.
    void aTextTooLargeWithLineSplitIsBuiltWithoutIt()
    {
        // 10000 empty CR LF lines: with Line Split each line is padded, without it the message
        // says the program is 11 bytes.
        QVERIFY(TestFiles::write(inputPath(), QByteArray("\r\n").repeated(10000)));
        ConverterWindow window(*m_desktop, *m_settings);
        chooseInput(window, inputPath());
        typeOutputName(window, "OUT");
        // Queued before the build, since the box with this action comes up during the build
        // itself.
        m_desktop->actionAnswers << "Build Again without Line Split";
        build(window, "menu");
        const QString call = m_desktop->calls.filter("showMessageWithActions|").value(0);
        QVERIFY2(call.contains("without it the program would be 11 bytes, which a file holds.|warning|"
                               "Build Again without Line Split"),
                 qPrintable(call));
        QSignalSpy ended(&window, &ConverterWindow::conversionEnded);
        if (window.isConverting())
            QVERIFY(ended.wait(30000));
        QVERIFY(!window.findChild<QCheckBox *>("Check1")->isChecked());
        QVERIFY(QFile::exists(programFile("OUT.asm")));
        // Only the build again started a script; the first build was refused before writing a
        // listing.
        QCOMPARE(m_desktop->count("startCommand"), 1);
    }

    // A text too large even without Line Split is offered "Build Split":
    // each program's listing is written and assembled in turn, a box tells
    // which program of how many is being built, and one message tells the
    // programs made; the first that fails ends it, and the box's Cancel
    // ends it after the program that runs.
    void aTextTooLargeIsBuiltSplit_data()
    {
        // A part's number counted from 1, so 0 can mean none.
        QTest::addColumn<int>("failingPart"); // 0: none
        QTest::addColumn<int>("stoppedPart"); // 0: none
        QTest::addColumn<QString>("message");
        QTest::newRow("all made") << 0 << 0
                                  << "The text was split into 3 programs: OUT1, OUT2, OUT3, in <folder>. Each fits a "
                                     "calculator's free memory, one at a time.";
        QTest::newRow("the second fails")
            << 2 << 0
            << "Program 2 of 3, OUT2, was not made, and the programs after it were not built. No calculator files were "
               "made. Pasmo could not assemble OUT2.asm: ERROR on line 2.\nMade before it: OUT1.";
        QTest::newRow("stopped while the second is built")
            << 0 << 2 << "Stopped, as asked, after program 2 of 3: OUT1, OUT2 made in <folder>; the programs after it were "
                         "not built.";
    }

    void aTextTooLargeIsBuiltSplit()
    {
        QFETCH(int, failingPart);
        QFETCH(int, stoppedPart);
        QFETCH(QString, message);
        // The folder is known only when the test runs, so it is put in here.
        message.replace("<folder>", programFolder());
        // 950 lines of 70 letters, 72 program bytes each with Line Split, 70
        // without: no calculator file holds it, and three parts of at most 24000 do.
        const QByteArray text = (QByteArray(70, 'a') + "\r\n").repeated(950);
        QVERIFY(TestFiles::write(inputPath(), text));
        ConverterWindow window(*m_desktop, *m_settings);
        chooseInput(window, inputPath());
        typeOutputName(window, "OUT");
        // Answers the first box, which offers only the split.
        m_desktop->actionAnswers << "Build Split";
        build(window, "menu");
        QVERIFY2(m_desktop->calls.filter("showMessageWithActions|").value(0).endsWith(
                     "Build Split builds it as programs that each fit a calculator's free memory, one at a time."
                     "|warning|Build Split"),
                 qPrintable(m_desktop->calls.join(u'\n')));
        QByteArray joined;
        for (int part = 1; part <= 3; ++part) {
            const QString name = QStringLiteral("OUT%1").arg(part);
            // Waits until exactly one script runs: each part's script starts only after the one
            // before has ended.
            QTRY_VERIFY2_WITH_TIMEOUT(m_desktop->runningCommands() == 1, qPrintable(m_desktop->calls.join(u'\n')), 30000);
            auto *progress = window.findChild<QProgressDialog *>("seriesprogress");
            QVERIFY(progress && progress->isVisible());
            QCOMPARE(progress->labelText(), QStringLiteral("Building program %1 of 3, %2...").arg(part).arg(name));
            // The bar's value counts the parts already built: 0 while the first is built, 2 while
            // the third is.
            QCOMPARE(progress->value(), part - 1);
            // The fake's last announcement is the box's label, said once more on each part.
            QCOMPARE(m_desktop->announced.value(m_desktop->announced.size() - 1), progress->labelText());
            if (part == stoppedPart) {
                // After Cancel the box stays, now saying it stops once the current part is built,
                // because that part still finishes.
                QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
                QVERIFY(progress->isVisible());
                QCOMPARE(progress->labelText(), QStringLiteral("Stopping once program %1 of 3 is built...").arg(part));
            }
            const QByteArray listing = contents(programFile(name + ".asm"));
            QVERIFY(listing.startsWith(header) && listing.endsWith(trailer));
            // Keeps only what lies between header and trailer, so the bodies can be joined and
            // compared with the whole text's.
            joined += listing.mid(header.size(), listing.size() - header.size() - trailer.size());
            if (part == failingPart) {
                // This part's script fails, and the loop stops: no later part is expected to
                // start.
                m_desktop->finishCommand(1, "error: pasmo could not assemble " + name.toLatin1() + ".asm: ERROR on line 2\n");
                break;
            }
            assembled(name);
            if (part == stoppedPart)
                break;
        }
        // Two messages: the box that offered the split, then the outcome.
        QTRY_COMPARE(m_desktop->messages().size(), 2);
        QCOMPARE(m_desktop->messages().value(1), message);
        // Scripts started: up to the failing or stopped part, else all three; for the second part
        // failing or stopped, that is 2.
        QCOMPARE(m_desktop->count("startCommand"), failingPart ? failingPart : stoppedPart ? stoppedPart : 3);
        QVERIFY(!window.findChild<QProgressDialog *>("seriesprogress"));
        // The parts' listings, joined, are the whole text's: cut at line ends, each line padded alike.
        if (!failingPart && !stoppedPart) {
            QByteArray whole;
            for (int line = 0; line < 950; ++line)
                whole += characters(QByteArray(70, 'a')) + pads(2);
            QCOMPARE(joined, whole);
        }
        QVERIFY(!QFile::exists(programFile("OUT4.asm")));
        if (stoppedPart)
            QVERIFY(!QFile::exists(programFile("OUT3.asm")));
        // No listing under the typed name alone is written when the text is split.
        QVERIFY(!QFile::exists(programFile("OUT.asm")));
    }

    // Without Line Split the program would fit a file, but no calculator's
    // free memory: only the split is offered, and the message says why.
    void aTextThatFitsNoFreeMemoryIsOfferedOnlyTheSplit()
    {
        // 1400 lines of 25 letters; the 35011 expected below is 35000 letters plus the 11 bytes
        // that 10000 bare line ends give in the test above.
        QVERIFY(TestFiles::write(inputPath(), (QByteArray(25, 'x') + "\r\n").repeated(1400)));
        ConverterWindow window(*m_desktop, *m_settings);
        chooseInput(window, inputPath());
        typeOutputName(window, "OUT");
        build(window, "menu");
        const QString call = m_desktop->calls.filter("showMessageWithActions|").value(0);
        QVERIFY2(call.endsWith("without it the program would be 35011 bytes, which a file holds. Without Line Split it "
                               "would still not fit a calculator's free memory; Build Split keeps Line Split and builds "
                               "it as programs that each fit, one at a time.|warning|Build Split"),
                 qPrintable(call));
        // Line Split is left on, since the split keeps it.
        QVERIFY(window.findChild<QCheckBox *>("Check1")->isChecked());
        // Nothing was built: the only action is Build Split, and none was queued.
        QCOMPARE(m_desktop->count("startCommand"), 0);
    }

    // Several files, chosen or dropped, are each built under the name made
    // of theirs, one after another: one box tells each file's outcome, and
    // offers to split those too large, which builds them split.
    void severalFilesAreEachBuilt_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("chosen") << "chosen";
        QTest::newRow("dropped") << "dropped";
    }

    void severalFilesAreEachBuilt()
    {
        QFETCH(QString, how);
        const QString notes = m_dir.filePath("my-notes.txt");
        const QString digits = m_dir.filePath("2048.txt");
        const QString large = m_dir.filePath("saga.txt");
        // my-notes.txt mixes CR LF with LF alone, 2048.txt gives a name starting with a digit, and
        // saga.txt is the text too large for one program.
        QVERIFY(TestFiles::write(notes, "a\r\nb\nc") && TestFiles::write(digits, "x")
                && TestFiles::write(large, (QByteArray(70, 'a') + "\r\n").repeated(950)));
        const QStringList inputs{inputPath(), notes, digits, large};
        ConverterWindow window(*m_desktop, *m_settings);
        // Queued ahead, for the summary box that offers the split once the files are built.
        m_desktop->actionAnswers << "Build Split";
        if (how == "chosen") {
            // The fake answers the dialog with all four paths; the remembered open folder is
            // passed as the dialog's start folder.
            m_desktop->filesToReadAnswers << inputs;
            m_settings->setOpenFolder(m_dir.path());
            window.findChild<QAction *>("BuildSeveral")->trigger();
            QCOMPARE(m_desktop->calls.filter("chooseFilesToRead|").value(0),
                     "chooseFilesToRead|Text Files (*.txt) |*.txt|All Files (*)|*|Build Several Files|" + m_dir.path());
        } else {
            QMimeData data;
            QList<QUrl> urls;
            for (const QString &input : inputs)
                urls << QUrl::fromLocalFile(input);
            data.setUrls(urls);
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &enter);
            QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &dropped);
        }
        // HI, then MYNOTES; 2048.txt makes no name and saga.txt is too large, so no script starts for them.
        for (const QString &name : QStringList{"HI", "MYNOTES"}) {
            QTRY_VERIFY2_WITH_TIMEOUT(m_desktop->runningCommands() == 1, qPrintable(m_desktop->calls.join(u'\n')), 30000);
            auto *progress = window.findChild<QProgressDialog *>("seriesprogress");
            QVERIFY(progress && progress->isVisible());
            // "of 3" though four files were given: 2048.txt, refused for its name, is not counted.
            QCOMPARE(progress->labelText(), QStringLiteral("Building program %1 of 3, %2...").arg(name == QString("HI") ? 1 : 2).arg(name));
            assembled(name);
        }
        // The split of saga.txt that the box offered: SAGA1 to SAGA3.
        for (const QString &name : QStringList{"SAGA1", "SAGA2", "SAGA3"}) {
            QTRY_VERIFY2_WITH_TIMEOUT(m_desktop->runningCommands() == 1, qPrintable(m_desktop->calls.join(u'\n')), 30000);
            assembled(name);
        }
        // Two messages: the summary of the four files, then the split's outcome.
        QTRY_COMPARE(m_desktop->messages().size(), 2);
        const QString folder = programFolder();
        // One line per file in the given order, then one line for each option that would help: the
        // split and LF Line Ends.
        QCOMPARE(m_desktop->messages()[0],
                 "2 of 4 files were made into programs in " + folder + ":\n"
                 "hi.txt: HI made.\n"
                 "my-notes.txt: MYNOTES made. Line 2 of my-notes.txt ends with LF alone while other lines end with CR, so "
                 "on the calculator it runs on into the next.\n"
                 "2048.txt: not built. 2048 begins with a digit, and a program name begins with a letter.\n"
                 "saga.txt: SAGA not made. The listing of " + large + " would define a program of more than 65516 bytes, "
                 "more than a calculator file holds, so it was not written. Only a shorter text fits in one program: split "
                 "it into programs of their own.\n"
                 "Build Split builds each text too large as programs that each fit a calculator's free memory, one at a "
                 "time.\n"
                 "Options > LF Line Ends makes a LF alone end a line.");
        // The summary box offers both opening the folder and the split.
        QVERIFY2(m_desktop->calls.filter("showMessageWithActions|").value(0).endsWith("|warning|Open Folder,Build Split"),
                 qPrintable(m_desktop->calls.filter("showMessageWithActions|").value(0)));
        QCOMPARE(m_desktop->messages()[1],
                 "The text was split into 3 programs: SAGA1, SAGA2, SAGA3, in " + folder
                     + ". Each fits a calculator's free memory, one at a time.");
        // No listing for 2048.txt or under SAGA alone.
        QCOMPARE(programFolderEntries().filter(QRegularExpression("\\.asm$")),
                 (QStringList{"HI.asm", "MYNOTES.asm", "SAGA1.asm", "SAGA2.asm", "SAGA3.asm"}));
    }

    // The running script works on the listing and the calculator files of the last build.
    void buildWhileTheScriptRunsIsRefused()
    {
        ConverterWindow window(*m_desktop, *m_settings);
        chooseInput(window, inputPath());
        typeOutputName(window, "OUT");
        build(window, "button");
        // The first build's script is still running.
        QCOMPARE(m_desktop->runningCommands(), 1);
        const QByteArray listing = contents(programFile("OUT.asm"));
        // The input changes, so a listing written again would differ.
        QVERIFY(TestFiles::write(inputPath(), "changed"));

        build(window, "menu");
        // The second build is refused while the script runs, and the listing the script works on
        // stays as it was.
        QCOMPARE(m_desktop->messages(), QStringList{"The assembler script of the last build is still running. "
                                                    "Wait for it to finish."});
        QCOMPARE(m_desktop->count("startCommand"), 1);
        QCOMPARE(contents(programFile("OUT.asm")), listing);

        // Once the script ends, a build is allowed again and writes the changed input.
        m_desktop->finishCommand(1, "error: stopped\n");
        build(window, "menu");
        QCOMPARE(m_desktop->count("startCommand"), 2);
        QVERIFY(contents(programFile("OUT.asm")) != listing);
    }

    // A build must not write over its own input.
    void inputThatTheBuildWritesIsRefused_data()
    {
        // One column: the path chosen as input, with placeholders for the program folder and the
        // temporary folder.
        QTest::addColumn<QString>("input");
        QTest::newRow("the calculator file for the TI-83 Plus") << "<program>/GAME.8xp";
        QTest::newRow("the calculator file for the TI-83") << "<program>/GAME.83p";
        QTest::newRow("the log") << "<program>/GAME.log";
        QTest::newRow("the listing") << "<program>/GAME.asm";
        QTest::newRow("a link to the calculator file") << "<dir>/link.8xp";
        // The log again, with no file made: the input is refused by the name it would be written
        // under, not by what is on disk.
        QTest::newRow("the log, not there yet") << "<program>/GAME.log";
    }

    void inputThatTheBuildWritesIsRefused()
    {
        QFETCH(QString, input);
        input.replace("<program>", programFolder()).replace("<dir>", m_dir.path());
        // The data tag picks the one row whose files are not made.
        const bool exists = QString(QTest::currentDataTag()) != "the log, not there yet";
        if (exists)
            QVERIFY(TestFiles::write(programFile("GAME.8xp"), "my game") && TestFiles::write(programFile("GAME.83p"), "my game")
                    && TestFiles::write(programFile("GAME.log"), "my log") && TestFiles::write(programFile("GAME.asm"), "my listing"));
        // Made in every row; where GAME.8xp was not written, the link points at nothing.
        QVERIFY(QFile::link(programFile("GAME.8xp"), m_dir.filePath("link.8xp")));
        const QStringList before = programFolderEntries();
        ConverterWindow window(*m_desktop, *m_settings);
        chooseInput(window, input);
        typeOutputName(window, "GAME");
        build(window, "button");

        QCOMPARE(m_desktop->messages().size(), 1);
        QVERIFY2(m_desktop->messages()[0].contains("a file that this build writes"), qPrintable(m_desktop->messages()[0]));
        // The message names the chosen path as given, link included.
        QVERIFY2(m_desktop->messages()[0].contains(input), qPrintable(m_desktop->messages()[0]));
        QCOMPARE(m_desktop->count("startCommand"), 0);
        // The folder holds the same files as before the build.
        QCOMPARE(programFolderEntries(), before);
        if (exists)
            QCOMPARE(contents(programFile("GAME.8xp")), QByteArray("my game"));
        QFile::remove(m_dir.filePath("link.8xp"));
    }

    void lfLineEndsOptionEndsLinesAtLf()
    {
        QVERIFY(TestFiles::write(inputPath(), "Hi\nab"));
        ConverterWindow window(*m_desktop, *m_settings);
        chooseInput(window, inputPath());
        typeOutputName(window, "LF");
        build(window, "menu");
        // With the option off, the LF stays inside the one line "Hi\nab", padded by 5.
        QCOMPARE(contents(programFile("LF.asm")), header + characters("Hi\nab") + pads(5) + trailer);
        // Ends the script with code 0 and no report, only so the next build can run.
        m_desktop->finishCommand(0);

        window.findChild<QAction *>("LfLineEnds")->trigger();
        build(window, "menu");
        // With the option on, the LF ends the first line: "Hi" then 22 pads, "ab" then 2.
        QCOMPARE(contents(programFile("LF.asm")), header + hiLines + pads(22) + characters("ab") + pads(2) + trailer);
    }

    void scriptOutcomeIsShown_data()
    {
        // Columns: the script's report, whether the calculator files are left behind, its exit
        // code, and the one message expected.
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<bool>("filesMade");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        // A report that says the program was made; two rows reuse it.
        const QByteArray made = "Assembling x\nThe listing defines a program of 31 bytes\nAssembled 31 bytes\nWrote x\n";
        QTest::newRow("made") << made << true << 0 << "Made OUT.83p and OUT.8xp in <folder>: a program of 31 bytes.";
        // A warning line in the report is added to the success message on its own line.
        QTest::newRow("made, with a warning")
            << made + "warning: the program is 31 bytes long; a TI-83 Plus has about 24000 bytes free.\n" << true << 0
            << "Made OUT.83p and OUT.8xp in <folder>: a program of 31 bytes.\n"
               "Warning: the program is 31 bytes long; a TI-83 Plus has about 24000 bytes free.";
        QTest::newRow("bad name")
            << QByteArray("error: The program name \"1ABC\" must begin with a letter A to Z.\n") << false << 1
            << "No calculator files were made. The program name \"1ABC\" must begin with a letter A to Z.";
        QTest::newRow("too large")
            << QByteArray("error: The program is 80011 bytes long; a .83p file holds at most 65518.\n") << false << 1
            << "No calculator files were made. The program is 80011 bytes long; a .83p file holds at most 65518.";
        QTest::newRow("assembler error")
            << QByteArray("ERROR on line 2 of file x\nerror: pasmo could not assemble OUT.asm: ERROR on line 2\n")
            << false << 1 << "No calculator files were made. Pasmo could not assemble OUT.asm: ERROR on line 2.";
        // The report says made, but the files are missing: the outcome follows the files, and the
        // message points to the log.
        QTest::newRow("reported made, files gone") << made << false << 0
                                                   << "No calculator files were made. The assembler script ended "
                                                      "with code 0; <folder>/OUT.log may tell why.";
        QTest::newRow("no report") << QByteArray() << false << 3
                                << "No calculator files were made. The assembler script ended with code 3; "
                                   "<folder>/OUT.log may tell why.";
        // Exit code -1 stands for a script stopped before its end.
        QTest::newRow("stopped") << QByteArray("Assembling x\n") << false << -1
                                 << "No calculator files were made. The assembler script was stopped before it ended.";
    }

    void scriptOutcomeIsShown()
    {
        QFETCH(QByteArray, report);
        QFETCH(bool, filesMade);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        message.replace("<folder>", programFolder());
        ConverterWindow window(*m_desktop, *m_settings);
        chooseInput(window, inputPath());
        typeOutputName(window, "OUT");
        build(window, "button");
        // Building only writes the listing and starts the script; nothing is told until the script
        // ends.
        QCOMPARE(m_desktop->runningCommands(), 1);
        QCOMPARE(m_desktop->messages(), QStringList());

        // What the script leaves behind, then its end. The log on disk is
        // another build's, of the same name: only this run's own report counts.
        QVERIFY(TestFiles::write(programFile("OUT.log"), exitCode == 0 ? "error: another build failed\n"
                                                                      : "Assembled 5 bytes\nWrote x\n"));
        if (filesMade) {
            QVERIFY(TestFiles::write(programFile("OUT.83p"), "83p"));
            QVERIFY(TestFiles::write(programFile("OUT.8xp"), "8xp"));
        }
        // Used only if a box with actions is shown, as it is for a success.
        m_desktop->actionAnswers << "Open Folder";
        m_desktop->finishCommand(exitCode, report);

        QCOMPARE(m_desktop->messages(), QStringList{message});
        // Only a success shows a box with actions.
        QCOMPARE(m_desktop->count("showMessageWithActions"), filesMade ? 1 : 0);
        // A build that made nothing is told with the warning icon.
        QCOMPARE(m_desktop->calls.contains("showMessage|" + message + "|warning"), !filesMade);
        // The box of a success offers the folder, and the folder is opened when asked.
        QCOMPARE(m_desktop->calls.contains("openFolder|" + programFolder()), filesMade);
    }

    void conversionRunsBesideTheWindowAndCanBeCancelled()
    {
        // Large enough for several reads, and without Line Split a small program: line ends only.
        QVERIFY(TestFiles::write(inputPath(), QByteArray("\r\n").repeated(1600000)));
        // A listing under the same name from before, to show a cancelled build leaves it as it
        // was.
        QVERIFY(TestFiles::write(programFile("OUT.asm"), "older listing"));
        // The conversion waits at its second report until the test has done
        // its part. Declared before the window, so that they outlive its
        // conversion; a check that fails meanwhile still lets it go on.
        QSemaphore held;
        QSemaphore goOn;
        // Releases the conversion if the test returns early, so it is not left waiting for ever.
        const auto letGo = qScopeGuard([&goOn] { goOn.release(); });
        int reports = 0;
        ConverterWindow window(*m_desktop, *m_settings);
        window.show();
        chooseInput(window, inputPath());
        typeOutputName(window, "OUT");
        window.findChild<QCheckBox *>("Check1")->setChecked(false);
        m_desktop->calls.clear();
        QSignalSpy ended(&window, &ConverterWindow::conversionEnded);
        // The gate is called at each progress report, away from the window's thread; at the second
        // it signals the test and waits for goOn.
        window.buildRun().setProgressGate([&](qint64, qint64) {
            if (++reports == 2) {
                held.release();
                goOn.acquire();
            }
        });

        QTest::mouseClick(window.findChild<QPushButton *>("Command1"), Qt::LeftButton);
        // The conversion has reached its second report and is held there.
        QVERIFY(held.tryAcquire(1, 30000));
        QVERIFY(window.isConverting());
        auto *progress = window.findChild<QProgressDialog *>("progress");
        QVERIFY(progress);
        QCOMPARE(progress->windowTitle(), QString("Glyphon"));
        // The box may wait up to a second before it appears; no longer.
        QVERIFY(progress->minimumDuration() <= 1000);
        // The window answers meanwhile, and never runs a second build beside the first.
        window.findChild<QAction *>("Build")->trigger();
        // A second build while the listing is written is refused with a message, not queued.
        QCOMPARE(m_desktop->messages(), QStringList{"A listing is being written. Wait for it to finish, or cancel it."});
        window.findChild<QAction *>("About")->trigger();
        QVERIFY(window.aboutBox() && window.aboutBox()->isVisible());

        auto *cancel = progress->findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QString("Cancel"));
        // Cancel is clicked before the conversion is let go, so it finds itself cancelled when it
        // goes on.
        cancel->click();
        goOn.release();
        QVERIFY(ended.wait(30000));
        QVERIFY(!window.isConverting());
        QCOMPARE(m_desktop->count("startCommand"), 0);
        // The one message is the refusal above; a cancelled build shows none of its own.
        QCOMPARE(m_desktop->messages().size(), 1);
        QCOMPARE(contents(programFile("OUT.asm")), QByteArray("older listing"));
        // Hidden files are listed too, so no partly written file is left beside the older listing.
        QCOMPARE(QDir(programFolder()).entryList(QDir::Files | QDir::Hidden), (QStringList{"asm.sh", "OUT.asm"}));
        // The progress box is removed some time after the end, so the check retries.
        QTRY_VERIFY(!window.findChild<QProgressDialog *>("progress"));
    }

    void exitEndsTheProgram()
    {
        ConverterWindow window(*m_desktop, *m_settings);
        window.findChild<QAction *>("Exit")->trigger();
        // Exit goes through the fake's endProgram, so the test process itself keeps running.
        QCOMPARE(m_desktop->calls, QStringList{"endProgram"});
    }

    void aboutShowsOneBoxWithTitleAndVersion()
    {
        ConverterWindow window(*m_desktop, *m_settings);
        window.show();
        QAction *about = window.findChild<QAction *>("About");
        about->trigger();
        about->trigger();
        // Triggering About twice leaves one box, not two.
        QCOMPARE(openAboutBoxes().size(), 1);
        AboutBox *box = openAboutBoxes().constFirst();
        QCOMPARE(box->objectName(), QString("frmAbout"));
        QCOMPARE(box->windowTitle(), QString("About Glyphon"));
        QCOMPARE(box->findChild<QLabel *>("lblTitle")->text(), QString("Glyphon"));
        QCOMPARE(box->findChild<QLabel *>("lblVersion")->text(), QString("Version 1.0.0"));
        QCOMPARE(box->findChild<QLabel *>("lblDescription")->text(),
                 QString("Generates a .83p and a .8xp file that can be viewed on the calculator using Vistel. "));
        QVERIFY(box->findChild<QLabel *>("lblDescription")->wordWrap());
        // A screen reader hears the box's words with its title: it has no control to focus.
        QCOMPARE(box->accessibleDescription(), QString("Glyphon Version 1.0.0. Generates a .83p and a .8xp file that can be "
                                                       "viewed on the calculator using Vistel."));
        QCOMPARE(box->size(), QSize(382, 161));
        QCOMPARE(box->findChild<QLabel *>("picIcon")->geometry(), QRect(16, 16, 31, 36));
        // 4 pixels less each way than its geometry, taken by the label's frame.
        QCOMPARE(box->findChild<QLabel *>("picIcon")->contentsRect().size(), QSize(27, 32));
        QCOMPARE(box->findChild<QLabel *>("lblTitle")->geometry(), QRect(70, 16, 259, 32));
        QCOMPARE(box->findChild<QLabel *>("lblVersion")->geometry(), QRect(70, 52, 259, 15));
        QCOMPARE(box->findChild<QLabel *>("lblDescription")->geometry(), QRect(70, 75, 259, 78));
    }

    void aboutBoxIsItsOwnWindow()
    {
        ConverterWindow window(*m_desktop, *m_settings);
        window.show();
        window.findChild<QAction *>("About")->trigger();
        AboutBox *box = window.aboutBox();
        QVERIFY(box);
        // No parent: the box is a window of its own, not part of the converter window.
        QVERIFY(!box->parentWidget());
        QVERIFY(!(box->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(box->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(box->windowFlags() & Qt::WindowCloseButtonHint);
        // Equal minimum and maximum sizes make the box fixed in size.
        QCOMPARE(box->minimumSize(), box->maximumSize());

        // Closing the main window leaves the box on the screen.
        QVERIFY(window.close());
        QVERIFY(box->isVisible());
    }

    // The program ends when its last window closes: the About box keeps it
    // going. Qt tells the last window's close only in its event loop, so the
    // steps run there, each as the next event; the guard only ends a test
    // that would otherwise wait for ever.
    void programRunsUntilTheAboutBoxIsClosedToo()
    {
        ConverterWindow window(*m_desktop, *m_settings);
        window.show();
        window.findChild<QAction *>("About")->trigger();
        // A QPointer, so a box deleted on closing reads as null instead of dangling.
        QPointer<AboutBox> box = window.aboutBox();
        QStringList happened;
        // Records whether the About box was still open when Qt said the last window closed.
        connect(qApp, &QGuiApplication::lastWindowClosed, &window, [&] {
            happened << (box && box->isVisible() ? "last window closed, About box open" : "last window closed");
        });
        // Queued, so the steps run inside the event loop started below: first the window closes,
        // then the box, each as its own event.
        QMetaObject::invokeMethod(&window, [&] {
            window.close();
            happened << "window closed";
            QMetaObject::invokeMethod(box, [&] {
                happened << "About box closing";
                box->close();
            }, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
        QTimer guard;
        guard.setSingleShot(true);
        // Quits the loop after 10 seconds if the program has not ended by itself.
        connect(&guard, &QTimer::timeout, &QCoreApplication::quit);
        guard.start(10000);
        QApplication::exec();
        // A single-shot timer that is no longer active has fired: the loop was ended by the guard,
        // not by the last window closing.
        if (!guard.isActive())
            QFAIL(qPrintable("the program did not end with its last window; what happened: " + happened.join(", ")));
        // The last window is reported closed only after the About box, not when the main window
        // closes.
        QCOMPARE(happened, (QStringList{"window closed", "About box closing", "last window closed"}));
    }

    void escapeClosesTheAboutBox()
    {
        ConverterWindow window(*m_desktop, *m_settings);
        window.findChild<QAction *>("About")->trigger();
        QPointer<AboutBox> box = window.aboutBox();
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box, Qt::Key_Escape);
        // The box is deleted after Escape closes it, later than the key press, so the check
        // retries.
        QTRY_VERIFY(box.isNull());
    }

    void aboutBoxIsBuiltAfreshAfterItWasClosed()
    {
        // The version comes from the fake, not the build.
        m_desktop->version = {1, 0, 12};
        ConverterWindow window(*m_desktop, *m_settings);
        window.findChild<QAction *>("About")->trigger();
        QPointer<AboutBox> first = window.aboutBox();
        QCOMPARE(first->findChild<QLabel *>("lblVersion")->text(), QString("Version 1.0.12"));
        QVERIFY(first->close());
        // Closing the box deletes it, and the window no longer hands it out.
        QTRY_VERIFY(first.isNull());
        QVERIFY(!window.aboutBox());

        // A new title after the first box is gone; the second box shows it, so each box is made
        // when About is chosen.
        m_desktop->title = "Renamed";
        window.findChild<QAction *>("About")->trigger();
        QVERIFY(window.aboutBox());
        QCOMPARE(window.aboutBox()->windowTitle(), QString("About Renamed"));
        QCOMPARE(window.aboutBox()->findChild<QLabel *>("lblTitle")->text(), QString("Renamed"));
    }
};

// Makes the QApplication the window tests need and runs every slot above; the moc include supplies
// the Q_OBJECT code for a class declared in this .cpp.
QTEST_MAIN(ConverterWindowTest)
#include "tst_converter_window.moc"
