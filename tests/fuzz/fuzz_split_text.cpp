// Any bytes as a text to split, with a name typed for it (the first
// byte chooses Line Split, LF line ends and a small limit; the name runs to
// the first NUL): the parts written join to the text, one file each, under
// names of at most 8 characters that differ from part to part and end in
// their number; and a text that is itself one of the files a part's build
// writes is refused before any part is written.
#include "assembly/build_target.h"
#include "assembly/split_text.h"
#include "fuzz_work_folder.h"
#include "listing/listing_encoding.h"
#include "listing/text_split.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzWorkFolder::make();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    const qsizetype nul = bytes.indexOf('\0');
    if (nul < 1)
        return 0;
    const QString typed = QString::fromUtf8(bytes.left(nul));
    const QByteArray text = bytes.mid(nul + 1);
    if (BuildTarget::entriesProblem(QStringLiteral("input"), typed))
        return 0;
    const QString folder = FuzzWorkFolder::path(QStringLiteral("parts"));
    QDir(folder).removeRecursively();
    FUZZ_CHECK(QDir().mkpath(folder));
    // The input is sometimes the second part's listing, in the output folder.
    const bool inputIsAPart = data[0] & 4;
    const QString output = FuzzWorkFolder::path(QStringLiteral("out"));
    FUZZ_CHECK(QDir().mkpath(output));
    for (const QString &left : QDir(output).entryList(QDir::Files))
        QFile::remove(QDir(output).filePath(left));
    QFile input(inputIsAPart ? QDir(output).filePath(BuildTarget::partName(typed, 2, 9) + QStringLiteral(".asm"))
                             : FuzzWorkFolder::path(QStringLiteral("input")));
    FUZZ_CHECK(input.open(QIODevice::WriteOnly | QIODevice::Truncate) && input.write(text) == text.size());
    input.close();

    BuildRun::Request request;
    request.inputPath = input.fileName();
    request.typedName = typed;
    request.outputFolder = output;
    request.lineSplit = data[0] & 1;
    request.lfLineEnds = data[0] & 2;
    const qint64 limit = framingProgramBytes + 24 + (data[0] >> 3);
    const SplitText::Split written = SplitText::split(request, folder, limit);
    const int count = static_cast<int>(written.requests.size());
    ListingEncoding encoding;
    encoding.lineSplit = request.lineSplit;
    encoding.lfLineEnds = request.lfLineEnds;
    const int parts = static_cast<int>(TextSplit::ends(text, encoding, limit).size());
    // Refused as a file the build writes exactly when a part's listing is the input.
    bool writesTheInput = false;
    for (int number = 1; inputIsAPart && parts <= SplitText::mostParts && number <= parts; ++number)
        writesTheInput = writesTheInput
            || BuildTarget::partName(typed, number, parts) + QStringLiteral(".asm") == QFileInfo(input.fileName()).fileName();
    FUZZ_CHECK(written.error.contains(QLatin1String("a file that this build writes")) == writesTheInput);
    if (!written.error.isEmpty()) {
        FUZZ_CHECK(written.requests.isEmpty() && QDir(folder).isEmpty());
        return 0;
    }
    FUZZ_CHECK(count >= 1 && count <= SplitText::mostParts);
    QByteArray joined;
    QSet<QString> names;
    for (int number = 1; number <= count; ++number) {
        const BuildRun::Request &made = written.requests[number - 1];
        QFile part(made.inputPath);
        FUZZ_CHECK(part.open(QIODevice::ReadOnly));
        joined += part.readAll();
        const QString name = BuildTarget::partName(typed, number, count);
        FUZZ_CHECK(made.typedName == name && made.outputFolder == output && made.lineSplit == request.lineSplit
                   && made.lfLineEnds == request.lfLineEnds);
        FUZZ_CHECK(name.endsWith(QString::number(number)) && BuildTarget::outputName(name) == name);
        FUZZ_CHECK(!names.contains(name));
        names.insert(name);
        // No part writes the input.
        FUZZ_CHECK(!BuildTarget::inputProblem(request.inputPath, output, name));
    }
    FUZZ_CHECK(joined == text);
    return 0;
}
