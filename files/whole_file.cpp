/*
 * Passes the caller's bytes through a DescriptorWriter onto a ReplacingFile's handle, and commits
 * only when the writer finished without failure and the caller gave no reason.
 */
#include "whole_file.h"

#include "descriptor_writer.h"
#include "replacing_file.h"

#include <QFileInfo>

namespace WholeFile {

std::optional<QString> replace(const QString &path, const std::function<std::optional<QString>(QIODevice &)> &write)
{
    // A link keeps naming the file: the file it names is replaced.
    const QFileInfo link(path);
    // A dangling link has an empty canonical path, so the link itself is replaced by a regular
    // file.
    ReplacingFile file(link.isSymLink() && !link.canonicalFilePath().isEmpty() ? link.canonicalFilePath() : path);
    if (!file.openForWriting())
        return file.errorString();
    DescriptorWriter device(file.handle());
    const std::optional<QString> unmade = write(device);
    // The writer's failure is checked before the caller's reason, so a failed write is what gets
    // reported.
    if (!device.finish())
        return device.failure();
    if (unmade)
        return unmade;
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> replace(const QString &path, const QByteArray &bytes)
{
    return replace(path, [&](QIODevice &device) -> std::optional<QString> {
        device.write(bytes);
        return std::nullopt;
    });
}

} // namespace WholeFile
