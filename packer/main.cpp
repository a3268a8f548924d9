// calcpack: wraps an assembled program into calculator variable files.
#include "calcpack_command.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return CalcpackCommand::run(application.arguments().mid(1), out, err);
}
