#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

// Two ways to tell whether two things are one file, for two questions:
//
// - isSameFile() compares paths, before anything is opened: is the input
//   the listing to be written, by another spelling or through a link? It
//   answers for files that do not exist yet too.
// - FileIdentity names a file that is open, whatever its paths are now: is
//   the path opened again still the file first opened, or was that one
//   moved and another put in its place?

// Whether both paths lead to one file, by any spelling and through links;
// two paths to no file yet are the same when they will be.
bool isSameFile(const QString &first, const QString &second);

// The device and inode that tell one file from another, whatever its name.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    // The file behind an open descriptor; nothing when it cannot be told.
    static std::optional<FileIdentity> of(int descriptor);
    // "DEVICE:INODE", as `stat -c %d:%i` prints it.
    QString text() const;

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};
