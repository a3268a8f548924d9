// The level editor's commands on its document, without any window.
#include "continuing.h"
#include "editing/editor_document.h"
#include "counting.h"
#include "levelset/levelset_reader.h"
#include "grid_points.h"
#include "level_tiles.h"
#include "levelset_text.h"
#include "test_files.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Lets QVariant hold a TileKind, so the arguments that QSignalSpy records can be read back with
// value<TileKind>() in selectingAKindIsToldOnce.
Q_DECLARE_METATYPE(TileKind)

using namespace LevelsetText;
using LevelTiles::uniform;
using GridPoints::centre;
using TestFiles::contents;

namespace {

// The bytes of one exported level in which every cell is blank. Its size is also used to cut the
// last blank export off set.z80 in fileNewStartsAfreshEvenWhenItFails.
const QByteArray blankRecord = uniformRecord('0', '0');
// An existing level written into set.z80 ahead of time, so that continuing that file finds one
// level already there.
const QByteArray wallRecord = uniformRecord('1', '2');

} // namespace

// Checks EditorDocument through its public calls, signals and status text only. Files are read
// back byte for byte with TestFiles::contents.
class EditorDocumentTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder shared by every slot of this object. init must find it empty before
    // each slot, so every levelset a slot writes has to go here.
    QTemporaryDir m_dir;

    // Absolute path of a file inside m_dir, as QTemporaryDir::filePath joins it.
    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

    // Calls begin, continue and end in that order. The tests show that one such stroke becomes at
    // most one history step. Passing the same point twice paints a single cell, and erase true
    // blanks cells instead of painting the selected kind.
    void paintStroke(EditorDocument &document, QPoint from, QPoint to, bool erase = false)
    {
        document.beginStroke(from.x(), from.y(), erase);
        document.continueStroke(to.x(), to.y());
        document.endStroke();
    }

    // Continues a levelset and waits for its count: whether it was continued.
    static bool continueAndWait(EditorDocument &document, const QString &path)
    {
        // The leading :: picks the free function from continuing.h. An unqualified name here would
        // find this static member and call itself.
        return ::continueAndWait(document, [&] { return document.continueLevelset(path); });
    }

