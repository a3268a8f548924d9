#pragma once

#include "levelset/levelset_parts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

// Two versions of a levelset from one input, cut apart at its first 0xFF
// byte; nothing when there is no such byte or either is no levelset.
inline std::optional<std::pair<LevelsetParts, LevelsetParts>> twoLevelsets(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype cut = bytes.indexOf('\xff');
    if (cut < 0)
        return std::nullopt;
    std::pair<LevelsetParts, LevelsetParts> versions{LevelsetParts::read(bytes.left(cut)), LevelsetParts::read(bytes.mid(cut + 1))};
    if (!versions.first.error.isEmpty() || !versions.second.error.isEmpty())
        return std::nullopt;
    return versions;
}
