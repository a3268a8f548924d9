/*
 * Runs the converter's main window: controls at fixed twip places, menus, drag and drop, and the
 * messages that end each build. An input chosen by File > Open, Recent Inputs, a drop or the
 * program's argument, plus the typed name, goes to buildAs, which starts the shared BuildRun and
 * shows a progress box. The run's conversionEnded removes that box, scriptSaid can raise a waiting
 * box, and ended reaches buildEnded, which tells the outcome and can start a follow-up build from
 * the remembered last input and name. Several files go through BuildSeries on the same run, and
 * their end is told once, by seriesEnded.
 */
#include "window/converter_window.h"
#include "window/field_frames.h"

#include "window/about_box.h"
#include "window/series_outcome.h"
#include "window/series_progress.h"
#include "assembly/build_groups.h"
#include "assembly/build_target.h"
#include "classic_fonts.h"
#include "form_label.h"
#include "desktop_services.h"
#include "printed_name.h"
#include "twips.h"

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>

#include <limits>

namespace {

// The progress box's range: done * 1000 / total, so 3 bytes done of 8 shows 375.
constexpr int progressSteps = 1000;
// The height of the output folder's line under the window's fixed area.
constexpr int outputLineTwips = 600;

} // namespace

// outputFolderFor reads m_desktop and this initializer reads m_settings, so both members must be
// declared before m_outputFolder in the class.
ConverterWindow::ConverterWindow(DesktopServices &desktop, GlyphonSettings &settings, const QString &input,
                                 const QString &dataFolder, QWidget *parent)
    : QMainWindow(parent)
    , m_desktop(desktop)
    , m_settings(settings)
    , m_outputFolder(outputFolderFor(m_settings.outputFolder()))
    , m_runner(desktop)
    , m_run(m_runner)
{
    // The box is deleted before conversionEnded is passed on; deleting a null pointer does nothing
    // when no box was made.
    connect(&m_run, &BuildRun::conversionEnded, this, [this] {
        // Gone at once: a message about the build must not stand under it.
        delete m_progress;
        m_progress = nullptr;
        emit conversionEnded();
    });
    connect(&m_run, &BuildRun::ended, this, &ConverterWindow::buildEnded);
    // The series is given the same BuildRun as single builds, which is why buildAs and buildEach
    // refuse to start while either is busy.
    m_series = new BuildSeries(m_run, SplitText::recordIn(dataFolder), this);
    // Parented to the window and not kept: it lives as long as the window does.
    new SeriesProgress(*m_series, m_desktop, this);
    connect(m_series, &BuildSeries::ended, this, &ConverterWindow::seriesEnded);
    connect(&m_run, &BuildRun::scriptSaid, this, &ConverterWindow::showScriptWaits);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Glyphon"));
    setFont(dialogFont());
    buildControls();
    buildMenus();
    // The window's fixed area, and below it the line that names the output folder.
    resize(pixelsFromTwips(4845), pixelsFromTwips(3135 + outputLineTwips) + menuBar()->sizeHint().height());
    // Called again after the resize above, which can leave the window shorter than the output
    // folder's notes need.
    showOutputFolder();
    // Placed where the desktop remembers, with the default corner given in twips and the size just
    // set.
    setGeometry(QRect(m_desktop.windowPlace(QPoint(pixelsFromTwips(4935), pixelsFromTwips(4665))), size()));
    setAcceptDrops(true);
    // Set again on every palette change, in changeEvent.
    for (QLineEdit *field : {m_inputText, m_outputText})
        FieldFrames::keepVisible(*field);
    // A settings file that cannot be read is told on the output folder's line.
    m_settingsProblemTold = !m_settings.problem().isEmpty();
    // Comes after m_settingsProblemTold is set, so a settings problem present at start is shown on
    // the folder line and not in a box.
    if (!input.isEmpty())
        setInput(input);
}