private slots:
    // Runs before each slot, so no file one slot leaves behind can reach the next.
    void init() { QVERIFY(TestFiles::empty(m_dir.path())); }

    // The counter reads 1 before any levelset exists, and it stays 1 after the header is written.
    // The header bytes must equal startUpHeader with the count passed in.
    void startUpWritesTheHeaderAndBuildsTheGrid()
    {
        EditorDocument document;
        QSignalSpy grid(&document, &EditorDocument::gridChanged);
        QVERIFY(!document.grid().isBuilt());
        QCOMPARE(document.levelCounter(), quint64(1));

        QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", pathOf("set.z80")));
        QVERIFY(document.grid().isBuilt());
        QCOMPARE(document.grid().tiles(), uniform(TileKind::Blank));
        QVERIFY(!grid.isEmpty());
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("5"));
        QCOMPARE(document.levelCounter(), quint64(1));
        QCOMPARE(document.startUpCount(), QString("5"));
        QCOMPARE(document.statusText(), QString("set.z80 · 0 of 5 levels · Export appends level 1"));
        QCOMPARE(document.statusTip(), QDir::toNativeSeparators(pathOf("set.z80")));
    }

    // A path of "*.z80" stands for a dialog that was cancelled. The reason column is a substring
    // that errorString must contain, and <dir> is swapped for m_dir at run time.
    void failedStartLeavesNoLevelsetAndAnUnbuiltGrid_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("status");
        const QString commands = " File > Continue Levelset... goes on with one; File > New starts one.";
        // A cancelled dialog is no fault: the status line only says what to do.
        QTest::newRow("cancelled save dialog") << "*.z80" << "file pattern" << "No levelset is open." + commands;
        QTest::newRow("missing folder") << "<dir>/missing/set.z80" << "No such file"
                                        << "No levelset is open: Cannot open <dir>/missing/set.z80: No such file "
                                           "or directory." + commands;
    }

    // A failed start must build no grid, emit told exactly once and leave m_dir without any entry.
    void failedStartLeavesNoLevelsetAndAnUnbuiltGrid()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        QFETCH(QString, status);
        EditorDocument document;
        QSignalSpy said(&document, &EditorDocument::told);
        // QString::replace changes path in place, so the call receives the real folder.
        QVERIFY(!document.startLevelset(HeaderKind::StartUp, "5", path.replace("<dir>", m_dir.path())));
        QVERIFY(!document.grid().isBuilt());
        QVERIFY2(document.errorString().contains(reason), qPrintable(document.errorString()));
        QCOMPARE(document.statusText(), status.replace("<dir>", m_dir.path()));
        // A reader hears it as the status line shows it, the failure too.
        QCOMPARE(said.size(), 1);
        // The spoken form swaps " · " for ", ". These statuses already end in a full stop, so no
        // other change is expected.
        QCOMPARE(said.first().first().toString(), QString(status).replace(" · ", ", "));
        // The missing folder must not be created as a side effect of the failed start.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // The counter goes up once the export is told (the window's confirmation
    // stands between), and the status line counts on.
    void exportAppendsTheLevelAndCountsAfterItIsTold()
    {
        // The told text uses commas where the status uses " · ", and it gains a closing full stop.
        EditorDocument document;
        QSignalSpy said(&document, &EditorDocument::told);
        QVERIFY(document.startLevelset(HeaderKind::StartUp, "2", pathOf("set.z80")));
        // A reader is told which level comes next, and what the header declares.
        QCOMPARE(said.last().first().toString(), QString("set.z80, 0 of 2 levels, Export appends level 1."));
        // Records the counter at the moment levelExported fires. Getting 1 for the first export
        // shows the signal comes before the counter goes up.
        QList<quint64> counterWhenTold;
        connect(&document, &EditorDocument::levelExported, this,
                [&] { counterWhenTold << document.levelCounter(); });

        // Paints Wall across row 0, columns 0 to 11, so the first row of every record is written
        // with the wall digits.
        document.selectKind(TileKind::Wall);
        paintStroke(document, centre(0, 0), centre(0, 11));
        QVERIFY(document.exportLevel());
        QCOMPARE(counterWhenTold, QList<quint64>{1});
        QCOMPARE(document.levelCounter(), quint64(2));
        QCOMPARE(document.statusText(), QString("set.z80 · 1 of 2 levels · Export appends level 2"));
        QVERIFY(document.exportLevel());
        // The export reaching the declared count turns the next level into one past it.
        QCOMPARE(document.statusText(), QString("set.z80 · 2 of 2 levels · Export appends level 3, past the 2 declared"));
        QVERIFY(document.exportLevel());
        // Once the levels outnumber the declared count, the wording changes from "n of m" to "n
        // levels, m declared".
        QCOMPARE(document.statusText(), QString("set.z80 · 3 levels, 2 declared · Export appends level 4, past the 2 declared"));
        QCOMPARE(said.last().first().toString(),
                 QString("set.z80, 3 levels, 2 declared, Export appends level 4, past the 2 declared."));
        QCOMPARE(counterWhenTold, (QList<quint64>{1, 2, 3}));

        // One record line is 29 bytes: ".db " (4), twelve digits with eleven commas (23), and CRLF
        // (2).
        QByteArray firstRow = ".db 1,1,1,1,1,1,1,1,1,1,1,1\r\n";
        QByteArray record = blankRecord;
        record.replace(0, firstRow.size(), firstRow);
        record.replace(8 * 29, firstRow.size(), QByteArray(firstRow).replace('1', '2'));
        // The grid is not changed between exports, so all three records are the same.
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("2") + record + record + record);
    }

    // History and counter start over even when the new start fails. The start-up count "5" is left
    // alone.
    void fileNewStartsAfreshEvenWhenItFails()
    {
        EditorDocument document;
        QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", pathOf("set.z80")));
        paintStroke(document, centre(1, 1), centre(1, 4));
        QVERIFY(document.exportLevel());
        QCOMPARE(document.history().count(), 1);

        // "*.z80" fails as a cancelled dialog would, yet the counter goes back to 1 and history
        // back to 0.
        QVERIFY(!document.startLevelset(HeaderKind::FileNew, "9", "*.z80"));
        QCOMPARE(document.levelCounter(), quint64(1));
        QCOMPARE(document.history().count(), 0);
        QCOMPARE(document.startUpCount(), QString("5"));
        // Without an open levelset there is nowhere to export to.
        QVERIFY(!document.exportLevel());

        // A second header is appended to set.z80 after what it holds, and the grid is blanked.
        QVERIFY(document.startLevelset(HeaderKind::FileNew, "9", pathOf("set.z80")));
        QCOMPARE(document.grid().tiles(), uniform(TileKind::Blank));
        // The new header begins a second levelset: the status and the counter
        // speak of it, and say so once the file before it is read.
        QCOMPARE(document.levelCounter(), quint64(1));
        QCOMPARE(document.statusText(), QString("set.z80 · 0 of 9 levels · Export appends level 1"));
        // Only after the earlier part of the file has been counted does the status name this as
        // levelset 2.
        waitForCount(document);
        QCOMPARE(document.statusText(), QString("set.z80 · levelset 2 (from line 31) · 0 of 9 levels · Export appends level 1"));
        QVERIFY(document.exportLevel());
        QCOMPARE(document.levelCounter(), quint64(2));
        QCOMPARE(document.statusText(), QString("set.z80 · levelset 2 (from line 31) · 1 of 9 levels · Export appends level 2"));
        // Cuts off the blank level exported at 251, so the comparison covers only the bytes that
        // came before it.
        QVERIFY(QFile::resize(pathOf("set.z80"), QFileInfo(pathOf("set.z80")).size() - blankRecord.size()));
        QCOMPARE(contents(pathOf("set.z80")), startUpHeader("5") + wallRecordOfStroke() + fileNewHeader("9"));
    }

    // Continuing another levelset starts the history again and keeps the
    // level being painted; a grid not yet built is built.
    void continuingKeepsTheLevelBeingPainted()
    {
        // set.z80 starts with one level, so continuing it must make the next level 2.
        QVERIFY(TestFiles::write(pathOf("set.z80"), startUpHeader("5") + wallRecord));
        EditorDocument document;
        // The stroke uses the default kind, Bomb. Finding Bomb at (2, 3) after continuing shows
        // that the grid was kept.
        QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", pathOf("other.z80")));
        paintStroke(document, centre(2, 2), centre(2, 3));
        QCOMPARE(document.history().count(), 1);
        QSignalSpy said(&document, &EditorDocument::told);
        QVERIFY2(continueAndWait(document, pathOf("set.z80")), qPrintable(document.errorString()));
        QCOMPARE(said.last().first().toString(), QString("set.z80, 1 of 5 levels, Export appends level 2."));
        QCOMPARE(document.history().count(), 0);
        QCOMPARE(document.grid().kindAt(2, 3), TileKind::Bomb);
        QCOMPARE(document.levelCounter(), quint64(2));
        QVERIFY(document.exportLevel());
        // The export goes onto set.z80, making two levels, and not onto other.z80.
        QCOMPARE(LevelsetReader::summarize(pathOf("set.z80")).levels, qint64(2));

        // A document whose start was cancelled has no grid. Continuing gives it a blank one.
        EditorDocument unbuilt;
        QVERIFY(!unbuilt.startLevelset(HeaderKind::StartUp, "5", "*.z80"));
        QVERIFY(!unbuilt.grid().isBuilt());
        QVERIFY(continueAndWait(unbuilt, pathOf("set.z80")));
        QCOMPARE(unbuilt.grid().tiles(), uniform(TileKind::Blank));
    }

    // A poison row, an erase of part of it and a clear make three steps. They are undone in
    // reverse order, and redo brings back only the first.
    void strokesClearsAndOpenedLevelsUndoAsSteps()
    {
        EditorDocument document;
        QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", pathOf("set.z80")));
        document.selectKind(TileKind::Poison);
        paintStroke(document, centre(3, 0), centre(3, 11));
        paintStroke(document, centre(3, 2), centre(3, 4), true);
        // A stroke that changes nothing is no step.
        paintStroke(document, centre(0, 0), centre(0, 5), true);
        QCOMPARE(document.history().count(), 2);
        QCOMPARE(document.grid().kindAt(3, 3), TileKind::Blank);
        QCOMPARE(document.grid().kindAt(3, 5), TileKind::Poison);

        document.clearLevel();
        QCOMPARE(document.grid().tiles(), uniform(TileKind::Blank));
        document.history().undo();
        QCOMPARE(document.grid().kindAt(3, 5), TileKind::Poison);
        document.history().undo();
        QCOMPARE(document.grid().kindAt(3, 3), TileKind::Poison);
        document.history().undo();
        QCOMPARE(document.grid().tiles(), uniform(TileKind::Blank));
        document.history().redo();
        QCOMPARE(document.grid().kindAt(3, 11), TileKind::Poison);
        // Undo and redo change the grid but leave the selected kind as it was.
        QCOMPARE(document.selectedKind(), TileKind::Poison);
    }

    // The status line names the level that was opened while the grid holds it.
    void openedLevelIsNamedUntilTheGridChanges()
    {
        // openLevel places the tiles as one history step. Export would append the opened level
        // under this levelset's next number, 1.
        EditorDocument document;
        QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", pathOf("set.z80")));
        QVERIFY(document.openLevel(pathOf("old.z80"), 2, uniform(TileKind::TimeInc)));
        QCOMPARE(document.grid().tiles(), uniform(TileKind::TimeInc));
        QCOMPARE(document.history().count(), 1);
        QCOMPARE(document.statusText(),
                 QString("level 2 of old.z80 in the grid · set.z80 · 0 of 5 levels · Export appends it as level 1"));

        // Painting a single cell drops the name of the opened level from the status.
        paintStroke(document, centre(0, 0), centre(0, 0));
        QCOMPARE(document.statusText(), QString("set.z80 · 0 of 5 levels · Export appends level 1"));
        // Undoing that paint brings the grid back to the opened tiles, and the name comes back
        // with it.
        document.history().undo();
        QVERIFY(document.statusText().startsWith("level 2 of old.z80 in the grid"));
        // Undoing the open itself leaves a blank grid that no level names.
        document.history().undo();
        QCOMPARE(document.grid().tiles(), uniform(TileKind::Blank));
        QVERIFY(!document.statusText().contains("old.z80"));
    }

    // Without a built grid, openLevel fails, adds no step and leaves every cell unset.
    void openLevelNeedsABuiltGrid()
    {
        EditorDocument document;
        QVERIFY(!document.openLevel(pathOf("old.z80"), 1, uniform(TileKind::Wall)));
        QVERIFY(document.errorString().contains("not been built"));
        QCOMPARE(document.grid().kindAt(0, 0), std::nullopt);
        QCOMPARE(document.history().count(), 0);
    }

    // On a grid that was never built, a stroke at any point lands in cell (0, 0). Clearing returns
    // that cell to no kind, and export still fails.
    void unbuiltGridTakesCellZeroAndIsNoLevel()
    {
        EditorDocument document;
        QVERIFY(!document.startLevelset(HeaderKind::StartUp, "5", "*.z80"));
        paintStroke(document, QPoint(100, 2000), QPoint(100, 2000));
        QCOMPARE(document.grid().kindAt(0, 0), TileKind::Bomb);
        document.clearLevel();
        QCOMPARE(document.grid().kindAt(0, 0), std::nullopt);
        QVERIFY(!document.exportLevel());
    }

    // A level painted and not exported survives the document's end and is
    // offered to the next; restored, it is one step that can be undone.
    void paintedLevelSurvivesAsADraft()
    {
        // A folder apart from m_dir, so draft files never count as entries of m_dir.
        const QTemporaryDir drafts;
        QVERIFY(drafts.isValid());
        TileGrid::Tiles painted{};
        {
            EditorDocument document;
            document.useDrafts(drafts.path());
            QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", pathOf("set.z80")));
            // A new, empty drafts folder has nothing to offer.
            QVERIFY(!document.offerLeftOverDraft());
            paintStroke(document, centre(1, 1), centre(1, 6));
            painted = *document.grid().tiles();
            // Exported, it is a draft no longer; painted again, it is one.
            QVERIFY(document.exportLevel());
            QCOMPARE(QDir(drafts.path()).entryList({"*.draft"}, QDir::Files), QStringList());
            paintStroke(document, centre(3, 0), centre(3, 0));
            painted = *document.grid().tiles();
            QCOMPARE(QDir(drafts.path()).entryList({"*.draft"}, QDir::Files).size(), 1);
        } // ends without an export, as Exit or the close button end it

        // A new document on the same drafts folder finds what the first one left.
        EditorDocument next;
        next.useDrafts(drafts.path());
        QVERIFY(next.startLevelset(HeaderKind::StartUp, "5", pathOf("next.z80")));
        QVERIFY(next.offerLeftOverDraft());
        // The offer names the first levelset, set.z80, by its whole path, not next.z80.
        QVERIFY2(next.statusText().startsWith("A level painted for " + pathOf("set.z80") + " on ")
                     && next.statusText().contains("Edit > Restore Draft puts it into the grid."),
                 qPrintable(next.statusText()));
        // Restoring puts the tiles back as a single undoable step and takes the offer out of the
        // status.
        QVERIFY(next.restoreDraft());
        QCOMPARE(next.grid().tiles(), painted);
        QCOMPARE(next.history().count(), 1);
        QVERIFY(!next.statusText().contains("Restore Draft"));
        next.history().undo();
        QCOMPARE(next.grid().tiles(), uniform(TileKind::Blank));
        // Taken back into the grid, it is no draft left over for another start.
        EditorDocument third;
        third.useDrafts(drafts.path());
        QVERIFY(!third.offerLeftOverDraft());
    }

    // The offer names the levelset by its whole path and leads somewhere:
    // to Restore Draft, or to the step it needs first; it goes from the
    // status line once the user works on, and Restore Draft still takes it.
    void draftOfferLeadsSomewhere_data()
    {
        // start is what the second document opens. "*.z80" plays a cancelled start-up, which
        // changes the advice.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("advice");
        QTest::newRow("a levelset started") << "next.z80" << "Edit > Restore Draft puts it into the grid.";
        QTest::newRow("the start-up cancelled")
            << "*.z80" << "once File > New or File > Continue Levelset... has opened a levelset, Edit > Restore Draft "
                          "puts it into the grid.";
    }

    void draftOfferLeadsSomewhere()
    {
        QFETCH(QString, start);
        QFETCH(QString, advice);
        const QTemporaryDir drafts;
        // Making m_dir current lets the relative "levels.z80" resolve there. The old folder is
        // restored before the offer is checked, so the path shown must have been made whole while
        // m_dir was current.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        {
            EditorDocument document;
            document.useDrafts(drafts.path());
            QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", "levels.z80")); // as given at start: relative
            paintStroke(document, centre(1, 1), centre(1, 1));
        }
        EditorDocument next;
        next.useDrafts(drafts.path());
        // The result is not checked because the cancelled row is meant to fail.
        next.startLevelset(HeaderKind::StartUp, "5", start);
        QVERIFY(QDir::setCurrent(before));
        QVERIFY(next.offerLeftOverDraft());
        QVERIFY2(next.statusText().startsWith("A level painted for " + pathOf("levels.z80") + " on ")
                     && next.statusText().contains(": " + advice + "\n"),
                 qPrintable(next.statusText()));
        // With the start cancelled there is no grid to paint or restore into.
        if (!next.grid().isBuilt())
            return;
        // Working on hides the offer from the status, but hasOfferedDraft still holds and
        // restoreDraft still takes the draft.
        paintStroke(next, centre(2, 2), centre(2, 2));
        QVERIFY2(!next.statusText().contains("A level painted"), qPrintable(next.statusText()));
        QVERIFY(next.hasOfferedDraft());
        QVERIFY(next.restoreDraft());
        QCOMPARE(next.grid().kindAt(1, 1), TileKind::Bomb);
    }

    // Two editors keep two drafts; a draft that a running editor keeps is
    // offered to no other, and one not restored waits for the next start.
    void twoEditorsKeepTwoDrafts()
    {
        // Both documents use the same drafts folder and the same levelset, yet each keeps a draft
        // of its own.
        const QTemporaryDir drafts;
        {
            EditorDocument first;
            EditorDocument second;
            for (EditorDocument *document : {&first, &second}) {
                document->useDrafts(drafts.path());
                QVERIFY(document->startLevelset(HeaderKind::StartUp, "5", pathOf("set.z80")));
            }
            // first paints Wall at (0, 0), and second paints the default Bomb at (6, 11), far from
            // it.
            first.selectKind(TileKind::Wall);
            paintStroke(first, centre(0, 0), centre(0, 0));
            paintStroke(second, centre(6, 11), centre(6, 11));
            // Drafts kept by documents still alive are not offered to a third.
            EditorDocument looking;
            looking.useDrafts(drafts.path());
            QVERIFY(!looking.offerLeftOverDraft());
        }
        // Both documents ended without exporting, so two draft files are left.
        QCOMPARE(QDir(drafts.path()).entryList({"*.draft"}, QDir::Files).size(), 2);
        QList<TileKind> offered;
        {
            EditorDocument first;
            EditorDocument second;
            for (EditorDocument *document : {&first, &second}) {
                document->useDrafts(drafts.path());
                QVERIFY(document->startLevelset(HeaderKind::StartUp, "5", pathOf("set.z80")));
                // Each of the new pair is offered and restores a different one of the two drafts.
                QVERIFY(document->offerLeftOverDraft());
                QVERIFY(document->restoreDraft());
            }
            // Whichever document took the first editor's draft has Wall at (0, 0); the other has
            // Blank there.
            offered << *first.grid().kindAt(0, 0) << *second.grid().kindAt(0, 0);
            EditorDocument third;
            third.useDrafts(drafts.path());
            // While both drafts are in use, a third document is offered nothing.
            QVERIFY(!third.offerLeftOverDraft());
        }
        // Which document takes which draft is not fixed, so the kinds are sorted before comparing.
        // The expected list is in that sorted order.
        std::sort(offered.begin(), offered.end());
        QCOMPARE(offered, (QList<TileKind>{TileKind::Wall, TileKind::Blank}));
    }

    // File > New does not take the level painted for the levelset before:
    // it is offered again at once.
    void fileNewOffersTheLevelPaintedBefore()
    {
        const QTemporaryDir drafts;
        EditorDocument document;
        document.useDrafts(drafts.path());
        QVERIFY(document.startLevelset(HeaderKind::StartUp, "5", pathOf("set.z80")));
        paintStroke(document, centre(2, 2), centre(2, 5));
        const TileGrid::Tiles painted = *document.grid().tiles();
        // File New blanks the grid but leaves the painted level on offer, so restoreDraft brings
        // it back straight away.
        QVERIFY(document.startLevelset(HeaderKind::FileNew, "3", pathOf("new.z80")));
        QCOMPARE(document.grid().tiles(), uniform(TileKind::Blank));
        QVERIFY(document.hasOfferedDraft());
        QVERIFY(document.restoreDraft());
        QCOMPARE(document.grid().tiles(), painted);
    }

    // The views follow a change of the kind; a reader hears every choice,
    // the kind that was chosen already too, as the key pressed is answered.
    void selectingAKindIsToldOnce()
    {
        // The kind starts as Bomb. Choosing Bomb again emits no selectedKindChanged but is still
        // told, as the kind's name with a full stop.
        EditorDocument document;
        QSignalSpy selected(&document, &EditorDocument::selectedKindChanged);
        QSignalSpy said(&document, &EditorDocument::told);
        QCOMPARE(document.selectedKind(), TileKind::Bomb);
        document.selectKind(TileKind::Bomb);
        document.selectKind(TileKind::TimeDec);
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected[0][0].value<TileKind>(), TileKind::TimeDec);
        QCOMPARE(said.size(), 2);
        QCOMPARE(said[0][0].toString(), QString("Bomb."));
        QCOMPARE(said[1][0].toString(), QString("TimeDec."));
    }

private:
    // What the stroke across row 1, columns 1 to 4, of fileNewStartsAfreshEvenWhenItFails exports.
    static QByteArray wallRecordOfStroke()
    {
        QByteArray record = blankRecord;
        record.replace(29, 29, ".db 0,3,3,3,3,0,0,0,0,0,0,0\r\n");
        record.replace(9 * 29, 29, ".db 0,4,4,4,4,0,0,0,0,0,0,0\r\n");
        return record;
    }
};

// Builds a QCoreApplication only, with no widgets, so the document is tested without a window.
QTEST_GUILESS_MAIN(EditorDocumentTest)
#include "tst_editor_document.moc"
