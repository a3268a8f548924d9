#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// The one way the programs write a file they make whole: into a new file
// beside the target, unbuffered, every write checked, that takes the
// target's name (through a link, the file it names keeps the link) only
// once all of it was written. A disk that fills, even at the last byte, is
// told and leaves the target as it was: no buffer is flushed unseen as a
// file closes, which is how a buffered file can be committed empty.
namespace WholeFile {

// Why the file could not be written, as part of a sentence ("the disk is
// full"), or nothing when it was. `write` writes its bytes into the device
// and answers why it could not make them, or nothing.
std::optional<QString> replace(const QString &path, const std::function<std::optional<QString>(QIODevice &)> &write);
std::optional<QString> replace(const QString &path, const QByteArray &bytes);

} // namespace WholeFile
