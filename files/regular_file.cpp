/*
 * Opens paths with O_NONBLOCK so that a pipe or device cannot hold the open, then asks fstat of
 * the opened descriptor whether it is a regular file before clearing O_NONBLOCK and handing it
 * out. Judging the descriptor rather than the path checks the very file opened, even if the path
 * changes meanwhile. Each refusal closes what was opened and leaves the descriptor at -1 with a
 * reason that fits into a sentence.
 */
#include "regular_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

std::optional<QString> kindProblem(const struct stat &status)
{
    // A folder is tested first so that it gets its own wording.
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("it is a folder");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("it is not a regular file (a pipe, a device or a socket)");
    return std::nullopt;
}

} // namespace

std::optional<QString> notRegularProblem(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return kindProblem(status);
}

std::optional<QString> problemAt(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(QString::fromLocal8Bit(std::strerror(errno)));
    return kindProblem(status);
}

std::unique_ptr<QFile> openAgainForReading(int descriptor)
{
    // A descriptor copied by dup() would share its place in the file with
    // the original; opening it anew through /proc gives one of its own.
    const QByteArray own = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(descriptor);
    const int again = ::open(own.constData(), O_RDONLY | O_CLOEXEC);
    if (again < 0)
        return nullptr;
    auto file = std::make_unique<QFile>();
    // The path under /proc is checked again; on either failure the new descriptor is closed here.
    if (notRegularProblem(again)
        || !file->open(again, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(again);
        return nullptr;
    }
    return file;
}

Opened open(const QString &path, int flags)
{
    Opened opened;
    // Without O_NONBLOCK the open itself would wait for a pipe's other end.
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        const int error = errno;
        opened.missing = error == ENOENT;
        // A pipe opened for writing alone with no reader answers ENXIO at once.
        opened.problem = error == ENXIO ? QStringLiteral("it is not a regular file (a pipe, a device or a socket)")
                       : error == EISDIR ? QStringLiteral("it is a folder")
                                         : QString::fromLocal8Bit(std::strerror(error));
        return opened;
    }
    // An empty problem means the descriptor is a regular file.
    opened.problem = notRegularProblem(descriptor).value_or(QString());
    const int statusFlags = ::fcntl(descriptor, F_GETFL);
    // O_NONBLOCK is cleared only after the kind check, so reads and writes on the regular file
    // block as usual; failing to clear it is a refusal too.
    if (opened.problem.isEmpty() && (statusFlags < 0 || ::fcntl(descriptor, F_SETFL, statusFlags & ~O_NONBLOCK) < 0))
        opened.problem = QString::fromLocal8Bit(std::strerror(errno));
    if (!opened.problem.isEmpty()) {
        ::close(descriptor);
        return opened;
    }
    opened.descriptor = descriptor;
    return opened;
}

Opened openInto(QFile &file, const QString &path, int flags, QIODevice::OpenMode mode)
{
    Opened opened = open(path, flags);
    if (!opened.ok())
        return opened;
    if (!file.open(opened.descriptor, mode, QFileDevice::AutoCloseHandle)) {
        ::close(opened.descriptor);
        opened.descriptor = -1;
        // The descriptor was closed above, so the answer reports -1 and Qt's reason.
        opened.problem = file.errorString();
    }
    return opened;
}

QString writeFailure(const QIODevice &device, qint64 unwritten)
{
    // A ResourceError from a file device is reported as a full disk.
    if (const auto *file = qobject_cast<const QFileDevice *>(&device); file && file->error() == QFileDevice::ResourceError)
        return QStringLiteral("the disk is full");
    const QString reason = device.errorString();
    // With no useful reason, the count is told: unwritten 512 gives "512 bytes could not be
    // written", and zero or less the plain wording below.
    if ((reason.isEmpty() || reason == QLatin1String("Unknown error")) && unwritten > 0)
        return QStringLiteral("%1 bytes could not be written").arg(unwritten);
    if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        return QStringLiteral("it could not be written whole");
    return reason;
}

} // namespace RegularFile
