/*
 * Reads and extends the text of a git attributes or ignore file, one line at a time, counting CR
 * as a line end as well as LF.
 */
#include "levelset/git_attributes.h"

#include <QList>

namespace GitAttributes {

namespace {

QList<QByteArray> linesOf(const QByteArray &text)
{
    return QByteArray(text).replace('\r', '\n').split('\n');
}

} // namespace

std::optional<QByteArray> levelsetLine(const QByteArray &had)
{
    for (const QByteArray &line : linesOf(had)) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (!line.trimmed().startsWith('#') && words.contains("diff=quarnix") && words.contains("merge=quarnix"))
            return line.trimmed();
    }
    return std::nullopt;
}

bool hasLine(const QByteArray &had, const QByteArray &line)
{
    return linesOf(had).contains(line);
}

QByteArray withLine(const QByteArray &had, const QByteArray &line)
{
    // An empty text, or one that already ends in a line break, gets no extra break, so no blank
    // line comes before the added one.
    const bool ended = had.isEmpty() || had.endsWith('\n') || had.endsWith('\r');
    return had + (ended ? QByteArray() : QByteArray("\n")) + line + '\n';
}

} // namespace GitAttributes