// buildOutputFolderLine must run before the tab order is set, since the order looks up its Open
// button by object name.
void ConverterWindow::buildControls()
{
    // No layout: the controls keep their places however the window is sized.
    auto *canvas = new QWidget(this);
    setCentralWidget(canvas);

    addFormLabel(canvas, "Label1", QStringLiteral("Current File:"), rectFromTwips(0, 240, 975, 255))
        ->setAlignment(Qt::AlignRight | Qt::AlignTop);

    // Shows "None" until setInput runs; read-only, so only setInput changes it.
    m_inputText = new QLineEdit(QStringLiteral("None"), canvas);
    m_inputText->setObjectName(QStringLiteral("Text1"));
    m_inputText->setGeometry(rectFromTwips(1080, 240, 3495, 285));
    m_inputText->setReadOnly(true);
    // A screen reader names each control as the label before it does.
    m_inputText->setAccessibleName(QStringLiteral("Current File"));

    addFormLabel(canvas, "Label5", QStringLiteral("Output File:"), rectFromTwips(120, 720, 855, 255))
        ->setAlignment(Qt::AlignRight | Qt::AlignTop);

    m_outputText = new QLineEdit(canvas);
    m_outputText->setObjectName(QStringLiteral("Text2"));
    m_outputText->setGeometry(rectFromTwips(1080, 720, 3495, 285));
    // Qt's default limit would cut a longer typed name.
    m_outputText->setMaxLength(std::numeric_limits<int>::max());
    m_outputText->setAccessibleName(QStringLiteral("Output File"));
    // Return in the name field builds, exactly as Compile does.
    connect(m_outputText, &QLineEdit::returnPressed, this, &ConverterWindow::build);

    auto *compile = new QPushButton(QStringLiteral("Compile"), canvas);
    compile->setObjectName(QStringLiteral("Command1"));
    compile->setGeometry(rectFromTwips(1560, 1200, 1215, 375));
    compile->setAutoDefault(false);
    connect(compile, &QPushButton::clicked, this, &ConverterWindow::build);

    // Sized to the box alone, so its own caption is cut off; Label3 names it.
    m_lineSplit = new QCheckBox(QStringLiteral("Check1"), canvas);
    m_lineSplit->setObjectName(QStringLiteral("Check1"));
    m_lineSplit->setGeometry(rectFromTwips(240, 1320, 255, 255));
    // Not read from the settings: each start begins with Line Split on.
    m_lineSplit->setChecked(true);
    m_lineSplit->setAccessibleName(QStringLiteral("Line Split"));

    addFormLabel(canvas, "Label3", QStringLiteral("Line Split"), rectFromTwips(600, 1320, 735, 255));
    addFormLabel(canvas, "Label4",
             QStringLiteral("Line Split creates larger text files but makes them much easier to read than without."),
             rectFromTwips(360, 1680, 3735, 495))
        ->setWordWrap(true);
    addFormLabel(canvas, "Label2",
             QStringLiteral("NOTE: Dos boxes may appear during the compilation process. DO NOT close them! "
                            "They are perfectly normal"),
             rectFromTwips(240, 2400, 4095, 615))
        ->setWordWrap(true);

    buildOutputFolderLine(canvas);

    setTabOrder(m_inputText, compile);
    setTabOrder(compile, m_lineSplit);
    setTabOrder(m_lineSplit, m_outputText);
    // Finds the button that buildOutputFolderLine made; it would be null if that call came later.
    setTabOrder(m_outputText, findChild<QPushButton *>(QStringLiteral("OpenOutputFolder")));
    m_inputText->setFocus();
}

// Below the fixed controls: the folder builds write to, why it is not
// the one chosen when it is not, and a button that opens it.
void ConverterWindow::buildOutputFolderLine(QWidget *canvas)
{
    // Starts empty; showOutputFolder fills it and sets its height.
    m_outputFolderLine = addFormLabel(canvas, "OutputFolderLine", QString(), rectFromTwips(60, 3135, 3900, outputLineTwips));
    // Selectable so the path can be copied.
    m_outputFolderLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_outputFolderLine->setWordWrap(true);
    m_outputFolderLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *openFolder = new QPushButton(QStringLiteral("Open"), canvas);
    openFolder->setObjectName(QStringLiteral("OpenOutputFolder"));
    openFolder->setGeometry(rectFromTwips(4020, 3135, 765, 300));
    openFolder->setAutoDefault(false);
    openFolder->setAccessibleName(QStringLiteral("Open Output Folder"));
    // A folder the desktop cannot open is told in a box and nothing else changes.
    connect(openFolder, &QPushButton::clicked, this, [this] {
        if (!m_desktop.openFolder(m_outputFolder.path))
            m_desktop.showMessage(QStringLiteral("Cannot open the folder %1.").arg(printedName(m_outputFolder.path)));
    });
    // Gives the line its text and the window its minimum height before the constructor resizes it.
    showOutputFolder();
}

