/*
 * Keeps the record of made files in memory as a map from recorded path to signature, read once by
 * the constructor and written back whole by save(). add(), forget() and isMade() all key by
 * recordedPath(), and a file counts as made only while its lstat signature now equals the one
 * stored. save() first drops every entry whose file has changed or gone, then writes text()
 * through a ReplacingFile, so a reader of the record sees the old one or the new. read() judges
 * each line on its own and skips any that is not as text() writes it.
 */
#include "made_files.h"

#include "regular_file.h"
#include "replacing_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Holds no tab character, so read() passes over it like any other line it cannot read.
constexpr char heading[] = "# Files this program made and may remove. Each line: "
                           "device:inode:size:seconds:nanoseconds, a tab, the path percent-encoded.\n";

// Accepts exactly five runs of decimal digits joined by single colons: "12:34:5:6:7" counts five
// fields, while "12::3", ":1", "-4" or a trailing colon fail, because a colon counts only right
// after a digit.
bool isSignature(QByteArrayView signature)
{
    int fields = 1;
    bool digitBefore = false;
    for (const char character : signature) {
        if (character == ':' && digitBefore) {
            ++fields;
            digitBefore = false;
        } else if (character >= '0' && character <= '9') {
            digitBefore = true;
        } else {
            return false;
        }
    }
    // An empty signature ends with fields 1 and no digit, so it fails; the whole is capped at 100
    // bytes.
    return fields == 5 && digitBefore && signature.size() <= 5 * 20;
}

// What text() writes of a path: its bytes percent-encoded, but for the
// letters, digits, "-._~" and "/".
bool isEncodedPath(const QByteArray &encoded)
{
    const auto isDigit = [](char character) { return character >= '0' && character <= '9'; };
    const auto isLetter = [](char character) {
        return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    };
    const auto isHex = [&](char character) {
        return isDigit(character) || (character >= 'a' && character <= 'f') || (character >= 'A' && character <= 'F');
    };
    for (qsizetype at = 0; at < encoded.size(); ++at) {
        const char character = encoded[at];
        if (character == '%') {
            // A '%' needs two hex digits after it: "%4" at the end, or "%4g", fails.
            if (at + 2 >= encoded.size() || !isHex(encoded[at + 1]) || !isHex(encoded[at + 2]))
                return false;
            at += 2;
        } else if (!isDigit(character) && !isLetter(character) && !QByteArrayView("-._~/").contains(character)) {
            return false;
        }
    }
    return true;
}

} // namespace

MadeFiles::MadeFiles(const QString &recordPath)
    : m_recordPath(recordPath)
{
    if (m_recordPath.isEmpty())
        return;
    QFile record;
    // A missing, unreadable or non-regular record, or one over largestRecord, leaves the map
    // empty, so nothing counts as made.
    if (!RegularFile::openInto(record, m_recordPath, O_RDONLY, QIODevice::ReadOnly).ok() || record.size() > largestRecord)
        return;
    m_entries = read(record.readAll());
}

QString MadeFiles::recordedPath(const QString &path)
{
    const QFileInfo file(path);
    // Only the folder is resolved, not the name, so a link is recorded under its own name; a
    // folder that does not exist gives an empty canonical path, and the cleaned absolute path
    // stands instead.
    const QString folder = file.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : QDir(folder).filePath(file.fileName());
}

QByteArray MadeFiles::signatureOf(const QString &path)
{
    struct stat status {};
    // The name itself, not what a link there leads to: a link is never made here.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return QByteArray::number(static_cast<qulonglong>(status.st_dev)) + ':'
        + QByteArray::number(static_cast<qulonglong>(status.st_ino)) + ':'
        + QByteArray::number(static_cast<qlonglong>(status.st_size)) + ':'
        + QByteArray::number(static_cast<qlonglong>(status.st_mtim.tv_sec)) + ':'
        + QByteArray::number(static_cast<qlonglong>(status.st_mtim.tv_nsec));
}

bool MadeFiles::isMade(const QString &path) const
{
    if (m_recordPath.isEmpty())
        return false;
    const auto entry = m_entries.constFind(recordedPath(path));
    // Both add() and read() store only nonempty signatures, so a path that is gone now, giving an
    // empty signature, never matches.
    return entry != m_entries.cend() && entry.value() == signatureOf(path);
}

void MadeFiles::add(const QString &path)
{
    const QByteArray signature = signatureOf(path);
    // Adding a path again replaces its older signature; a path that is not a regular file is not
    // recorded.
    if (!signature.isEmpty())
        m_entries.insert(recordedPath(path), signature);
}

void MadeFiles::forget(const QString &path)
{
    m_entries.remove(recordedPath(path));
}

bool MadeFiles::save()
{
    m_error.clear();
    // With no record path there is nothing to write, so saving succeeds at once.
    if (m_recordPath.isEmpty())
        return true;
    // An entry whose file was removed or written to since is dropped here, so the record shrinks
    // as backups go.
    for (auto entry = m_entries.begin(); entry != m_entries.end();)
        entry = entry.value() == signatureOf(entry.key()) ? std::next(entry) : m_entries.erase(entry);
    if (!QDir().mkpath(QFileInfo(m_recordPath).absolutePath())) {
        m_error = QStringLiteral("cannot make the folder %1").arg(QFileInfo(m_recordPath).absolutePath());
        return false;
    }
    ReplacingFile record(m_recordPath);
    const QByteArray written = text(m_entries);
    // writeFailure is given the whole size meant to be written.
    if (!record.openForWriting() || record.write(written) != written.size()) {
        m_error = RegularFile::writeFailure(record, written.size());
        return false;
    }
    // The rename happens only here; on failure the old record stays in place.
    if (!record.commit()) {
        m_error = record.errorString();
        return false;
    }
    return true;
}

QByteArray MadeFiles::text(const Entries &entries)
{
    QByteArray text = heading;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        text += entry.value() + '\t' + QFile::encodeName(entry.key()).toPercentEncoding("/") + '\n';
    return text;
}

MadeFiles::Entries MadeFiles::read(const QByteArray &text)
{
    Entries entries;
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0 || !isSignature(line.first(tab)))
            continue;
        const QByteArray encoded = line.sliced(tab + 1);
        // Only absolute paths are taken, as recordedPath() always gives.
        if (encoded.isEmpty() || encoded.front() != '/' || !isEncodedPath(encoded))
            continue;
        const QByteArray path = QByteArray::fromPercentEncoding(encoded);
        // A name whose bytes do not come back the same through QString is skipped rather than
        // recorded under another spelling.
        if (path.contains('\0') || QFile::encodeName(QFile::decodeName(path)) != path)
            continue;
        // For two lines of one path, the later one wins.
        entries.insert(QFile::decodeName(path), line.first(tab));
    }
    return entries;
}
