#pragma once

#include "same_file.h"

#include <QString>

#include <optional>

struct stat;

// What a file is at a moment, without reading it: which file, its size and
// its modification time. Another program that appends to the file, cuts it
// short, writes over it in place or puts another file in its place changes
// it, so a long reading or drawing can tell at its end whether what it read
// is still the file.
class FileStamp {
public:
    // The file behind an open descriptor; nothing when it cannot be told.
    static std::optional<FileStamp> of(int descriptor);
    // The file at `path` itself, not through a link; nothing when none is there.
    static std::optional<FileStamp> at(const QString &path);

    FileIdentity identity() const { return m_identity; }
    qint64 size() const { return m_size; }

    // Why the file that `path` names is no longer the one stamped through
    // `descriptor`, as part of a sentence ("it was changed since it was
    // read"), or nothing when it is still the same, as far as its stamp tells.
    std::optional<QString> changeAt(const QString &path, int descriptor) const;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;

private:
    static FileStamp fromStatus(const struct stat &status);

    FileIdentity m_identity;
    qint64 m_size = 0;
    qint64 m_modifiedSeconds = 0;
    qint64 m_modifiedNanoseconds = 0;
};