// The folder on one line, a long path giving way in its middle (whole in
// the tip); why it is not the one chosen below it, always whole: the
// window grows below its fixed area to show it.
void ConverterWindow::showOutputFolder()
{
    const QString folder = printedName(m_outputFolder.path);
    const QString label = QStringLiteral("Output folder: ");
    const QFontMetrics metrics = m_outputFolderLine->fontMetrics();
    const int width = m_outputFolderLine->width();
    // The path gets the line's width less the prefix and 2 pixels: a 260-pixel line with a
    // 90-pixel prefix elides the path to 168 pixels.
    QString text = label + metrics.elidedText(folder, Qt::ElideMiddle, width - metrics.horizontalAdvance(label) - 2);
    QStringList notes;
    if (!m_outputFolder.note.isEmpty())
        notes << m_outputFolder.note.trimmed();
    if (!m_settings.problem().isEmpty())
        notes << m_settings.problem();
    // Notes go on a second line, joined by blanks, so they wrap and are never elided.
    if (!notes.isEmpty())
        text += u'\n' + notes.join(u' ');
    m_outputFolderLine->setText(text);
    // The tip holds the whole path and each note on its own line.
    m_outputFolderLine->setToolTip((QStringList{label + folder} + notes).join(u'\n'));
    // Grows with the wrapped notes, never below the 600-twip line.
    const int height = std::max(m_outputFolderLine->heightForWidth(width), pixelsFromTwips(outputLineTwips));
    m_outputFolderLine->resize(width, height);
    // The menu bar, then the line's bottom, then a 120-twip margin.
    const int needed = menuBar()->sizeHint().height() + m_outputFolderLine->geometry().bottom() + pixelsFromTwips(120);
    setMinimumHeight(needed);
    // Only grows: a window already taller is left as it is.
    if (this->height() < needed)
        resize(this->width(), needed);
}

void ConverterWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("file"));
    QAction *open = file->addAction(QStringLiteral("&Open"));
    open->setObjectName(QStringLiteral("Open"));
    connect(open, &QAction::triggered, this, &ConverterWindow::open);
    m_recentInputs = file->addMenu(QStringLiteral("&Recent Inputs"));
    m_recentInputs->setObjectName(QStringLiteral("RecentInputs"));
    connect(m_recentInputs, &QMenu::aboutToShow, this, &ConverterWindow::showRecentInputs);
    // Filled now as well, since a disabled submenu cannot open to fire aboutToShow; buildAs
    // refills it after each build.
    showRecentInputs();
    QAction *build = file->addAction(QStringLiteral("&Build"));
    build->setObjectName(QStringLiteral("Build"));
    connect(build, &QAction::triggered, this, &ConverterWindow::build);
    QAction *several = file->addAction(QStringLiteral("Build &Several Files..."));
    several->setObjectName(QStringLiteral("BuildSeveral"));
    connect(several, &QAction::triggered, this, &ConverterWindow::chooseSeveralFiles);
    file->addSeparator()->setObjectName(QStringLiteral("bar"));
    QAction *exit = file->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("Exit"));
    // Exit goes through the desktop, not through close().
    connect(exit, &QAction::triggered, this, [this] { m_desktop.endProgram(); });

    QMenu *options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("Options"));
    m_lfLineEnds = options->addAction(QStringLiteral("&LF Line Ends"));
    m_lfLineEnds->setObjectName(QStringLiteral("LfLineEnds"));
    m_lfLineEnds->setCheckable(true);
    m_lfLineEnds->setChecked(m_settings.lfLineEnds());
    // Fires only on a change, including a change made by setChecked in code; the setting is
    // written at once and a failure to keep it is told once.
    connect(m_lfLineEnds, &QAction::toggled, this, [this](bool on) {
        m_settings.setLfLineEnds(on);
        tellSettingsProblem();
    });
    QAction *outputFolder = options->addAction(QStringLiteral("&Output Folder..."));
    outputFolder->setObjectName(QStringLiteral("OutputFolder"));
    connect(outputFolder, &QAction::triggered, this, &ConverterWindow::chooseOutputFolder);
    QAction *defaultFolder = options->addAction(QStringLiteral("Use the &Default Folder"));
    defaultFolder->setObjectName(QStringLiteral("DefaultOutputFolder"));
    // An empty choice clears the saved folder, and outputFolderFor then picks the default.
    connect(defaultFolder, &QAction::triggered, this, [this] {
        m_settings.setOutputFolder(QString());
        m_outputFolder = outputFolderFor(QString());
        showOutputFolder();
        tellSettingsProblem();
    });

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help"));
    QAction *about = help->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("About"));
    connect(about, &QAction::triggered, this, &ConverterWindow::showAbout);
}

