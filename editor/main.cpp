#include "command_line.h"
#include "command_line/tessary_command_line.h"
#include "levelset/levelset_rewrite.h"
#include "program_version.h"
#include "qt_desktop_services.h"
#include "window/editor_window.h"

#include <QApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QTextStream>

#include <memory>

namespace {

// The application a command needs: none, one for its events, or one with
// fonts to draw with. Drawing takes fonts, not a display; what the toolkit
// says of its set-up is no part of the answer, which is one line.
std::unique_ptr<QCoreApplication> applicationFor(TessaryCommand::Needs needs, int &argc, char *argv[])
{
    switch (needs) {
    case TessaryCommand::Needs::Nothing:
        return nullptr;
    case TessaryCommand::Needs::Events:
        return std::make_unique<QCoreApplication>(argc, argv);
    case TessaryCommand::Needs::Fonts:
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                QTextStream(stderr) << message << '\n';
        });
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return nullptr;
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
    const TessaryCommandLine::Parsed parsed = TessaryCommandLine::parse(arguments);
    QString levelset = parsed.levelset;
    // The drafts and the record of the backups made, in the folder of the programs' own data.
    const QString dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quarnix-tools");
    // What the commands print must reach the standard output whole.
    using Answer = TessaryCommandLine::Parsed::Answer;
    switch (parsed.answer) {
    case Answer::Help:
        out << TessaryCommandLine::helpText();
        return CommandLine::outputWritten(CommandLine::done, out, err, u"tessary");
    case Answer::Version:
        out << TessaryCommandLine::versionText();
        return CommandLine::outputWritten(CommandLine::done, out, err, u"tessary");
    case Answer::UsageError:
        return CommandLine::refuseUsage(err, u"tessary", parsed.problem);
    case Answer::Command: {
        TessaryCommand &command = *parsed.command;
        if (command.windowAfter() && !CommandLine::displayAvailable())
            return CommandLine::refuse(err, u"tessary", TessaryCommandLine::noDisplayText());
        int answer = CommandLine::done;
        {
            const std::unique_ptr<QCoreApplication> application = applicationFor(command.needs(), argc, argv);
            const CommandContext context{application ? QCoreApplication::applicationFilePath() : QString(), dataFolder};
            answer = CommandLine::outputWritten(command.run(context, out, err), out, err, u"tessary", command.outputFailure());
        }
        if (!command.windowAfter() || answer == CommandLine::trouble)
            return answer;
        err.flush();
        levelset = *command.windowAfter();
        break;
    }
    case Answer::Window:
        break;
    }
    if (!CommandLine::displayAvailable())
        return CommandLine::refuse(err, u"tessary", TessaryCommandLine::noDisplayText());

    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QLatin1String(quarnixAppIdPrefix) + QStringLiteral(".Tessary"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tessary.png")));
    QtDesktopServices desktop(QStringLiteral("tessary"),
                              {quarnixVersionMajor, quarnixVersionMinor, quarnixVersionPatch});
    EditorWindow window(desktop, levelset, dataFolder);
    desktop.setDialogParent(&window);
    window.show();
    return application.exec();
}
