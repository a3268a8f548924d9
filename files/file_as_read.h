#pragma once

#include "file_stamp.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What a file was when a program read it, to tell before it writes what it
// made of it whether the file is still that: the same file under its name,
// of the same size and modification time, holding the same bytes. Another
// program may have appended to it, saved over it in place, or put another
// file in its place meanwhile.
class FileAsRead {
public:
    // The file behind `descriptor`, read from its start to its end; nothing
    // when it cannot be read.
    static std::optional<FileAsRead> take(int descriptor);
    FileAsRead() = default;

    qint64 size() const { return m_stamp.size(); }

    // Why the file that `path` names is no longer the one read through
    // `descriptor`, as part of a sentence ("it was changed since it was
    // read"), or nothing when it is still the same.
    std::optional<QString> changeAt(const QString &path, int descriptor) const;
    // Whether the file behind `descriptor` still begins with the bytes read.
    bool isBeginningOf(int descriptor) const;

private:
    explicit FileAsRead(const FileStamp &stamp)
        : m_stamp(stamp)
    {
    }

    FileStamp m_stamp;
    QByteArray m_digest;
};
