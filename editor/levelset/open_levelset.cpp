/*
 * Keeps the levelset file that Export Level appends to, and what the status line and level counter
 * say of it. start writes a header; when the file already held something, a LevelsetCount reads
 * what came before so the new levelset can be numbered. continueFrom opens another file into
 * m_pending and counts it, and only moves it into m_writer once countFinished finds it acceptable.
 * append first runs catchUp, which reads on from m_readTo whatever another program added. m_file,
 * m_fileRead, m_readTo and m_resumable are shared by all of these, and a running count (m_count)
 * keeps catchUp from reading.
 */
#include "levelset/open_levelset.h"

#include "levelset/header_text.h"
#include "levelset/level_record.h"
#include "levelset/levelset_count.h"

#include "printed_name.h"
#include "same_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}


// Singular only for exactly one: 0 gives "0 levels", 1 gives "1 level", 2 gives "2 levels".
QString levels(qint64 count)
{
    return count == 1 ? QStringLiteral("1 level") : QStringLiteral("%1 levels").arg(count);
}

} // namespace

OpenLevelset::OpenLevelset(QObject *parent)
    : QObject(parent)
    , m_writer(std::make_unique<LevelsetWriter>())
{
}

OpenLevelset::~OpenLevelset() = default;

bool OpenLevelset::start(HeaderKind kind, const QString &countText, const QString &path)
{
    m_error.clear();
    // Destroys any running count and drops any pending continued file, so no finished signal from
    // them can land on the state reset below.
    stopCount();
    // Set before anything can fail, so the counter is 1 even when the header cannot be written.
    setLevelCounter(1);
    m_fileProblem.clear();
    const QFileInfo before(path);
    // A missing or empty regular file will hold nothing but this header, so there is nothing
    // before it to count.
    const bool fresh = !before.exists() || (before.isFile() && before.size() == 0);
    if (!m_writer->openLevelset(path) || !m_writer->writeHeader(countText, kind)) {
        m_error = m_writer->errorString();
        // A cancelled save dialog gives back its pattern: no file was chosen, which is no fault.
        const bool noneChosen = path.isEmpty() || path.contains(u'*') || path.contains(u'?');
        // An empty reason makes statusText say only "No levelset is open.".
        m_noLevelsetReason = noneChosen ? QString() : m_error;
        m_file = {};
        m_fileRead = false;
        emit statusChanged();
        return false;
    }
    // The levelset just begun is known whatever the file held before it.
    LevelsetReader::Header header;
    header.declaredCount = countText;
    m_file = {};
    // m_file now holds just this one levelset, so statusText and append have a last levelset to
    // use before any count ends.
    m_file.levelsets.push_back({header, 0, 1, 0});
    // When not fresh, m_fileRead stays false until numberingCounted, and catchUp reads nothing
    // meanwhile.
    m_fileRead = fresh;
    m_resumable = fresh;
    if (fresh) {
        m_file.levelsets.back().header.line = HeaderText::identifierLineNumber;
        // Reading on starts right behind the header: at the bytes written so far, with the line
        // count continuing after the header's lines.
        m_readTo = {m_writer->writtenSize(), HeaderText::lineCount(kind)};
    } else {
        // What came before it tells which levelset it is; read meanwhile.
        startCount(CountPurpose::Numbering, *m_writer);
    }
    emit statusChanged();
    return true;
}

bool OpenLevelset::continueFrom(const QString &path)
{
    m_error.clear();
    // A writer of its own, so the open levelset stays usable until the count accepts the new file.
    auto writer = std::make_unique<LevelsetWriter>();
    if (!writer->openExisting(path))
        return fail(QStringLiteral("%1 was not continued: %2").arg(printedName(path), writer->errorString()));
    // Only after the open succeeded: a file that cannot be opened leaves a running count alone.
    stopCount();
    m_pending = std::move(writer);
    m_pendingIsReread = false;
    startCount(CountPurpose::Continue, *m_pending);
    // startCount leaves m_count null when the file cannot be opened for reading.
    if (!m_count) {
        m_pending.reset();
        return fail(QStringLiteral("%1 was not continued: it cannot be read.").arg(printedName(path)));
    }
    emit statusChanged();
    return true;
}

void OpenLevelset::rewritten(const QString &path)
{
    // isSameFile is used rather than comparing the path strings.
    if (!m_writer->isOpen() || !isSameFile(path, m_writer->path()))
        return;
    const QString open = m_writer->path();
    // Set after continueFrom, which clears it; continueEnded then reports readAgain as true.
    if (continueFrom(open))
        m_pendingIsReread = true;
}

