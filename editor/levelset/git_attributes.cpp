#include "levelset/git_attributes.h"

#include <QList>

namespace GitAttributes {

std::optional<QByteArray> withRule(const QByteArray &had, const QByteArray &rule)
{
    if (QByteArray(had).replace('\r', '\n').split('\n').contains(rule))
        return std::nullopt;
    const bool ended = had.isEmpty() || had.endsWith('\n') || had.endsWith('\r');
    return had + (ended ? QByteArray() : QByteArray("\n")) + rule + '\n';
}

} // namespace GitAttributes
