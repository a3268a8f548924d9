#include "command_line.h"
#include "glyphon_command_line.h"
#include "glyphon_commands.h"
#include "window/converter_window.h"
#include "assembly/glyphon_settings.h"
#include "program_version.h"
#include "qt_desktop_services.h"

#include <QApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int at = 1; at < argc; ++at)
        arguments << QString::fromLocal8Bit(argv[at]);
    // Only the window needs a display.
    using Action = GlyphonCommandLine::Request::Action;
    const GlyphonCommandLine::Request request = GlyphonCommandLine::parse(arguments);
    // The record of the programs that split texts made, in the folder of the programs' own data.
    const QString dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quarnix-tools");
    // Each stream writes when it ends, the last declared first: what goes to
    // stdout comes before a fault told on stderr, as it was meant to be read.
    QTextStream err(stderr);
    QTextStream out(stdout);
    // What the commands print must reach the standard output whole.
    const auto written = [&out, &err](int exitCode) { return CommandLine::outputWritten(exitCode, out, err, u"glyphon"); };
    switch (request.action) {
    case Action::Help:
        out << GlyphonCommandLine::helpText();
        return written(0);
    case Action::Version:
        out << GlyphonCommandLine::versionText();
        return written(0);
    case Action::UsageError:
        return CommandLine::refuseUsage(err, u"glyphon", request.problem);
    case Action::Build: {
        QCoreApplication application(argc, argv);
        return written(GlyphonCommands::build(request, dataFolder, out, err));
    }
    case Action::BuildEach: {
        QCoreApplication application(argc, argv);
        return written(GlyphonCommands::buildEach(request, dataFolder, out, err));
    }
    case Action::Window:
        break;
    }
    if (!CommandLine::displayAvailable()) {
        err << "glyphon: there is no display to show the window on; --build, --help and --version "
                               "work without one.\n";
        return 1;
    }

    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QLatin1String(quarnixAppIdPrefix) + QStringLiteral(".Glyphon"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/glyphon.png")));
    GlyphonSettings settings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                             + QStringLiteral("/quarnix-tools/glyphon.ini"));
    QtDesktopServices desktop(QStringLiteral("Glyphon"), {quarnixVersionMajor, quarnixVersionMinor, quarnixVersionPatch});
    ConverterWindow window(desktop, settings, request.input, dataFolder);
    desktop.setDialogParent(&window);
    window.show();
    return application.exec();
}