void OpenLevelset::startCount(CountPurpose purpose, const LevelsetWriter &writer)
{
    std::unique_ptr<QFile> file = writer.openForReading();
    if (!file)
        return;
    m_countPurpose = purpose;
    // The percentage in statusText starts from 0 for each count.
    m_countedTo = 0;
    // Counts from the file's start up to the size written at this moment; bytes appended after
    // that are left to catchUp.
    m_count = std::make_unique<LevelsetCount>(std::move(file), LevelsetReader::Summary{}, LevelsetReader::Position{},
                                              writer.writtenSize());
    connect(m_count.get(), &LevelsetCount::progressed, this, [this](qint64 offset) {
        m_countedTo = offset;
        emit statusChanged();
    });
    connect(m_count.get(), &LevelsetCount::finished, this, &OpenLevelset::countFinished);
    m_count->start();
}

void OpenLevelset::countFinished()
{
    // The count is let go once this signal's handling is over.
    LevelsetCount *count = m_count.release();
    count->deleteLater();
    if (m_countPurpose == CountPurpose::Continue)
        continueCounted(count->summary());
    else
        numberingCounted(count->summary());
    emit countingEnded();
}

void OpenLevelset::continueCounted(const LevelsetReader::Summary &summary)
{
    // Moved out so m_pending is null whatever the outcome; on refusal the pending writer is
    // dropped here and m_writer stays as it was.
    std::unique_ptr<LevelsetWriter> writer = std::move(m_pending);
    if (const std::optional<QString> refusal = HeaderText::cannotContinue(summary)) {
        m_error = QStringLiteral("%1 is not a whole levelset written by Tessary, so nothing was written to it. %2")
                      .arg(printedName(writer->path()), *refusal);
        emit statusChanged();
        emit continueEnded(false, false);
        return;
    }
    m_writer = std::move(writer);
    m_file = summary;
    m_fileRead = true;
    m_readTo = summary.result.end;
    // A reading that stopped where it cannot go on makes catchUp refuse later appends.
    m_resumable = summary.result.resumable;
    m_fileProblem.clear();
    // A last levelset of 4 levels gives a counter of 5.
    setLevelCounter(static_cast<quint64>(m_file.levelsets.back().levels) + 1);
    emit statusChanged();
    emit continueEnded(true, m_pendingIsReread);
}

// The levelset begun at start-up or File > New is the file's last; what the
// count read before it numbers it. Levels exported meanwhile stand behind it.
void OpenLevelset::numberingCounted(const LevelsetReader::Summary &summary)
{
    // A failed or empty count leaves what start set up, with m_fileRead false.
    if (!summary.ok() || summary.levelsets.empty())
        return;
    // The count read only up to the header just written, so levels appended during the count are
    // taken from m_file: for 30 levels counted before it and 2 exported meanwhile, the last
    // levelset shows 2 and the total 32.
    const qint64 exported = m_file.levelsets.back().levels;
    m_file = summary;
    m_file.levelsets.back().levels = exported;
    m_file.levels += exported;
    m_fileRead = true;
    m_resumable = summary.result.resumable;
    // The line to read on from is the count's end line plus the exported records' lines: an end
    // line of 40 and 2 records of LevelRecord::lineCount lines each, say 16, gives 72. The counter
    // is left as append already set it.
    m_readTo = {m_writer->writtenSize(), summary.result.end.line + exported * LevelRecord::lineCount};
    emit statusChanged();
}

std::optional<QString> OpenLevelset::cannotAppend() const
{
    // While a continued file is counted, a level would go to the file open before it, so appending
    // is refused.
    if (m_pending)
        return QStringLiteral("Tessary is still counting the levels of %1; Export Level appends to it once they are "
                              "counted.").arg(printedName(m_pending->path()));
    if (!m_writer->isOpen())
        return QStringLiteral("No levelset file is open.");
    return std::nullopt;
}

bool OpenLevelset::append(const TileGrid::Tiles &tiles)
{
    m_error.clear();
    if (const std::optional<QString> problem = cannotAppend())
        return fail(*problem);
    // Appends land only behind what has been read; a file that cannot be read on refuses the
    // append with m_fileProblem.
    if (!catchUp())
        return fail(m_fileProblem);
    if (!m_writer->writeLevel(tiles))
        return fail(m_writer->errorString());
    ++m_file.levelsets.back().levels;
    ++m_file.levels;
    // The record ends in a line end, between records: a reading can go on behind it.
    m_readTo = {m_writer->writtenSize(), m_readTo.line + LevelRecord::lineCount};
    m_resumable = true;
    emit levelExported();
    setLevelCounter(m_levelCounter + 1);
    emit statusChanged();
    return true;
}

void OpenLevelset::refresh()
{
    // statusChanged fires only when the text changed; setLevelCounter signals a counter change on
    // its own.
    const QString before = statusText();
    catchUp();
    if (statusText() != before)
        emit statusChanged();
}

