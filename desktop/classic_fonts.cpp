#include "classic_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <algorithm>

void registerFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("Century Gothic"), QStringLiteral("URW Gothic"));
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("Roboto Black"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Nimbus Sans"));
}

QFont dialogFont()
{
    registerFontSubstitutes();
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    return font;
}

QFont boldestFace(const QString &family, qreal points)
{
    QFont font(family);
    font.setPointSizeF(points);
    const QString resolved = QFontInfo(font).family();
    int boldest = -1;
    for (const QString &style : QFontDatabase::styles(resolved))
        if (!QFontDatabase::italic(resolved, style))
            boldest = std::max(boldest, QFontDatabase::weight(resolved, style));
    // No upright style (-1), or one at Bold or above, gives Bold; a heaviest of 600 is asked for
    // as 600.
    font.setWeight(boldest >= QFont::Bold || boldest < 0 ? QFont::Bold : QFont::Weight(boldest));
    return font;
}
