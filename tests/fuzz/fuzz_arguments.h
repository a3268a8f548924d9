#pragma once

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// The bytes as a command line: the arguments, separated by NUL bytes,
// after the program's name. The corpora of the command-line targets are
// written so.
inline QStringList fuzzArguments(const std::uint8_t *data, std::size_t size)
{
    QStringList arguments;
    for (const QByteArray &argument : QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)).split('\0'))
        arguments << QString::fromLocal8Bit(argument);
    return arguments;
}
