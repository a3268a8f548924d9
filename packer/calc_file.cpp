/*
 * Builds a TI-83 or TI-83 Plus variable file in memory: a header of signature, three fixed bytes,
 * comment and data-section length, then a data section holding one variable entry, then a 16-bit
 * sum of the data section's bytes. Every two-byte number is written low byte first. pack() checks
 * the name and the size first and, when either fails, answers with the reason and no bytes.
 */
#include "calc_file.h"

namespace CalcFile {

namespace {

constexpr qsizetype nameSize = 8;
// Signature, comment and data-section length stand before the data section.
constexpr qsizetype dataSectionOffset = 11 + commentSize + 2;

qsizetype entryHeaderSize(Model model)
{
    // The Plus header is two bytes longer, the version and archive bytes pack() appends after the
    // name.
    return model == Model::Ti83 ? 11 : 13;
}

void appendWord(QByteArray &bytes, qsizetype value)
{
    // 0x1234 is written as the bytes 0x34, 0x12.
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

// The name as it can stand on one line of a message or a log: control
// characters are spelled out, so that the whole name is shown.
QString printable(const QString &name)
{
    QString text;
    for (const QChar character : name) {
        if (character == u'\n')
            text += QStringLiteral("\\n");
        else if (character == u'\r')
            text += QStringLiteral("\\r");
        else if (character == u'\t')
            text += QStringLiteral("\\t");
        else if (character.category() == QChar::Other_Control || character.category() == QChar::Separator_Line
                 || character.category() == QChar::Separator_Paragraph)
            text += QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0'));
        else
            text += character;
    }
    return text;
}

} // namespace

qsizetype maximumProgramSize(Model model)
{
    // The data section (entry header length, entry header, variable data)
    // must fit its 16-bit length field; that limit is below the variable's own.
    return 0xFFFF - 2 - entryHeaderSize(model) - 2 - 2;
}

qsizetype typicalFreeMemory(Model model)
{
    return model == Model::Ti83 ? 27000 : 24000;
}

QString modelName(Model model)
{
    return model == Model::Ti83 ? QStringLiteral("TI-83") : QStringLiteral("TI-83 Plus");
}

std::optional<QString> programSizeProblem(Model model, qsizetype size)
{
    if (size <= maximumProgramSize(model))
        return std::nullopt;
    return QStringLiteral("The program is %1 bytes long; a %2 file holds at most %3.")
        .arg(size)
        .arg(model == Model::Ti83 ? QStringLiteral(".83p") : QStringLiteral(".8xp"))
        .arg(maximumProgramSize(model));
}

std::optional<QString> variableNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("The program name is empty.");
    if (name.size() > nameSize)
        return QStringLiteral("The program name \"%1\" is longer than 8 characters.").arg(printable(name));
    // isLetter() also accepts letters such as 'é', so the code check keeps only a to z and A to Z;
    // lower case passes, and pack() upper-cases it.
    if (!name[0].isLetter() || name[0].unicode() > 127)
        return QStringLiteral("The program name \"%1\" must begin with a letter A to Z.").arg(printable(name));
    for (const QChar character : name) {
        const bool plain = character.unicode() < 128 && character.isLetterOrNumber();
        if (!plain)
            return QStringLiteral("The program name \"%1\" may hold only letters A to Z and digits.")
                .arg(printable(name));
    }
    return std::nullopt;
}

Packed pack(Model model, const QString &name, ProgramType type, const QByteArray &program,
            const QByteArray &comment)
{
    if (const std::optional<QString> problem = variableNameProblem(name))
        return {{}, *problem};
    if (const std::optional<QString> problem = programSizeProblem(model, program.size()))
        return {{}, *problem};

    // The variable's size counts its own two-byte length word: a 100-byte program gives 102.
    const qsizetype variableSize = program.size() + 2;
    QByteArray data;
    appendWord(data, entryHeaderSize(model));
    appendWord(data, variableSize);
    data += static_cast<char>(type);
    // The name check keeps it to ASCII, so toLatin1() loses nothing; it is padded with NULs to
    // eight bytes: "ABC" gives ABC and five zeros.
    data += name.toUpper().toLatin1().leftJustified(nameSize, '\0');
    if (model == Model::Ti83Plus)
        data += QByteArray("\x00\x00", 2); // version, and not archived
    appendWord(data, variableSize);
    appendWord(data, program.size());
    data += program;

    // Only the data section is summed, not the header; the unsigned sum wraps harmlessly and only
    // its low 16 bits are written.
    unsigned checksum = 0;
    for (const char byte : data)
        checksum += static_cast<unsigned char>(byte);

    QByteArray file = model == Model::Ti83 ? QByteArray("**TI83**") : QByteArray("**TI83F*");
    file += QByteArray("\x1A\x0A\x00", 3);
    // Cut first, then padded with NULs, so the comment always fills exactly 42 bytes.
    file += comment.left(commentSize).leftJustified(commentSize, '\0');
    appendWord(file, data.size());
    Q_ASSERT(file.size() == dataSectionOffset);
    file += data;
    appendWord(file, checksum & 0xFFFF);
    return {file, {}};
}

std::optional<Model> modelForPath(const QString &path)
{
    // Either extension in any case, so ".8XP" is taken as the Plus.
    if (path.endsWith(QLatin1String(".83p"), Qt::CaseInsensitive))
        return Model::Ti83;
    if (path.endsWith(QLatin1String(".8xp"), Qt::CaseInsensitive))
        return Model::Ti83Plus;
    return std::nullopt;
}

} // namespace CalcFile
