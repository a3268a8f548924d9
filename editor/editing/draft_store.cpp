#include "editing/draft_store.h"

#include "levelset/levelset_reader.h"
#include "levelset/record_text.h"
#include "regular_file.h"
#include "replacing_file.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString draftSuffix = QStringLiteral(".draft");
const QByteArray levelsetNote = QByteArrayLiteral("; levelset: ");
const QByteArray savedNote = QByteArrayLiteral("; saved: ");
// A draft is a record and two notes, one of them a whole path (4095 bytes
// at most on Linux): anything larger is none.
constexpr qint64 largestDraft = 16384;
const QString unreadableSuffix = QStringLiteral(".unreadable");

// A path on one line of its own: its line ends, any control character and
// the escape itself written as %XX.
QByteArray escapedPath(const QString &path)
{
    QByteArray escaped;
    for (const char byte : path.toUtf8()) {
        if (static_cast<unsigned char>(byte) < 0x20 || byte == '%' || byte == 0x7f)
            escaped += '%' + QByteArray::number(static_cast<unsigned char>(byte), 16).rightJustified(2, '0').toUpper();
        else
            escaped += byte;
    }
    return escaped;
}

QString lockOf(const QString &draftFile)
{
    return draftFile.chopped(draftSuffix.size()) + QStringLiteral(".lock");
}

std::optional<DraftStore::Draft> readDraft(const QString &file)
{
    QFile device;
    if (!RegularFile::openInto(device, file, O_RDONLY, QIODevice::ReadOnly).ok())
        return std::nullopt;
    const QByteArray text = device.read(largestDraft + 1);
    if (text.size() > largestDraft)
        return std::nullopt;
    const LevelsetReader::Level level = LevelsetReader::parseRecord(text);
    if (!level.error.isEmpty())
        return std::nullopt;
    DraftStore::Draft draft;
    draft.file = file;
    draft.tiles = level.tiles;
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith(levelsetNote))
            draft.levelset = QString::fromUtf8(QByteArray::fromPercentEncoding(trimmed.mid(levelsetNote.size())));
        else if (trimmed.startsWith(savedNote))
            draft.saved = QDateTime::fromString(QString::fromLatin1(trimmed.mid(savedNote.size())), Qt::ISODate);
    }
    return draft;
}

} // namespace

namespace {

QString newName()
{
    return QStringLiteral("draft-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::unique_ptr<QLockFile> lockFor(const QString &folder, const QString &name)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(name + QStringLiteral(".lock")));
    lock->setStaleLockTime(0);
    lock->tryLock(0);
    return lock;
}

} // namespace

DraftStore::DraftStore(const QString &folder)
    : m_folder(folder)
    , m_name(newName())
{
    QDir().mkpath(folder);
    m_ownLock = lockFor(m_folder, m_name);
}

bool DraftStore::setAside()
{
    if (!m_kept)
        return false;
    m_kept = false;
    m_name = newName();
    m_ownLock = lockFor(m_folder, m_name);
    return true;
}

// The draft stays for the next start; only the lock that marks it as kept by a running editor goes.
DraftStore::~DraftStore() = default;

std::optional<DraftStore::Draft> DraftStore::takeLeftOver()
{
    const QFileInfoList files = QDir(m_folder).entryInfoList({QStringLiteral("draft-*") + draftSuffix}, QDir::Files,
                                                             QDir::Time);
    for (const QFileInfo &file : files) {
        if (file.fileName() == m_name + draftSuffix)
            continue;
        // A lock that a running editor holds is refused; one left by an editor that ended is taken over.
        auto lock = std::make_unique<QLockFile>(lockOf(file.filePath()));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue;
        std::optional<Draft> draft = readDraft(file.filePath());
        if (!draft) {
            setAsideUnreadable(file.filePath());
            continue;
        }
        m_takenLock = std::move(lock);
        return draft;
    }
    return std::nullopt;
}

// Never deleted unread: what it holds may still be worth a look. It takes a
// name that nothing has, and writes over nothing.
void DraftStore::setAsideUnreadable(const QString &draftFile)
{
    const QString stem = draftFile.chopped(draftSuffix.size());
    for (int number = 1; number <= 999; ++number) {
        const QString aside = number == 1 ? stem + unreadableSuffix : QStringLiteral("%1.%2%3").arg(stem).arg(number).arg(unreadableSuffix);
        if (::renameat2(AT_FDCWD, QFile::encodeName(draftFile).constData(), AT_FDCWD, QFile::encodeName(aside).constData(),
                        RENAME_NOREPLACE) == 0) {
            m_unreadable << aside;
            return;
        }
        if (errno != EEXIST)
            break;
    }
    m_notSetAside << draftFile;
}

bool DraftStore::keep(const TileGrid::Tiles &tiles, const QString &levelset)
{
    m_error.clear();
    QByteArray text = QByteArrayLiteral("; A level painted in Tessary and not exported.\r\n");
    if (!levelset.isEmpty())
        text += levelsetNote + escapedPath(levelset) + "\r\n";
    text += savedNote + QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toLatin1() + "\r\n";
    text += RecordText::lines(tiles);
    ReplacingFile file(QDir(m_folder).filePath(m_name + draftSuffix));
    if (!file.openForWriting() || file.write(text) != text.size() || !file.commit()) {
        m_error = QStringLiteral("The level being painted cannot be kept as a draft: %1").arg(file.errorString());
        return false;
    }
    m_kept = true;
    return true;
}

void DraftStore::clear()
{
    if (m_kept)
        QFile::remove(QDir(m_folder).filePath(m_name + draftSuffix));
    m_kept = false;
}

void DraftStore::discard(const Draft &draft)
{
    QFile::remove(draft.file);
    m_takenLock.reset();
}
