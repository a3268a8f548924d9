/*
 * Splits the filter text at each bar and pairs its parts, description then pattern, into Qt name
 * filters.
 */
#include "file_filter.h"

QStringList qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList nameFilters;
    for (qsizetype at = 0; at < parts.size(); at += 2) {
        const QString description = parts[at].trimmed();
        // Qt separates patterns with spaces where the filter text uses semicolons.
        const QString pattern =
            at + 1 < parts.size() ? parts[at + 1].trimmed().replace(u';', u' ') : QString();
        // A description already ending in its pattern, as "Text (*.txt)" with "*.txt", is not
        // given it twice.
        if (pattern.isEmpty() || description.endsWith(u'(' + pattern + u')'))
            nameFilters << description;
        else
            nameFilters << QStringLiteral("%1 (%2)").arg(description, pattern);
    }
    return nameFilters;
}
