/*
 * Runs level commands on a LevelsetRewrite held in memory and writes the result only on Save or
 * Save As. The list of levels comes from a PictureListModel whose callbacks read m_rewrite when
 * they draw, beside a column of command buttons. Each button calls run with its Command, which
 * gets the chosen level and lets the command change it. run then redraws the list, chooses a level
 * again and reports the state. Save replaces the levelset in place with a backup, and Save As
 * writes another file; both close the box once written. A refused write may read the file again,
 * replacing m_rewrite and dropping the commands done.
 */
#include "window/rewrite_box.h"

#include "desktop_services.h"
#include "fitting_scroll_area.h"
#include "made_files.h"
#include "picture_list_model.h"
#include "picture_list_view.h"
#include "same_file.h"
#include "window_place.h"
#include "window/rewrite_box_keys.h"
#include "picture/level_picture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <limits>

namespace {

int shownCount(const LevelsetRewrite &rewrite)
{
    // The list model counts rows as int; a level count past int's range is shown as the int
    // maximum.
    return static_cast<int>(std::min<qint64>(rewrite.levels(), std::numeric_limits<int>::max()));
}

// A command of the rewrite: its own refusal, never one left from before.
std::optional<QString> outcome(bool done, const LevelsetRewrite &rewrite)
{
    // No value means success, which run takes as done; any string is the refusal shown.
    return done ? std::nullopt : std::optional(rewrite.errorString());
}

} // namespace

