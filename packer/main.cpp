// calcpack: wraps an assembled program into calculator variable files.
#include "calcpack_command.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // Each stream writes when it ends, the last declared first: what goes to
    // stdout comes before a fault told on stderr, as it was meant to be read.
    QTextStream err(stderr);
    QTextStream out(stdout);
    return CalcpackCommand::run(application.arguments().mid(1), out, err);
}
