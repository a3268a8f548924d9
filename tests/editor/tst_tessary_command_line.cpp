// Tessary's arguments: read by the parser, and answered by the program with
// no display.
#include "tessary_command_line.h"

#include <QProcess>
#include <QTest>

Q_DECLARE_METATYPE(TessaryCommandLine::Request::Action)

using Action = TessaryCommandLine::Request::Action;

class TessaryCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void argumentsAreRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("levelset");
        QTest::newRow("none") << QStringList{} << Action::Edit << "";
        QTest::newRow("a levelset") << QStringList{"levels.z80"} << Action::Edit << "levels.z80";
        QTest::newRow("help") << QStringList{"--help"} << Action::Help << "";
        QTest::newRow("short help after a levelset") << QStringList{"levels.z80", "-h"} << Action::Help << "";
        QTest::newRow("version") << QStringList{"--version"} << Action::Version << "";
        QTest::newRow("a levelset named like an option") << QStringList{"--", "-odd.z80"} << Action::Edit << "-odd.z80";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << Action::UsageError << "";
        QTest::newRow("two levelsets") << QStringList{"a.z80", "b.z80"} << Action::UsageError << "";
        QTest::newRow("empty name") << QStringList{""} << Action::UsageError << "";
        QTest::newRow("a dash alone is a name") << QStringList{"-"} << Action::Edit << "-";
    }

    void argumentsAreRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QString, levelset);
        const TessaryCommandLine::Request request = TessaryCommandLine::parse(arguments);
        QCOMPARE(request.action, action);
        if (action == Action::Edit)
            QCOMPARE(request.levelset, levelset);
        QCOMPARE(request.problem.isEmpty(), action != Action::UsageError);
    }

    void answersNeedNoDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("version") << QStringList{"--version"} << 0 << QByteArray("tessary 1.0.0\n") << QByteArray();
        QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray("Usage: tessary [LEVELSET]\n") << QByteArray();
        QTest::newRow("usage error") << QStringList{"--bogus"} << 2 << QByteArray()
                                     << QByteArray("tessary: unknown option --bogus.\n\nUsage: tessary [LEVELSET]\n");
    }

    void answersNeedNoDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUARNIX_PROGRAM_DIR "/tessary"), arguments);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QByteArray written = process.readAllStandardOutput();
        const QByteArray errors = process.readAllStandardError();
        QVERIFY2(written.startsWith(out), written.constData());
        QVERIFY2(errors.startsWith(err), errors.constData());
        if (!out.isEmpty() && arguments.first() == "--help")
            QVERIFY(written.contains("--version"));
    }
};

QTEST_GUILESS_MAIN(TessaryCommandLineTest)
#include "tst_tessary_command_line.moc"