RewriteBox::RewriteBox(std::unique_ptr<LevelsetRewrite> rewrite, DesktopServices &desktop, GridTiles grid,
                       const QString &backupRecord, QWidget *parent)
    : QDialog(parent)
    , m_rewrite(std::move(rewrite))
    , m_desktop(desktop)
    , m_grid(std::move(grid))
    , m_backupRecord(backupRecord)
{
    setObjectName(QStringLiteral("RewriteBox"));
    // Only the file's name, not its folder, goes in the title.
    setWindowTitle(QStringLiteral("Rewrite Levelset: %1").arg(QFileInfo(m_rewrite->path()).fileName()));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    layout->addLayout(left, 1);
    auto *help = new QLabel(QStringLiteral("Choose a level, then a command. Nothing is written until Save."), this);
    help->setWordWrap(true);
    left->addWidget(help);

    // The rewrite may be read anew: the pictures always ask the one held now.
    m_model = new PictureListModel(
        shownCount(*m_rewrite), [this](int number) { return LevelPicture::draw(m_rewrite->level(number)); },
        [this](int number) {
            return LevelPicture::caption(number, m_rewrite->levelsets(), m_rewrite->levelsetOf(number));
        },
        this, [this](int number) { return LevelPicture::tip(number, m_rewrite->level(number)); });
    // The size of any level's picture, as the box may come to hold none.
    m_list = new PictureListView(m_model, LevelPicture::draw(TileGrid::Tiles{}).size(), this);
    m_list->setObjectName(QStringLiteral("levels"));
    m_list->setAccessibleName(QStringLiteral("Levels of the levelset"));
    left->addWidget(m_list, 1);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("state"));
    m_state->setWordWrap(true);
    left->addWidget(m_state);

    // The column of commands scrolls where the screen is too low for it.
    auto *commands = new QWidget(this);
    m_commands = new QVBoxLayout(commands);
    m_commands->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new FittingScrollArea(commands, this));
    // Named so the calls below show which commands act on the chosen level; the rest pass false
    // and run without one.
    const bool needsLevel = true;
    addCommand(QStringLiteral("&Replace with the Grid"), "replace", rewriteBoxKey("replace").key,
               [this](LevelsetRewrite &rewrite, qint64 &chosen) -> std::optional<QString> {
                   // m_grid is asked at each Replace, so it gives the grid as it is then, not as
                   // it was when the box opened.
                   const std::optional<TileGrid::Tiles> tiles = m_grid();
                   if (!tiles)
                       return QStringLiteral("The grid holds no level yet.");
                   // When no m_settled callback is set, the replacement goes with an empty list of
                   // notes.
                   const QList<QByteArray> settled = m_settled ? m_settled(rewrite.path(), chosen, *tiles) : QList<QByteArray>();
                   return outcome(rewrite.replace(chosen, *tiles, settled), rewrite);
               },
               needsLevel);
    addCommand(QStringLiteral("&Delete"), "delete", rewriteBoxKey("delete").key,
               [](LevelsetRewrite &rewrite, qint64 &chosen) { return outcome(rewrite.remove(chosen), rewrite); },
               needsLevel);
    // A level moved stays chosen where it went.
    addCommand(QStringLiteral("Move &Up"), "moveup", rewriteBoxKey("moveup").key,
               [](LevelsetRewrite &rewrite, qint64 &chosen) -> std::optional<QString> {
                   const qint64 moved = rewrite.moveUp(chosen);
                   // moveUp gives the level's new number, or 0 when it refused.
                   if (moved == 0)
                       return rewrite.errorString();
                   // Written back through the reference, so run chooses the moved level: if moving
                   // level 5 up returns 4, level 4 is chosen.
                   chosen = moved;
                   return std::nullopt;
               },
               needsLevel);
    addCommand(QStringLiteral("Move Do&wn"), "movedown", rewriteBoxKey("movedown").key,
               [](LevelsetRewrite &rewrite, qint64 &chosen) -> std::optional<QString> {
                   const qint64 moved = rewrite.moveDown(chosen);
                   if (moved == 0)
                       return rewrite.errorString();
                   chosen = moved;
                   return std::nullopt;
               },
               needsLevel);
    addCommand(QStringLiteral("D&uplicate"), "duplicate", rewriteBoxKey("duplicate").key,
               [](LevelsetRewrite &rewrite, qint64 &chosen) { return outcome(rewrite.duplicate(chosen), rewrite); },
               needsLevel);
    // The counts are not one level's, so the chosen number is unused, and m_settled is asked with
    // 0 and no tiles.
    addCommand(QStringLiteral("Set the &Count"), "setcount", rewriteBoxKey("setcount").key,
               [this](LevelsetRewrite &rewrite, qint64 &) {
                   // The notes of count conflicts settled in the window go with them.
                   const QList<QByteArray> settled = m_settled ? m_settled(rewrite.path(), 0, {}) : QList<QByteArray>();
                   return outcome(rewrite.setCounts(settled), rewrite);
               },
               false);
    addCommand(QStringLiteral("&Join Levelsets"), "join", rewriteBoxKey("join").key,
               [](LevelsetRewrite &rewrite, qint64 &) { return outcome(rewrite.join(), rewrite); }, false);
    // The words and keys of the main window's Edit menu, with access keys of this box.
    addCommand(QStringLiteral("Und&o"), "undo", rewriteBoxKey("undo").key,
               [](LevelsetRewrite &rewrite, qint64 &) { return outcome(rewrite.undo(), rewrite); }, false);
    addCommand(QStringLiteral("Re&do"), "redo", rewriteBoxKey("redo").key,
               [](LevelsetRewrite &rewrite, qint64 &) { return outcome(rewrite.redo(), rewrite); }, false);
    // A button holds one shortcut, so Redo's alternative key goes on an action that clicks the
    // button, found by its object name. The Redo button has to exist before this line.
    auto *redoToo = new QAction(this);
    redoToo->setShortcut(rewriteBoxKey("redo").alternative);
    connect(redoToo, &QAction::triggered, findChild<QPushButton *>(QStringLiteral("redo")), &QPushButton::click);
    addAction(redoToo);
    // The stretch pushes Save, Save As and Close to the bottom of the column.
    m_commands->addStretch(1);
    const auto addSaveButton = [this](const QString &text, const char *name, const QKeySequence &key,
                                      const QString &tip, void (RewriteBox::*slot)()) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setShortcut(key);
        button->setToolTip(QStringLiteral("%1 (%2)").arg(tip, key.toString(QKeySequence::NativeText)));
        connect(button, &QPushButton::clicked, this, slot);
        m_commands->addWidget(button);
    };
    addSaveButton(QStringLiteral("&Save"), "save", rewriteBoxKey("save").key,
                  QStringLiteral("Replace the levelset, keeping the old one as a backup"), &RewriteBox::save);
    addSaveButton(QStringLiteral("Save &As..."), "saveas", rewriteBoxKey("saveas").key,
                  QStringLiteral("Write the rewritten levelset to another file"), &RewriteBox::saveAs);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setToolTip(QStringLiteral("Close without saving (Esc)"));
    connect(close, &QPushButton::clicked, this, &RewriteBox::reject);
    m_commands->addWidget(close);
    if (m_rewrite->levels() > 0)
        choose(1);
    showState();
}

RewriteBox::~RewriteBox() = default;

qint64 RewriteBox::chosen() const
{
    const QModelIndex current = m_list->currentIndex();
    // Levels count from 1 and rows from 0; with no current row the result is 0, which run reads as
    // no level chosen.
    return current.isValid() ? current.row() + 1 : 0;
}

void RewriteBox::choose(qint64 number)
{
    // A number outside 1 to levels is ignored, so choose(0) leaves the list as it is.
    if (number < 1 || number > m_rewrite->levels())
        return;
    const QModelIndex index = m_model->index(static_cast<int>(number - 1));
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index);
}