void ConverterWindow::open()
{
    setInput(m_desktop.chooseOpenFile(QStringLiteral("Text Files (*.txt) |*.txt|All Files (*)|*"),
                                      m_settings.openFolder()));
}

// File > Open, Recent Inputs, a drop and the program's argument all choose
// the input this way. A path is made whole at once: what it names must not
// change when the current folder does.
void ConverterWindow::setInput(const QString &path)
{
    // An empty path stays empty and clears the input; any other is made absolute with the system's
    // separators, so "notes.txt" in /home/u becomes /home/u/notes.txt.
    m_inputPath = path.isEmpty() ? path : QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    m_inputText->setText(m_inputPath);
    if (!path.isEmpty()) {
        // Only a real input moves the folder that the next Open starts in.
        m_settings.setOpenFolder(QFileInfo(m_inputPath).absolutePath());
        tellSettingsProblem();
    }
}

// The inputs built last that still exist, the latest first.
void ConverterWindow::showRecentInputs()
{
    m_recentInputs->clear();
    for (const QString &input : m_settings.recentInputs()) {
        // Inputs whose files are gone are left out but stay in the settings.
        if (!QFileInfo(input).isFile())
            continue;
        QAction *choose = m_recentInputs->addAction(QDir::toNativeSeparators(input));
        connect(choose, &QAction::triggered, this, [this, input] { setInput(input); });
    }
    // Disabled when none of the recent inputs still exists.
    m_recentInputs->setEnabled(!m_recentInputs->isEmpty());
}

OutputFolder ConverterWindow::outputFolderFor(const QString &chosen) const
{
    // The choice, the program's folder and the Documents folder go to OutputFolder::choose with
    // canWriteIn as its test; a note it returns is shown under the path.
    return OutputFolder::choose(chosen, m_desktop.programFolder(),
                                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                &OutputFolder::canWriteIn);
}

void ConverterWindow::chooseOutputFolder()
{
    const QString chosen = m_desktop.chooseFolder(QStringLiteral("Output Folder"), m_outputFolder.path);
    // An empty result means the dialog was cancelled: the folder stays as it was.
    if (chosen.isEmpty())
        return;
    // Saved as an absolute path, so it names the same folder after the current folder changes.
    const QString folder = QDir::toNativeSeparators(QDir(chosen).absolutePath());
    m_settings.setOutputFolder(folder);
    // A folder that cannot be written is said so on the folder's line at once.
    m_outputFolder = outputFolderFor(folder);
    showOutputFolder();
    tellSettingsProblem();
}

// Said once, when a choice is first not kept, and on the output folder's line from then on.
void ConverterWindow::tellSettingsProblem()
{
    // Once told, no later problem raises a box; the flag is never cleared here.
    if (m_settings.problem().isEmpty() || m_settingsProblemTold)
        return;
    m_settingsProblemTold = true;
    // The line is updated first, so the note is already under the path when the box shows.
    showOutputFolder();
    m_desktop.showMessage(m_settings.problem(), MessageIcon::Warning);
}

void ConverterWindow::build()
{
    buildAs(m_inputPath, m_outputText->text());
}

void ConverterWindow::buildAs(const QString &input, const QString &typedName)
{
    // Only a running series is checked here; a single build still running is left to m_run.start
    // to refuse.
    if (m_series->isRunning()) {
        m_desktop.showMessage(QStringLiteral("Several programs are being built. Wait for them to finish, or cancel them."));
        return;
    }
    // The folder is prepared before anything starts; its problem text gains a hint at the two menu
    // items.
    if (const std::optional<QString> problem = OutputFolder::prepare(m_outputFolder.path)) {
        m_desktop.showMessage(*problem + QStringLiteral(" Options > Output Folder... chooses another folder, Options > "
                                                        "Use the Default Folder the usual one."));
        return;
    }
    BuildRun::Request request = options();
    request.inputPath = input;
    request.typedName = typedName;
    // A refused start is told, and nothing below runs: the last input, the recent list and the
    // progress box stay as they were.
    if (!m_run.start(request)) {
        m_desktop.showMessage(m_run.errorString());
        return;
    }
    // Kept only for a build that started: buildEnded's follow-up actions build these again.
    m_lastInput = input;
    m_lastTypedName = typedName;
    m_settings.addRecentInput(input);
    showRecentInputs();
    // Named by the output name the typed name gives, the same name the listing takes.
    showProgress(BuildTarget::outputName(typedName));
    tellSettingsProblem();
}

