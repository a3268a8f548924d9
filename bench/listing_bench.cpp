// Measures the listing writer.
//   listing_bench generate <megabytes> <input path> [mixed]
//       writes a reproducible text of CR LF lines of that size; mixed: every
//       fourth line ended by LF alone
//   listing_bench convert <input path> <listing path> on|off
//       converts once with line splitting on or off and prints the time taken
//       and the process's peak memory
#include "listing/asm_listing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <sys/resource.h>

#include <cstdint>

namespace {

int usage()
{
    QTextStream(stderr) << "usage: listing_bench generate <megabytes> <input path> [mixed]\n"
                           "       listing_bench convert <input path> <listing path> on|off\n";
    return 2;
}

// Lines of 0 to 79 printable characters from a fixed-seed generator, so the
// same size always gives the same bytes.
int generate(qint64 megabytes, const QString &path, bool mixed)
{
    QFile file(path);
    if (megabytes <= 0 || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return 1;
    }
    const qint64 total = megabytes * 1000 * 1000;
    std::uint32_t state = 20261212;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    QByteArray block;
    qint64 lines = 0;
    for (qint64 written = 0; written < total;) {
        block.clear();
        while (block.size() < (1 << 20)) {
            const int length = static_cast<int>(next() % 80);
            for (int i = 0; i < length; ++i)
                block += static_cast<char>(' ' + next() % 95);
            block += mixed && ++lines % 4 == 0 ? "\n" : "\r\n";
        }
        const qint64 part = std::min<qint64>(block.size(), total - written);
        if (file.write(block.constData(), part) != part) {
            QTextStream(stderr) << "cannot write " << path << ": " << file.errorString() << '\n';
            return 1;
        }
        written += part;
    }
    return 0;
}

int convert(const QString &input, const QString &listing, bool lineSplit)
{
    QElapsedTimer timer;
    timer.start();
    const ListingResult result = AsmListingWriter().writeListing(input, listing, lineSplit);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!result.ok()) {
        QTextStream(stderr) << result.message() << '\n';
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    QTextStream(stdout) << "seconds " << QString::number(seconds, 'f', 3) << " peak_kib " << usage.ru_maxrss << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if ((args.size() == 4 || (args.size() == 5 && args[4] == "mixed")) && args[1] == "generate")
        return generate(args[2].toLongLong(), args[3], args.size() == 5);
    if (args.size() == 5 && args[1] == "convert" && (args[4] == "on" || args[4] == "off"))
        return convert(args[2], args[3], args[4] == "on");
    return usage();
}