void RewriteBox::addCommand(const QString &text, const char *name, const QKeySequence &key, const Command &command,
                            bool needsLevel)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    // Not auto-default, so Enter does not press a command button that has the focus.
    button->setAutoDefault(false);
    button->setShortcut(key);
    // The tooltip drops the access mark: "&Delete" shows as "Delete" followed by its key in
    // brackets.
    button->setToolTip(QStringLiteral("%1 (%2)").arg(QString(text).remove(u'&'), key.toString(QKeySequence::NativeText)));
    connect(button, &QPushButton::clicked, this,
            [this, command, needsLevel, text, deletes = qstrcmp(name, "delete") == 0] { run(command, needsLevel, text, deletes); });
    m_commands->addWidget(button);
}

void RewriteBox::run(const Command &command, bool needsLevel, const QString &text, bool deletes)
{
    // level is lent to the command, which may change it; was keeps the number from before, for the
    // Delete message.
    qint64 level = chosen();
    const qint64 was = level;
    if (needsLevel && level == 0) {
        showState(QStringLiteral("Choose a level first."));
        return;
    }
    // A refusal leaves the list and the choice as they were; the reason is shown and announced.
    if (const std::optional<QString> refusal = command(*m_rewrite, level)) {
        showState(*refusal);
        return;
    }
    // The list is rebuilt with the new count before choosing, so the row to choose exists.
    m_model->redraw(shownCount(*m_rewrite));
    // The command's level is held between 1 and the level count: deleting level 5 of 5 leaves 4
    // levels, so level 4 is chosen; with no levels left the result is 0 and nothing is chosen.
    choose(std::min(std::max<qint64>(level, 1), m_rewrite->levels()));
    // Which level went, and which one is chosen now that the list moved up.
    if (deletes)
        showState(chosen() > 0 ? QStringLiteral("Delete: level %1 deleted; level %2 is chosen.").arg(was).arg(chosen())
                               : QStringLiteral("Delete: level %1 deleted; no level is left.").arg(was));
    else
        showState(QStringLiteral("%1: done.").arg(QString(text).remove(u'&')));
}

void RewriteBox::showState(const QString &message)
{
    // For example, one level in two levelsets unchanged reads "1 level in 2 levelsets, as the file
    // holds them."
    const qint64 levels = m_rewrite->levels();
    const int levelsets = m_rewrite->levelsets();
    QString text = QStringLiteral("%1 %2 in %3 %4")
                       .arg(levels)
                       .arg(levels == 1 ? QStringLiteral("level") : QStringLiteral("levels"))
                       .arg(levelsets)
                       .arg(levelsets == 1 ? QStringLiteral("levelset") : QStringLiteral("levelsets"));
    text += m_rewrite->isChanged() ? QStringLiteral(", changed; Save writes them.") : QStringLiteral(", as the file holds them.");
    // A message leads the counts, as in "Move Up: done. 4 levels in 1 levelset, changed; Save
    // writes them."
    if (!message.isEmpty())
        text = message + u' ' + text;
    m_state->setText(text);
    // What a command did, or why it was refused, is told at once; the count follows it.
    if (!message.isEmpty())
        m_desktop.announce(text);
}

// The levelset itself, once confirmed (Enter confirms); the game goes on including it.
void RewriteBox::save()
{
    const QString question = QStringLiteral("Replace %1 with the rewritten levelset? The old one is kept as a backup "
                                            "beside it.").arg(QDir::toNativeSeparators(m_rewrite->path()));
    // Declining leaves the box open and nothing written.
    if (!m_desktop.confirm(question, QStringLiteral("&Replace"), DesktopServices::ConfirmDefault::Action))
        return;
    replaceLevelset();
}

// A copy, by default NAME-fixed.z80 beside the levelset; the levelset's own name is Save.
void RewriteBox::saveAs()
{
    const QString path = m_desktop.chooseFileToWrite(QStringLiteral("z80 Files (*.z80)|*.z80|All Files (*)|*"),
                                                     QStringLiteral("Save Rewritten Levelset As"),
                                                     LevelsetRewrite::fixedName(m_rewrite->path()));
    if (path.isEmpty())
        return;
    // Choosing the levelset's own file turns Save As into Save, with its question and backup,
    // instead of writing over it directly.
    if (isSameFile(path, m_rewrite->path())) {
        save();
        return;
    }
    // A failed write goes to refused, which may offer to read the file again; the box stays open.
    if (!m_rewrite->saveAs(path)) {
        refused();
        return;
    }
    m_desktop.showMessage(QStringLiteral("Wrote %1. The game still includes %2, which is as it was.")
                              .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(m_rewrite->path())),
                          MessageIcon::Information);
    // saved carries the copy's path, not the levelset's.
    emit saved(path);
    // Set so a later mayClose agrees without asking.
    m_closeAgreed = true;
    accept();
}

