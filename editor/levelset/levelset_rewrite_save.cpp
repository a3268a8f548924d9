// The rewrite's way out: into a new file, or over the file it read, but only
// while that file is still the one read; and the levels appended to it since.
#include "levelset/levelset_rewrite.h"

#include "kept_backups.h"
#include "printed_name.h"
#include "replacing_file.h"
#include "same_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

// Reads the file again and accepts the new reading only if it extends the old one. Every item read
// before must lie at the same offsets, with the same kind, and with the same end except the last.
// Otherwise this rewrite fails and its state is untouched. On success it adopts the grown reading
// and keeps the edits made so far.
bool LevelsetRewrite::readAppended()
{
    m_error.clear();
    // The held handle is checked first, before the file is opened and read again by its path.
    if (!m_asRead.isBeginningOf(m_file->handle()))
        return fail(QStringLiteral("%1 was changed since it was read.").arg(printedName(m_path)));
    Opened now = open(m_path);
    if (!now.rewrite)
        return fail(now.error);
    LevelsetRewrite &grown = *now.rewrite;
    const std::size_t known = m_itemsAsRead.size();
    const auto samePlace = [](const Item &a, const Item &b) {
        return a.notesOffset == b.notesOffset && a.start == b.start && (a.header < 0) == (b.header < 0);
    };
    // Only the last item may reach further: the line end its last line lacked.
    if (grown.m_itemsAsRead.size() < known
        || !std::equal(m_itemsAsRead.begin(), m_itemsAsRead.end(), grown.m_itemsAsRead.begin(), samePlace)
        || !std::equal(m_itemsAsRead.begin(), m_itemsAsRead.end() - (known > 0 ? 1 : 0), grown.m_itemsAsRead.begin(),
                       [](const Item &a, const Item &b) { return a.end == b.end; }))
        return fail(QStringLiteral("%1 was changed since it was read, not only appended to.").arg(printedName(m_path)));
    // The rewrite's own item that began where the last read item began now reaches as far as the
    // new reading does.
    if (known > 0) {
        const Item &last = m_itemsAsRead.back();
        const qint64 reach = grown.m_itemsAsRead[known - 1].end;
        for (Item &item : m_items)
            if (item.start == last.start)
                item.end = reach;
    }
    // Appended headers are added to this rewrite's own list and renumbered. With 4 headers held,
    // the first appended header becomes index 4.
    for (std::size_t at = known; at < grown.m_itemsAsRead.size(); ++at) {
        Item item = grown.m_itemsAsRead[at];
        if (item.header >= 0) {
            m_headers.push_back(grown.m_headers[static_cast<std::size_t>(item.header)]);
            item.header = static_cast<int>(m_headers.size()) - 1;
        }
        m_items.push_back(item);
    }
    // Takes over the grown reading's file and state, so that later checks compare against what was
    // just read.
    m_file = std::move(grown.m_file);
    m_fileSize = grown.m_fileSize;
    m_endsInLineEnd = grown.m_endsInLineEnd;
    m_trailingOffset = grown.m_trailingOffset;
    m_asRead = grown.m_asRead;
    m_itemsAsRead = std::move(grown.m_itemsAsRead);
    // Runs only once m_items and m_itemsAsRead are final.
    indexRecords();
    return true;
}

// Sets m_changed on every call. It fails with the change that m_asRead reports for the path and
// the held handle.
bool LevelsetRewrite::stillAsRead()
{
    const std::optional<QString> change = m_asRead.changeAt(m_path, m_file->handle());
    m_changed = change.has_value();
    if (!m_changed)
        return true;
    return fail(QStringLiteral("Nothing was written: %1 is not the file that was read, as %2. Read it again to rewrite "
                               "it as it is now.").arg(printedName(m_path), *change));
}

// Refuses the levelset itself and any existing name, including a link whose target is missing:
// QFileInfo::exists is false for such a link, but isSymLink is true.
bool LevelsetRewrite::saveAs(const QString &path)
{
    m_error.clear();
    if (isSameFile(path, m_path))
        return fail(QStringLiteral("%1 is the levelset itself; it is replaced only when that is asked for.").arg(printedName(path)));
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return fail(QStringLiteral("%1 exists already, and it is not replaced: choose another name.").arg(printedName(path)));
    ReplacingFile output(path);
    if (!output.openForWriting())
        return fail(QStringLiteral("Cannot write %1: %2").arg(printedName(path), output.errorString()));
    if (!write(output))
        return fail(QStringLiteral("Cannot write %1: %2. Nothing was written.").arg(printedName(path), m_error));
    // Checked after the write and before the commit. A file changed meanwhile leaves no new file
    // behind.
    if (!stillAsRead())
        return false;
    if (!output.commitAsNew())
        return fail(QStringLiteral("Cannot write %1: %2. Nothing was written.").arg(printedName(path), output.errorString()));
    return true;
}

// Returns an empty text when no backup was removed.
QString LevelsetRewrite::removedBackupsText() const
{
    if (m_removedBackups.isEmpty())
        return QString();
    QStringList names;
    for (const QString &backup : m_removedBackups)
        names << printedName(backup);
    return QStringLiteral("Older backups removed, the %1 newest kept: %2.")
        .arg(KeptBackups::kept)
        .arg(names.join(QStringLiteral(", ")));
}

// An empty data folder gives an empty path.
QString LevelsetRewrite::backupRecordIn(const QString &dataFolder)
{
    return dataFolder.isEmpty() ? QString() : dataFolder + QStringLiteral("/tessary-backups");
}

// The backup results are cleared first, so a failed save reports none.
bool LevelsetRewrite::saveInPlace(MadeFiles &backupsMade)
{
    m_error.clear();
    m_backupPath.clear();
    m_removedBackups.clear();
    // The new file is complete before anything else happens. A link keeps
    // naming the levelset: the file it names is replaced, not the link.
    ReplacingFile output(m_target);
    if (!output.openForWriting())
        return fail(QStringLiteral("Cannot write beside %1: %2").arg(printedName(m_target), output.errorString()));
    if (!write(output))
        return fail(QStringLiteral("Cannot write %1: %2. It was left as it was.").arg(printedName(m_target), m_error));
    // Checked between the write and the commit, so that a file changed while it was written is not
    // replaced.
    if (!stillAsRead())
        return false;
    KeptBackups backups(backupsMade);
    // The backups are updated only after the new file is complete and the old file has been
    // confirmed unchanged.
    if (!backups.commit(output))
        return fail(QStringLiteral("Cannot replace %1: %2. It was left as it was.").arg(printedName(m_target), backups.errorString()));
    m_backupPath = backups.backupPath();
    m_removedBackups = backups.removedBackups();
    return true;
}

