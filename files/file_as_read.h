#pragma once

#include "same_file.h"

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

    qint64 size() const { return m_size; }

    // Why the file that `path` names is no longer the one read through
    // `descriptor`, as part of a sentence ("it was changed since it was
    // read"), or nothing when it is still the same.
    std::optional<QString> changeAt(const QString &path, int descriptor) const;
    // Whether the file behind `descriptor` still begins with the bytes read.
    bool isBeginningOf(int descriptor) const;

private:
    FileIdentity m_identity;
    qint64 m_size = 0;
    qint64 m_modifiedSeconds = 0;
    qint64 m_modifiedNanoseconds = 0;
    QByteArray m_digest;
};
