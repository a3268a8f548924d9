#include "command_line.h"
#include "levelset/levelset_rewrite.h"
#include "program_version.h"
#include "qt_desktop_services.h"
#include "tessary_command_line.h"
#include "tessary_commands.h"
#include "tessary_version_control.h"
#include "window/editor_window.h"

#include <QApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// Drawing takes fonts, not a display; what the toolkit says of its set-up
// is no part of the answer, which is one line.
void drawWithoutDisplay()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            QTextStream(stderr) << message << '\n';
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int at = 1; at < argc; ++at)
        arguments << QString::fromLocal8Bit(argv[at]);
    // Each stream writes when it ends, the last declared first: what goes to
    // stdout comes before a fault told on stderr, as it was meant to be read.
    QTextStream err(stderr);
    QTextStream out(stdout);
    // Only the window needs a display.
    using Action = TessaryCommandLine::Request::Action;
    const TessaryCommandLine::Request request = TessaryCommandLine::parse(arguments);
    // The drafts and the record of the backups made, in the folder of the programs' own data.
    const QString dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quarnix-tools");
    // What the commands print must reach the standard output whole.
    const auto written = [&out, &err](int exitCode) { return CommandLine::outputWritten(exitCode, out, err, u"tessary"); };
    // The comparisons git reads fail with trouble, as diff does.
    const auto compared = [&out, &err](int exitCode) {
        return CommandLine::outputWritten(exitCode, out, err, u"tessary", CommandLine::trouble);
    };
    switch (request.action) {
    case Action::Help:
        out << TessaryCommandLine::helpText();
        return written(0);
    case Action::Version:
        out << TessaryCommandLine::versionText();
        return written(0);
    case Action::UsageError:
        return CommandLine::refuseUsage(err, u"tessary", request.problem);
    case Action::Rewrite:
        return written(TessaryCommands::rewrite(request, LevelsetRewrite::backupRecordIn(dataFolder), out, err));
    case Action::Stats:
        return written(TessaryCommands::stats(request.levelset, out, err));
    case Action::Check:
        return written(TessaryCommands::check(request.levelset, request.allowFewer, out, err));
    case Action::Diff: {
        drawWithoutDisplay();
        QGuiApplication application(argc, argv);
        return compared(TessaryVersionControl::diff(request, out, err));
    }
    case Action::Text:
        return compared(TessaryVersionControl::text(request.levelset, out, err));
    case Action::Merge:
        return compared(TessaryVersionControl::merge(request, err));
    case Action::GitSetup: {
        QCoreApplication application(argc, argv);
        return written(TessaryVersionControl::gitSetup(QCoreApplication::applicationFilePath(), out, err));
    }
    case Action::Picture: {
        drawWithoutDisplay();
        QGuiApplication application(argc, argv);
        return written(TessaryCommands::picture(request, out, err));
    }
    case Action::Edit:
        break;
    }
    if (!CommandLine::displayAvailable()) {
        err << "tessary: there is no display to show the window on; --rewrite, --check, --picture, --stats, --diff, "
               "--text, --merge, --git-setup, --help and --version work without one.\n";
        return 1;
    }

    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QLatin1String(quarnixAppIdPrefix) + QStringLiteral(".Tessary"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tessary.png")));
    QtDesktopServices desktop(QStringLiteral("tessary"),
                              {quarnixVersionMajor, quarnixVersionMinor, quarnixVersionPatch});
    EditorWindow window(desktop, request.levelset, dataFolder);
    desktop.setDialogParent(&window);
    window.show();
    return application.exec();
}
