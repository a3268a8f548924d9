#pragma once

#include <QFile>
#include <QString>

#include <memory>
#include <optional>

// The one rule for files the programs read, append to or replace: a regular
// file only. Opening a named pipe blocks until its other end is opened, and
// a device may never end, so anything else is refused at once.
namespace RegularFile {

struct Opened {
    int descriptor = -1; // owned by the caller; -1 when refused
    bool missing = false; // nothing exists at the path
    QString problem;      // why it was refused, as part of a sentence

    bool ok() const { return descriptor >= 0; }
};

// Opens `path` with the POSIX `flags` (O_CREAT creates a missing file as a
// regular one). Anything that is not a regular file is closed again at once.
Opened open(const QString &path, int flags);
// The same, handed to `file` in `mode`: the file owns what was opened, and
// a descriptor that Qt refuses is closed. The descriptor of the answer is
// -1 with the problem when either step refused.
Opened openInto(QFile &file, const QString &path, int flags, QIODevice::OpenMode mode);

// Why a write to `device` failed, as part of a sentence: a full disk said
// as such, else the device's own reason, else how much was not written.
QString writeFailure(const QIODevice &device, qint64 unwritten);

// Why the open file behind `descriptor` is not a regular file, or nothing.
std::optional<QString> notRegularProblem(int descriptor);

// Why what stands at `path` (through a link) is not a regular file, or
// nothing when it is one or nothing is there: for a file that is replaced
// by another rather than opened.
std::optional<QString> problemAt(const QString &path);

// A second opening of the file behind `descriptor`, to read it from its
// start with a place of its own: the same file, whatever its path names
// now, unbuffered so that its reads see what is written meanwhile. Null
// when it cannot be made.
std::unique_ptr<QFile> openAgainForReading(int descriptor);

} // namespace RegularFile