BuildRun::Request ConverterWindow::options() const
{
    // Input and name are left empty for the caller; the check box and menu are read at the moment
    // of the call, so a follow-up build sees a change made just before it.
    return {.inputPath = {},
            .typedName = {},
            .outputFolder = m_outputFolder.path,
            .scriptFolder = m_desktop.programFolder(),
            .lineSplit = m_lineSplit->isChecked(),
            .lfLineEnds = m_lfLineEnds->isChecked()};
}

void ConverterWindow::startSeries(const QList<BuildSeries::Group> &groups)
{
    // Same folder check as buildAs, so a series never starts into a folder that cannot be used.
    if (const std::optional<QString> problem = OutputFolder::prepare(m_outputFolder.path)) {
        m_desktop.showMessage(*problem + QStringLiteral(" Options > Output Folder... chooses another folder, Options > "
                                                        "Use the Default Folder the usual one."));
        return;
    }
    if (!m_series->start(groups))
        m_desktop.showMessage(m_series->errorString(), MessageIcon::Warning);
}

// The text as programs NAME1, NAME2, ... that each fit a calculator's free
// memory, built one after another, with one message at the end.
void ConverterWindow::buildSplit(const QString &input, const QString &typedName)
{
    // true asks for the text as split programs; a non-empty refused text means nothing is built.
    const BuildSeries::Group group = BuildGroups::one(input, typedName, options(), true);
    if (!group.refused.isEmpty()) {
        m_desktop.showMessage(group.refused, MessageIcon::Warning);
        return;
    }
    startSeries({group});
}

void ConverterWindow::chooseSeveralFiles()
{
    const QStringList inputs = m_desktop.chooseFilesToRead(QStringLiteral("Text Files (*.txt) |*.txt|All Files (*)|*"),
                                                           QStringLiteral("Build Several Files"), m_settings.openFolder());
    if (inputs.isEmpty())
        return;
    // The next Open starts in the folder of the first file chosen.
    m_settings.setOpenFolder(QFileInfo(inputs.constFirst()).absolutePath());
    tellSettingsProblem();
    buildEach(inputs, false);
}

// Each input under the name made of its file's, in the output folder;
// with `split`, each as the programs of a split text.
void ConverterWindow::buildEach(const QStringList &inputs, bool split)
{
    // Refused while either the single run or a series is busy; the message names whichever is
    // running, the single run first.
    if (m_series->isRunning() || m_run.isRunning()) {
        m_desktop.showMessage(m_run.isRunning() ? QStringLiteral("A build is still running. Wait for it to finish.")
                                                : QStringLiteral("Several programs are being built. Wait for them to "
                                                                 "finish, or cancel them."));
        return;
    }
    QStringList whole;
    // Made absolute before grouping, so the same file named two ways is one path.
    for (const QString &input : inputs)
        whole << QDir::toNativeSeparators(QFileInfo(input).absoluteFilePath());
    QString clash;
    const QList<BuildSeries::Group> groups = BuildGroups::each(whole, options(), split, clash);
    // Any clash that BuildGroups reports stops the whole series before it starts.
    if (!clash.isEmpty()) {
        m_desktop.showMessage(clash, MessageIcon::Warning);
        return;
    }
    startSeries(groups);
}

