#pragma once

#include "fuzz_check.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

// A folder that lives for a fuzz run, where each input is written to a
// file before the code under test opens it.
namespace FuzzWorkFolder {

inline std::unique_ptr<QTemporaryDir> &folder()
{
    static std::unique_ptr<QTemporaryDir> made;
    return made;
}

inline void make()
{
    folder() = std::make_unique<QTemporaryDir>();
}

inline QString path(const QString &name)
{
    return folder()->filePath(name);
}

// Writes the bytes as the file `name`, replacing what the last input left; its path.
inline QString write(const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString file = path(name);
    QFile output(file);
    FUZZ_CHECK(output.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(output.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) == static_cast<qint64>(size));
    return file;
}

} // namespace FuzzWorkFolder
