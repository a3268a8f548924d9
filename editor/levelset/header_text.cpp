#include "levelset/header_text.h"

namespace HeaderText {

namespace {

bool isBlank(char character)
{
    return character == ' ' || character == '\t';
}

bool isDirective(std::string_view text)
{
    return text.size() >= 3 && text[0] == '.' && (text[1] == 'd' || text[1] == 'D') && (text[2] == 'b' || text[2] == 'B');
}

} // namespace

CountValue countValue(std::string_view line)
{
    std::size_t at = 0;
    while (at < line.size() && isBlank(line[at]))
        ++at;
    const std::string_view text = line.substr(at);
    if (isDirective(text) && text.size() == 3)
        return {line.size(), 0, true};
    if (isDirective(text) && isBlank(text[3])) {
        at += 3;
        while (at < line.size() && isBlank(line[at]))
            ++at;
    }
    std::size_t end = line.find(';', at);
    if (end == std::string_view::npos)
        end = line.size();
    while (end > at && isBlank(line[end - 1]))
        --end;
    return {at, end - at, false};
}

std::optional<qint64> declared(const QString &countText)
{
    bool isNumber = false;
    const qint64 number = countText.trimmed().toLongLong(&isNumber);
    if (!isNumber || number < 0)
        return std::nullopt;
    return number;
}

} // namespace HeaderText
