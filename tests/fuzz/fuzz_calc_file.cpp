// Any assembled program, name and comment: the packer refuses or makes a
// file whose lengths and checksum agree with what it holds.
#include "calc_file.h"
#include "fuzz_check.h"
#include "little_endian.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

// The first byte picks how much of the rest is the name and the comment; the
// remainder is the program.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    const qsizetype nameLength = std::min<qsizetype>(data[0] & 0x0F, bytes.size());
    const qsizetype commentLength = std::min<qsizetype>(data[0] >> 4, bytes.size() - nameLength);
    const QString name = QString::fromLatin1(bytes.left(nameLength));
    const QByteArray comment = bytes.mid(nameLength, commentLength);
    const QByteArray program = bytes.mid(nameLength + commentLength);

    for (const CalcFile::Model model : {CalcFile::Model::Ti83, CalcFile::Model::Ti83Plus}) {
        const CalcFile::Packed packed =
            CalcFile::pack(model, name, CalcFile::ProgramType::ProtectedProgram, program, comment);
        const bool refused = CalcFile::variableNameProblem(name) || CalcFile::programSizeProblem(model, program.size());
        FUZZ_CHECK(packed.error.isEmpty() == !refused);
        if (refused) {
            FUZZ_CHECK(packed.file.isEmpty());
            continue;
        }
        const QByteArray &file = packed.file;
        FUZZ_CHECK(wordAt(file, 0x35) == file.size() - 57);
        FUZZ_CHECK(file.endsWith(program + file.right(2)));
        unsigned sum = 0;
        for (qsizetype at = 0x37; at < file.size() - 2; ++at)
            sum += static_cast<unsigned char>(file[at]);
        FUZZ_CHECK(wordAt(file, file.size() - 2) == static_cast<int>(sum & 0xFFFF));
    }
    return 0;
}
