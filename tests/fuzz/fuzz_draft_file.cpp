// Any bytes as a draft left over: it is offered with whole tiles, or set
// aside under a name that says it cannot be read. It is never deleted
// unread: its bytes stay on disk either way.
#include "editing/draft_store.h"
#include "fuzz_work_folder.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <memory>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzWorkFolder::make();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QDir folder(FuzzWorkFolder::path(QStringLiteral("drafts")));
    folder.removeRecursively();
    FUZZ_CHECK(folder.mkpath(QStringLiteral(".")));
    {
        QFile file(folder.filePath(QStringLiteral("draft-left.draft")));
        FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    DraftStore store(folder.path());
    const std::optional<DraftStore::Draft> draft = store.takeLeftOver();
    if (draft) {
        FUZZ_CHECK(store.unreadable().isEmpty());
        FUZZ_CHECK(contents(draft->file) == bytes);
        for (const auto &row : draft->tiles)
            for (const TileKind kind : row)
                FUZZ_CHECK(static_cast<std::size_t>(kind) < tileKinds.size());
        return 0;
    }
    FUZZ_CHECK(store.unreadable() == QStringList{folder.filePath(QStringLiteral("draft-left.unreadable"))});
    FUZZ_CHECK(contents(store.unreadable().constFirst()) == bytes);
    return 0;
}
