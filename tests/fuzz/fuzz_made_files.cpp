// Any bytes as a program's record of the files it made: whatever the record
// holds, no file counts as made unless it is the very file recorded, as it
// was; the record reads back as it was written; and a file added counts as
// made until it is written to.
#include "fuzz_work_folder.h"
#include "made_files.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzWorkFolder::make();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString recordPath = FuzzWorkFolder::write(QStringLiteral("made"), data, size);
    const QString backup = FuzzWorkFolder::path(QStringLiteral("levels.z80.bak"));
    QFile::remove(backup);
    MadeFiles record(recordPath);
    const MadeFiles::Entries entries = record.entries();
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        FUZZ_CHECK(entry.key().startsWith(u'/') && !entry.key().contains(QChar(0)));
        FUZZ_CHECK(!record.isMade(entry.key()) || MadeFiles::signatureOf(entry.key()) == entry.value());
    }
    FUZZ_CHECK(MadeFiles::read(MadeFiles::text(entries)) == entries);
    FUZZ_CHECK(!record.isMade(backup));

    {
        QFile made(backup);
        FUZZ_CHECK(made.open(QIODevice::WriteOnly) && made.write("levels") == 6);
    }
    record.add(backup);
    FUZZ_CHECK(record.isMade(backup));
    FUZZ_CHECK(record.save());
    FUZZ_CHECK(MadeFiles(recordPath).isMade(backup));
    {
        QFile written(backup);
        FUZZ_CHECK(written.open(QIODevice::Append) && written.write("!") == 1);
    }
    FUZZ_CHECK(!MadeFiles(recordPath).isMade(backup));
    return 0;
}