void ConverterWindow::seriesEnded()
{
    const SeriesOutcome::Told told = SeriesOutcome::of(*m_series, m_outputFolder.path);
    const QString openFolder = QStringLiteral("Open Folder");
    const QString buildSplit = QStringLiteral("Build Split");
    QStringList actions;
    // Each action is offered only when it applies; the icon is a warning unless every program was
    // made.
    if (told.anyMade)
        actions << openFolder;
    if (!told.tooLarge.isEmpty())
        actions << buildSplit;
    const MessageIcon icon = told.allMade ? MessageIcon::Information : MessageIcon::Warning;
    const QString chosen = m_desktop.showMessageWithActions(told.text, icon, actions);
    if (chosen == openFolder && !m_desktop.openFolder(m_outputFolder.path))
        m_desktop.showMessage(QStringLiteral("Cannot open the folder %1.").arg(printedName(m_outputFolder.path)),
                              MessageIcon::Warning);
    // The texts found too large are built again, each as split programs; the rest are not built
    // again.
    if (chosen == buildSplit)
        buildEach(told.tooLarge, true);
}

void ConverterWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag carrying URLs is accepted here; files of other computers and folders are refused at
    // the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// A file dropped becomes the input, as if chosen with File > Open; several
// are each built, as File > Build Several Files builds them.
void ConverterWindow::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    QStringList paths;
    // One bad entry refuses the whole drop: a file dropped with a folder builds nothing.
    for (const QUrl &url : urls) {
        if (!url.isLocalFile()) {
            m_desktop.showMessage(QStringLiteral("Drop files of this computer to convert."));
            return;
        }
        paths << url.toLocalFile();
        if (QFileInfo(paths.last()).isDir()) {
            m_desktop.showMessage(QStringLiteral("%1 is a folder. Drop files to convert.").arg(printedName(paths.last())));
            return;
        }
    }
    // One file only becomes the input and is not built; several are each built at once.
    if (paths.size() == 1)
        setInput(paths.constFirst());
    else if (!paths.isEmpty())
        buildEach(paths, false);
}

