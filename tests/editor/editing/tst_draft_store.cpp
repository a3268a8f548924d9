// Drafts left over by an editor that ended: read back whole whatever their
// levelset's path, and never deleted unread.
#include "editing/draft_store.h"
#include "editing/editor_document.h"
#include "level_tiles.h"
#include "test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using LevelTiles::uniform;

class DraftStoreTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_drafts;

private slots:
    void init() { QVERIFY(TestFiles::empty(m_drafts.path())); }

    void draftIsReadBackWithItsLevelset_data()
    {
        QTest::addColumn<QString>("levelset");
        // Linux allows 4,095 bytes in a whole path.
        QTest::newRow("the longest path") << "/" + QString(4094, u'd');
        QTest::newRow("a path of folders about 3,600 bytes long")
            << QString("/" + QString(240, u'f')).repeated(15) + "/levels.z80";
        QTest::newRow("a line end in a name") << "/home/me/two\nlines.z80";
        QTest::newRow("a percent sign") << "/home/me/100%20sure.z80";
        QTest::newRow("no levelset") << "";
    }

    void draftIsReadBackWithItsLevelset()
    {
        QFETCH(QString, levelset);
        {
            DraftStore store(m_drafts.path());
            QVERIFY2(store.keep(uniform(TileKind::Poison), levelset), qPrintable(store.errorString()));
        }
        DraftStore next(m_drafts.path());
        const std::optional<DraftStore::Draft> draft = next.takeLeftOver();
        QVERIFY(draft);
        QCOMPARE(draft->tiles, uniform(TileKind::Poison));
        QCOMPARE(draft->levelset, levelset);
        QVERIFY(next.unreadable().isEmpty());
    }

    // A draft that cannot be read is set aside under a name that says so and
    // that nothing has, its bytes as they were, and the status line tells
    // where, in one line however many there are.
    void draftsThatCannotBeReadAreSetAside_data()
    {
        QTest::addColumn<int>("drafts");
        QTest::addColumn<bool>("nameTaken");
        QTest::addColumn<QString>("told"); // <folder> and <aside> stand for what they name
        QTest::newRow("one") << 1 << false << "A draft left over cannot be read; it is kept as <aside>.";
        QTest::newRow("one whose name aside is taken") << 1 << true << "A draft left over cannot be read; it is kept as <aside>.";
        QTest::newRow("sixty") << 60 << false
                               << "60 drafts left over cannot be read; they are kept as draft-*.unreadable in <folder>.";
    }

    void draftsThatCannotBeReadAreSetAside()
    {
        QFETCH(int, drafts);
        QFETCH(bool, nameTaken);
        QFETCH(QString, told);
        const QDir folder(m_drafts.path());
        const QByteArray garbage = "; A level painted in Tessary and not exported.\r\n.db 1,2,3\r\n";
        for (int draft = 0; draft < drafts; ++draft)
            QVERIFY(TestFiles::write(folder.filePath(QStringLiteral("draft-old%1.draft").arg(draft)), garbage));
        if (nameTaken)
            QVERIFY(TestFiles::write(folder.filePath("draft-old0.unreadable"), "set aside before"));
        EditorDocument document;
        document.useDrafts(m_drafts.path());
        QVERIFY(!document.offerLeftOverDraft());
        const QString aside = folder.filePath(nameTaken ? "draft-old0.2.unreadable" : "draft-old0.unreadable");
        QCOMPARE(TestFiles::contents(aside), garbage);
        if (nameTaken)
            QCOMPARE(TestFiles::contents(folder.filePath("draft-old0.unreadable")), QByteArray("set aside before"));
        QCOMPARE(folder.entryList({"*.unreadable"}, QDir::Files).size(), drafts + (nameTaken ? 1 : 0));
        QCOMPARE(folder.entryList({"*.draft"}, QDir::Files), QStringList());
        told.replace("<folder>", QDir::toNativeSeparators(m_drafts.path())).replace("<aside>", QDir::toNativeSeparators(aside));
        const QString status = document.statusText();
        QVERIFY2(status.startsWith(told + "\n"), qPrintable(status));
    }
};

QTEST_GUILESS_MAIN(DraftStoreTest)
#include "tst_draft_store.moc"
