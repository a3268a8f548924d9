#pragma once

#include <QByteArray>

// The 16-bit little-endian value at `at`.
inline int wordAt(const QByteArray &bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}