void RewriteBox::replaceLevelset()
{
    // The backups record at m_backupRecord is lent to saveInPlace as a MadeFiles.
    MadeFiles backupsMade(m_backupRecord);
    if (!m_rewrite->saveInPlace(backupsMade)) {
        refused();
        return;
    }
    // When backups were removed, their text follows the message after a space; otherwise nothing
    // is added.
    const QString removed = m_rewrite->removedBackupsText();
    m_desktop.showMessage(QStringLiteral("Wrote %1; the old one is kept as %2.%3")
                              .arg(LevelsetRewrite::writtenName(m_rewrite->path(), m_rewrite->writtenPath()),
                                   QDir::toNativeSeparators(m_rewrite->backupPath()),
                                   removed.isEmpty() ? QString() : u' ' + removed),
                          MessageIcon::Information);
    // Here saved carries the levelset's own path.
    emit saved(m_rewrite->path());
    m_closeAgreed = true;
    accept();
}

// Nothing was written: a levelset changed since it was read is offered to be read again.
void RewriteBox::refused()
{
    // A write refused for any other reason is only shown; the commands done stay for another try.
    if (!m_rewrite->changedSinceRead()) {
        m_desktop.showMessage(m_rewrite->errorString(), MessageIcon::Warning);
        return;
    }
    if (m_desktop.confirm(m_rewrite->errorString() + QStringLiteral(" The commands done here are lost then."),
                          QStringLiteral("Read Again")))
        readAgain();
}

// The levelset as it is now, the commands done before dropped.
void RewriteBox::readAgain()
{
    // A null rewrite means the file could not be opened: the old rewrite and its commands stay,
    // and the error is shown.
    LevelsetRewrite::Opened opened = LevelsetRewrite::open(m_rewrite->path());
    if (!opened.rewrite) {
        m_desktop.showMessage(opened.error, MessageIcon::Warning);
        return;
    }
    // The chosen number is taken before the swap and then held to the new count, as the file may
    // now hold fewer levels.
    const qint64 level = chosen();
    // The old rewrite is destroyed here; the model's callbacks capture this, not the rewrite, so
    // from now on they read the new one.
    m_rewrite = std::move(opened.rewrite);
    m_model->redraw(shownCount(*m_rewrite));
    choose(std::min(std::max<qint64>(level, 1), m_rewrite->levels()));
    showState(QStringLiteral("Read again."));
}

void RewriteBox::levelsetAppended(const QString &path)
{
    // A change to another file leaves the box as it is.
    if (!isSameFile(path, m_rewrite->path()))
        return;
    // The chosen number is kept across the redraw; choose ignores 0, so a box with no level chosen
    // stays that way.
    const qint64 level = chosen();
    // On failure the list is not redrawn and the message says what Save will do.
    if (!m_rewrite->readAppended()) {
        showState(m_rewrite->errorString() + QStringLiteral(" Save will offer to read it again."));
        return;
    }
    m_model->redraw(shownCount(*m_rewrite));
    choose(level);
    showState(QStringLiteral("The level exported was taken in."));
}

bool RewriteBox::mayClose()
{
    // Once agreed, or with nothing changed, no question is asked; a yes is kept, so a second close
    // does not ask again.
    m_closeAgreed = m_closeAgreed || !m_rewrite->isChanged()
        || m_desktop.confirm(QStringLiteral("Close without saving? The commands done here are lost."),
                             QStringLiteral("Close"));
    return m_closeAgreed;
}

// Closing with commands done and not saved loses them: asked first.
namespace {

// The name the box's place is kept under.
QString placeKey()
{
    return QStringLiteral("rewrite");
}

} // namespace

void RewriteBox::showBesideParent()
{
    // A kept place comes first; otherwise the box goes beside its parent. With neither, it shows
    // where Qt puts it.
    if (const std::optional<QRect> kept = m_desktop.boxPlace(placeKey())) {
        setGeometry(*kept);
    } else if (QWidget *window = parentWidget()) {
        // Sized first, so frameGeometry gives the size the box will show at.
        adjustSize();
        const QRect screen = window->screen()->availableGeometry();
        move(WindowPlace::beside(window->frameGeometry(), frameGeometry().size(), screen));
    }
    show();
}

void RewriteBox::done(int result)
{
    // done runs for accept and reject alike, so the place is kept on each close, saved or not.
    m_desktop.rememberBoxPlace(placeKey(), geometry());
    QDialog::done(result);
}

void RewriteBox::reject()
{
    // The Close button and Escape both arrive here; declining the question keeps the box open.
    if (mayClose())
        QDialog::reject();
}