// Reads what others appended since the file was read, from where the
// reading ended. What cannot be read as levels leaves Export writing nothing.
bool OpenLevelset::catchUp()
{
    // Nothing is read without an open file, before the file has been read, or while a count runs;
    // the answer is then whether a problem is already known.
    if (!m_writer->isOpen() || !m_fileRead || m_count)
        return m_fileProblem.isEmpty();
    const qint64 size = m_writer->currentSize();
    // Nothing past the reading's end: the cheap case. A file that shrank also ends here.
    if (size <= m_readTo.offset)
        return m_fileProblem.isEmpty();
    const std::unique_ptr<QFile> file = m_writer->openForReading();
    // A copy, so reading on adds to the levelsets and levels already known, and m_file stays as it
    // was if the reading fails.
    LevelsetReader::Summary further = m_file;
    // A reading that stopped where it cannot go on cannot be resumed from m_readTo.
    if (!m_resumable || !file || !file->seek(m_readTo.offset)) {
        m_fileProblem = QStringLiteral("%1 was changed by another program where it cannot be read on, so Export "
                                       "writes nothing; File > Continue Levelset... counts it again.")
                            .arg(fileName(m_writer->path()));
        // m_file and m_readTo stay as they were; the problem stays in the status until a later
        // catchUp succeeds or the file is continued again.
        return false;
    }
    LevelsetReader::summarizeFurther(further, *file, m_readTo, size);
    if (!further.ok()) {
        m_fileProblem = QStringLiteral("%1 was changed by another program and is no whole levelset now, so Export "
                                       "writes nothing. %2").arg(fileName(m_writer->path()), further.result.error);
        return false;
    }
    m_file = further;
    m_readTo = further.result.end;
    m_resumable = further.result.resumable;
    m_fileProblem.clear();
    // A levelset that other programs added becomes the last, and the counter then follows its
    // levels.
    setLevelCounter(static_cast<quint64>(m_file.levelsets.back().levels) + 1);
    return true;
}

void OpenLevelset::close()
{
    // Also drops a continued file still being counted.
    stopCount();
    m_writer->closeLevelset();
    // Non-empty so the status tells that the levelset was closed, unlike a cancelled dialog.
    m_noLevelsetReason = QStringLiteral("It was closed.");
    m_file = {};
    m_fileRead = false;
    emit statusChanged();
}

void OpenLevelset::stopCount()
{
    m_count.reset();
    m_pending.reset();
}

QString OpenLevelset::statusText(const QString &levelInGrid) const
{
    // While a continued file is counted, its progress is the whole status: 512 of 2048 bytes read
    // gives 25%, a size of 0 gives 0%.
    if (m_pending) {
        const qint64 size = m_pending->writtenSize();
        const int percent = size > 0 ? static_cast<int>(m_countedTo * 100 / size) : 0;
        return QStringLiteral("Counting the levels of %1... %2%").arg(fileName(m_pending->path())).arg(percent);
    }
    if (!m_writer->isOpen())
        return (m_noLevelsetReason.isEmpty() ? QStringLiteral("No levelset is open.")
                                             : QStringLiteral("No levelset is open: %1").arg(m_noLevelsetReason))
            + QStringLiteral(" File > Continue Levelset... goes on with one; File > New starts one.");
    // A known problem replaces the rest of the status, since Export writes nothing then.
    if (!m_fileProblem.isEmpty())
        return m_fileProblem;

    QStringList parts;
    if (!levelInGrid.isEmpty())
        parts << levelInGrid;
    parts << fileName(m_writer->path());

    const LevelsetReader::Levelset &levelset = m_file.levelsets.back();
    // The levelset's number and header line are shown only when the whole file was read and it
    // holds more than one header.
    if (m_fileRead && m_file.headers() > 1)
        parts << QStringLiteral("levelset %1 (from line %2)")
                     .arg(QString::number(m_file.headers()), QString::number(levelset.header.line));
    const std::optional<qint64> declared = HeaderText::declared(levelset.header.declaredCount);
    const qint64 held = levelset.levels;
    // With 5 declared, 3 held reads "3 of 5 levels" and Export appends level 4; 5 held reads "5 of
    // 5 levels" and level 6 is "past the 5 declared"; 6 held reads "6 levels, 5 declared".
    if (declared && held <= *declared)
        parts << QStringLiteral("%1 of %2 levels").arg(QString::number(held), QString::number(*declared));
    else if (declared)
        parts << QStringLiteral("%1, %2 declared").arg(levels(held), QString::number(*declared));
    else
        parts << levels(held);
    QString next = (levelInGrid.isEmpty() ? QStringLiteral("Export appends level %1")
                                          : QStringLiteral("Export appends it as level %1"))
                       .arg(held + 1);
    if (declared && held + 1 > *declared)
        next += QStringLiteral(", past the %1 declared").arg(*declared);
    parts << next;
    return parts.join(QStringLiteral(" · "));
}

QString OpenLevelset::statusTip() const
{
    return m_writer->isOpen() ? printedName(QFileInfo(m_writer->path()).absoluteFilePath()) : QString();
}

void OpenLevelset::setLevelCounter(quint64 counter)
{
    // No signal when the counter does not change.
    if (counter == m_levelCounter)
        return;
    m_levelCounter = counter;
    emit levelCounterChanged(counter);
}

// Always false, so a caller can return fail(...) directly.
bool OpenLevelset::fail(const QString &error)
{
    m_error = error;
    return false;
}
