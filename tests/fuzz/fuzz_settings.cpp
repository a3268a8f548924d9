// Any settings file, as a hand or another program may leave it: its values
// are read without fault, every folder and file it gives is whole, at most
// eight recent inputs are kept, and the output folder is always one to use.
#include "fuzz_check.h"
#include "assembly/glyphon_settings.h"
#include "assembly/output_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> workFolder;

bool wholeOrEmpty(const QString &path)
{
    return path.isEmpty() || QDir::isAbsolutePath(path);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    workFolder = std::make_unique<QTemporaryDir>();
    return 0;
}

// The bytes are the settings file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = workFolder->filePath(QStringLiteral("glyphon.ini"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    }
    const GlyphonSettings settings(path);
    FUZZ_CHECK(settings.problem().isEmpty());
    FUZZ_CHECK(wholeOrEmpty(settings.outputFolder()));
    FUZZ_CHECK(wholeOrEmpty(settings.openFolder()));
    const QStringList recent = settings.recentInputs();
    FUZZ_CHECK(recent.size() <= GlyphonSettings::recentInputsKept);
    for (const QString &input : recent)
        FUZZ_CHECK(!input.isEmpty() && QDir::isAbsolutePath(input));
    settings.lfLineEnds();

    for (const bool programFolderWritable : {true, false}) {
        const OutputFolder folder = OutputFolder::choose(settings.outputFolder(), workFolder->path(), workFolder->path(),
                                                         [programFolderWritable](const QString &) {
                                                             return programFolderWritable;
                                                         });
        FUZZ_CHECK(!folder.path.isEmpty());
        FUZZ_CHECK(folder.path == settings.outputFolder() || folder.path == workFolder->path()
                   || folder.path == QDir::toNativeSeparators(workFolder->filePath(QStringLiteral("Glyphon"))));
    }
    return 0;
}
