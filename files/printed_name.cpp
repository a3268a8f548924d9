/*
 * Gives the path with native separators, as it is when it holds no control character, else inside
 * $'...' with line ends, tabs, backslashes and quotes escaped and other controls as \xNN.
 */
#include "printed_name.h"

#include <QDir>

#include <algorithm>

namespace {

bool isControl(QChar character)
{
    // C0 controls below 0x20, DEL, and the C1 range 0x80 to 0x9F.
    return character.unicode() < 0x20 || (character.unicode() >= 0x7f && character.unicode() < 0xa0);
}

} // namespace

QString printedName(const QString &path)
{
    const QString name = QDir::toNativeSeparators(path);
    if (std::none_of(name.begin(), name.end(), isControl))
        return name;
    QString quoted = QStringLiteral("$'");
    for (const QChar character : name) {
        switch (character.unicode()) {
        case '\n': quoted += QLatin1String("\\n"); break;
        case '\r': quoted += QLatin1String("\\r"); break;
        case '\t': quoted += QLatin1String("\\t"); break;
        case '\\': quoted += QLatin1String("\\\\"); break;
        case '\'': quoted += QLatin1String("\\'"); break;
        default:
            if (isControl(character))
                quoted += QStringLiteral("\\x%1").arg(character.unicode(), 2, 16, QLatin1Char('0'));
            else
                quoted += character;
        }
    }
    return quoted + u'\'';
}
