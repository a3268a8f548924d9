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

    // A draft that cannot be read is set aside under a name that says so,
    // its bytes as they were, and the status line tells where.
    void draftThatCannotBeReadIsSetAside()
    {
        const QByteArray garbage = "; A level painted in Tessary and not exported.\r\n.db 1,2,3\r\n";
        QVERIFY(TestFiles::write(QDir(m_drafts.path()).filePath("draft-old.draft"), garbage));
        EditorDocument document;
        document.useDrafts(m_drafts.path());
        QVERIFY(!document.offerLeftOverDraft());
        const QString aside = QDir(m_drafts.path()).filePath("draft-old.unreadable");
        QCOMPARE(TestFiles::contents(aside), garbage);
        QVERIFY2(document.statusText().startsWith("A draft left over cannot be read; it is kept as "
                                                  + QDir::toNativeSeparators(aside) + "."),
                 qPrintable(document.statusText()));
        QCOMPARE(QDir(m_drafts.path()).entryList({"*.draft"}, QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(DraftStoreTest)
#include "tst_draft_store.moc"
