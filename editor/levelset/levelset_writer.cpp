#include "levelset/levelset_writer.h"

#include "levelset/record_text.h"
#include "model/tile_grid.h"

#include "printed_name.h"
#include "regular_file.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray lineEnd = QByteArrayLiteral("\r\n");

constexpr QIODevice::OpenMode appendMode = QIODevice::Append | QIODevice::Unbuffered;
// Read as well as append, so that the last byte of the file can be looked at.
constexpr int appendFlags = O_RDWR | O_APPEND;

} // namespace

bool LevelsetWriter::openLevelset(const QString &path)
{
    closeLevelset();
    m_error.clear();
    return open(path, appendFlags | O_CREAT);
}

bool LevelsetWriter::openExisting(const QString &path)
{
    closeLevelset();
    m_error.clear();
    if (!path.isEmpty() && !QFileInfo::exists(path))
        return fail(QStringLiteral("%1 does not exist.").arg(printedName(path)));
    return open(path, appendFlags);
}

bool LevelsetWriter::open(const QString &path, int flags)
{
    if (path.isEmpty())
        return fail(QStringLiteral("No file was chosen."));
    // A cancelled save dialog hands back its pattern; never create a file of that name.
    if (path.contains(u'*') || path.contains(u'?'))
        return fail(QStringLiteral("%1 is a file pattern, not a file.").arg(printedName(path)));

    const RegularFile::Opened opened = RegularFile::openInto(m_file, path, flags, appendMode);
    if (!opened.ok())
        return fail(opened.missing && !(flags & O_CREAT) ? QStringLiteral("%1 does not exist.").arg(printedName(path))
                                                         : QStringLiteral("Cannot open %1: %2.").arg(printedName(path), opened.problem));
    m_identity = FileIdentity::of(m_file.handle());
    if (!m_identity) {
        m_file.close();
        return fail(QStringLiteral("Cannot open %1: it cannot be told apart from other files.").arg(printedName(path)));
    }
    m_path = path;
    m_writtenSize = currentSize();
    return true;
}

qint64 LevelsetWriter::currentSize() const
{
    struct stat status {};
    if (!isOpen() || ::fstat(m_file.handle(), &status) != 0)
        return -1;
    return status.st_size;
}

std::unique_ptr<QFile> LevelsetWriter::openForReading() const
{
    if (!isOpen())
        return nullptr;
    return RegularFile::openAgainForReading(m_file.handle());
}

bool LevelsetWriter::writeHeader(const QString &countText, HeaderKind kind)
{
    m_error.clear();
    const QByteArray lines = HeaderText::lines(countText, kind, lineEnd);
    // A header cut short would leave a levelset that no record can follow:
    // after a failure it is gone again, and so is the open levelset.
    if (appendWhole(lines))
        return true;
    closeLevelset();
    return false;
}

bool LevelsetWriter::writeLevel(const TileGrid::Tiles &kinds)
{
    m_error.clear();
    if (m_path.isEmpty())
        return fail(QStringLiteral("No levelset file is open."));

    if (!reopenSameFile())
        return false;
    // A record starts on a line of its own, even after a line added by hand.
    const QByteArray record = RecordText::lines(kinds, lineEnd);
    return appendWhole(endsInLineEnd() ? record : lineEnd + record);
}

void LevelsetWriter::closeLevelset()
{
    m_file.close();
    m_path.clear();
    m_identity.reset();
}

// The file is closed and opened again by its path between exports. Opening
// by path must neither create a new file where the levelset was nor write to
// another file that has taken its name since.
bool LevelsetWriter::reopenSameFile()
{
    m_file.close();
    const auto moved = [this] {
        m_file.close();
        return fail(QStringLiteral("The levelset %1 was moved, deleted or replaced by another file after it "
                                   "was opened, so nothing was written to it.").arg(printedName(m_path)));
    };
    const RegularFile::Opened opened = RegularFile::openInto(m_file, m_path, appendFlags, appendMode);
    if (opened.missing)
        return moved();
    if (!opened.ok())
        return fail(QStringLiteral("Cannot reopen %1: %2.").arg(printedName(m_path), opened.problem));
    if (FileIdentity::of(m_file.handle()) != m_identity)
        return moved();
    return true;
}

bool LevelsetWriter::endsInLineEnd() const
{
    struct stat status {};
    char last = '\n';
    if (::fstat(m_file.handle(), &status) == 0 && status.st_size > 0)
        return ::pread(m_file.handle(), &last, 1, status.st_size - 1) == 1 && last == '\n';
    return true;
}

// What is appended is whole or absent: a write that stopped part way is cut off again.
bool LevelsetWriter::appendWhole(const QByteArray &lines)
{
    if (!isOpen())
        return fail(QStringLiteral("No levelset file is open."));
    struct stat status {};
    const bool canCutBack = ::fstat(m_file.handle(), &status) == 0;
    if (canCutBack && status.st_size < m_writtenSize)
        return fail(QStringLiteral("The levelset %1 holds less than it did after the last write (it was emptied "
                                   "or cut short by another program), so nothing was written to it.").arg(printedName(m_path)));
    if (append(lines)) {
        m_writtenSize = currentSize();
        return true;
    }
    if (canCutBack && ::ftruncate(m_file.handle(), status.st_size) != 0)
        m_error += QStringLiteral(" The part already written could not be removed again.");
    return false;
}

bool LevelsetWriter::append(const QByteArray &lines)
{
    if (!isOpen())
        return fail(QStringLiteral("No levelset file is open."));
    // The file is unbuffered: a write that returns has reached the operating system.
    qint64 written = m_file.write(lines);
    if (written > 0 && written < lines.size()) {
        // A second write of the rest tells why the first one stopped.
        if (m_file.write(lines.constData() + written, lines.size() - written) == lines.size() - written)
            return true;
        written = -1;
    }
    if (written == lines.size())
        return true;
    return fail(QStringLiteral("Cannot write to %1: %2").arg(printedName(m_path), RegularFile::writeFailure(m_file, lines.size())));
}

bool LevelsetWriter::fail(const QString &cause)
{
    m_error = cause;
    return false;
}
