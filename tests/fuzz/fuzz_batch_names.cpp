// Any bytes as the path of a file built among many: the name made of it is
// refused with a reason, or is one the packer takes as a program's name,
// made only of the file name's own letters and digits, in capitals.
#include "assembly/build_target.h"
#include "calc_file.h"
#include "fuzz_check.h"

#include <QFileInfo>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const BuildTarget::NameFromFile made = BuildTarget::nameFromFile(path);
    FUZZ_CHECK(made.name.isEmpty() != made.problem.isEmpty());
    if (made.name.isEmpty())
        return 0;
    FUZZ_CHECK(made.name.size() <= 8 && made.name.front().isLetter());
    FUZZ_CHECK(!CalcFile::variableNameProblem(made.name));
    const QString fileName = QFileInfo(path).completeBaseName().toUpper();
    qsizetype from = 0;
    for (const QChar character : made.name) {
        FUZZ_CHECK((character >= u'A' && character <= u'Z') || (character >= u'0' && character <= u'9'));
        // In the file name's order.
        from = fileName.indexOf(character, from);
        FUZZ_CHECK(from >= 0);
        ++from;
    }
    return 0;
}