// A conversion that lasts shows its progress and can be cancelled; the
// window stays usable meanwhile.
void ConverterWindow::showProgress(const QString &name)
{
    // Deleted by the conversionEnded handler; range 0 to progressSteps.
    m_progress = new QProgressDialog(QStringLiteral("Writing the listing %1.asm...").arg(name),
                                     QStringLiteral("Cancel"), 0, progressSteps, this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setWindowTitle(QStringLiteral("Glyphon"));
    m_progress->setWindowModality(Qt::NonModal);
    // A conversion ending within half a second never shows the box.
    m_progress->setMinimumDuration(500);
    // Neither auto close nor auto reset: reaching the top value does not hide the box before
    // conversionEnded deletes it.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    // Cancel stops the run; the box itself stays until the conversion ends.
    connect(m_progress, &QProgressDialog::canceled, &m_run, &BuildRun::cancel);
    // The box is the connection's context, so the connection goes when the box is deleted; a total
    // of 0 shows 0.
    connect(&m_run, &BuildRun::progressed, m_progress, [progress = m_progress](qint64 done, qint64 total) {
        progress->setValue(total > 0 ? static_cast<int>(done * progressSteps / total) : 0);
    });
}

// A build that waits for another build of its name says so in a box that
// can stop it; the box goes when the build ends.
void ConverterWindow::showScriptWaits(const QString &line)
{
    // Only lines that begin "Waiting for" raise a box, and only one box at a time.
    if (!line.startsWith(QLatin1String("Waiting for")) || m_waiting)
        return;
    // A range of 0 to 0 shows a busy bar, since how long the wait lasts is not known.
    m_waiting = new QProgressDialog(line + QStringLiteral("..."), QStringLiteral("Cancel"), 0, 0, this);
    m_waiting->setObjectName(QStringLiteral("waiting"));
    m_waiting->setWindowTitle(QStringLiteral("Glyphon"));
    m_waiting->setWindowModality(Qt::NonModal);
    m_waiting->setAutoClose(false);
    m_waiting->setAutoReset(false);
    connect(m_waiting, &QProgressDialog::canceled, &m_run, &BuildRun::cancel);
    // Shown at once, unlike the progress box, which waits half a second.
    m_waiting->show();
}

void ConverterWindow::buildEnded(const BuildRun::Report &report)
{
    // Removed for every report, also one from a series build.
    delete m_waiting;
    m_waiting = nullptr;
    // A series tells its programs in one box once it has ended.
    if (m_series->isRunning())
        return;
    // A text whose line ends run lines together: say which option helps.
    QString lfNote;
    // Built for every report, but shown only once the script has ended.
    if (report.lfWithoutCr)
        lfNote += QStringLiteral("\nThe input ends its lines with LF alone, so it is one line on the calculator; "
                                 "Options > LF Line Ends makes each of them a line.");
    if (report.lfOnlyLines.count > 0)
        lfNote += u'\n' + report.lfOnlyLines.told(QStringLiteral("the input"))
            + QStringLiteral("; Options > LF Line Ends makes a LF alone end a line too.");
    switch (report.kind) {
    case BuildRun::Report::Kind::Cancelled: // the user who cancelled knows; the older listing is as it was
    case BuildRun::Report::Kind::ScriptStarted:
        return;
    case BuildRun::Report::Kind::ConversionFailed: {
        const QString withoutLineSplit = QStringLiteral("Build Again without Line Split");
        const QString split = QStringLiteral("Build Split");
        QString text = report.message;
        QStringList actions;
        // Without Line Split only where the program then fits a calculator's free memory.
        if (report.fitsFreeMemoryWithoutLineSplit())
            actions << withoutLineSplit;
        else if (report.fitsWithoutLineSplit)
            text += QStringLiteral(" Without Line Split it would still not fit a calculator's free memory; Build Split "
                                   "keeps Line Split and builds it as programs that each fit, one at a time.");
        // Build Split is offered whenever the text is too large; the explanation is added only
        // when the text would not fit even without Line Split, since the other case already
        // explains it.
        if (report.tooLarge) {
            actions << split;
            if (!report.fitsWithoutLineSplit)
                text += QStringLiteral(" Build Split builds it as programs that each fit a calculator's free memory, one "
                                       "at a time.");
        }
        // With nothing to offer, a plain warning.
        if (actions.isEmpty()) {
            m_desktop.showMessage(text, MessageIcon::Warning);
            return;
        }
        const QString chosen = m_desktop.showMessageWithActions(text, MessageIcon::Warning, actions);
        if (chosen == withoutLineSplit) {
            // The box stays unchecked for later builds, and buildAs reads it through options().
            m_lineSplit->setChecked(false);
            buildAs(m_lastInput, m_lastTypedName);
        } else if (chosen == split) {
            buildSplit(m_lastInput, m_lastTypedName);
        }
        return;
    }
    case BuildRun::Report::Kind::ScriptProblem:
        m_desktop.showMessage(report.message, MessageIcon::Warning);
        return;
    case BuildRun::Report::Kind::ScriptEnded:
        break;
    }
    const QString openFolder = QStringLiteral("Open Folder");
    const QString buildAgain = QStringLiteral("Build Again with LF Line Ends");
    QStringList actions;
    // Open Folder only when a program was made; Build Again only when a line-end note exists.
    if (report.outcome.made)
        actions << openFolder;
    if (!lfNote.isEmpty())
        actions << buildAgain;
    const MessageIcon icon = report.outcome.made ? MessageIcon::Information : MessageIcon::Warning;
    // No actions means lfNote is empty too, so the summary alone loses nothing.
    if (actions.isEmpty()) {
        m_desktop.showMessage(report.outcome.summary(), icon);
        return;
    }
    const QString chosen = m_desktop.showMessageWithActions(report.outcome.summary() + lfNote, icon, actions);
    // The folder the build used, which may differ from the current one if it was changed during
    // the build.
    if (chosen == openFolder && !m_desktop.openFolder(report.outputFolder))
        m_desktop.showMessage(QStringLiteral("Cannot open the folder %1.").arg(printedName(report.outputFolder)),
                              MessageIcon::Warning);
    // The option is turned on, and remembered, as the menu would; the same input and name are built again.
    if (chosen == buildAgain) {
        m_lfLineEnds->setChecked(true);
        buildAs(m_lastInput, m_lastTypedName);
    }
}

// The system's palette changed: the fields' frames follow it.
void ConverterWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The fields are checked because a palette change can come before buildControls has made them.
    if (event->type() == QEvent::PaletteChange && m_inputText && m_outputText)
        for (QLineEdit *field : {m_inputText, m_outputText})
            FieldFrames::keepVisible(*field);
}

void ConverterWindow::closeEvent(QCloseEvent *event)
{
    // Read back as windowPlace in the constructor on the next start.
    m_desktop.rememberWindowPlace(geometry().topLeft());
    QMainWindow::closeEvent(event);
}

void ConverterWindow::showAbout()
{
    // Made on first use; each later call shows, raises and activates the same box, so a box behind
    // the window comes forward.
    if (!m_about)
        m_about = new AboutBox(m_desktop);
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}
