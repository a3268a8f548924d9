/*
 * Builds the Keys box: a filter field above a read-only two-column table. The table's model is
 * refilled each time the filter text changes. The constructor keeps its own copy of the entries,
 * fills the table once with all of them, then sizes the box from the key column, the widest
 * description and the table's full height, capped by the screen. showEntries empties the model and
 * rebuilds it in the order given. It starts a spanned bold heading whenever the task changes, so
 * entries need to arrive grouped by task to get one heading per task.
 */
#include "window/keys_box.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

KeysBox::KeysBox(const QList<KeyList::Entry> &entries, QWidget *parent)
    : QDialog(parent)
    , m_entries(entries)
{
    setObjectName(QStringLiteral("KeysBox"));
    setWindowTitle(QStringLiteral("Keys of Tessary"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("&Filter:"), this);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("filter"));
    m_filter->setPlaceholderText(QStringLiteral("A key or a word, such as Ctrl or Stamp"));
    label->setBuddy(m_filter);
    layout->addWidget(label);
    layout->addWidget(m_filter);

    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("What it does")});
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("keys"));
    m_table->setAccessibleName(QStringLiteral("Keys"));
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the Filter field, as in any box, not for the next cell.
    m_table->setTabKeyNavigation(false);
    m_table->setAccessibleDescription(QStringLiteral("Tab goes to the Filter field, which narrows the keys listed."));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setWordWrap(false);
    layout->addWidget(m_table, 1);

    // Each keystroke filters the full list kept in m_entries, not the rows shown, so deleting a
    // letter brings rows back.
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString &text) { showEntries(KeyList::matching(m_entries, text)); });
    showEntries(m_entries);
    // Sized once, after the first fill, so the key column fits the longest key of the whole list;
    // filtering later leaves it as it is.
    m_table->resizeColumnToContents(0);

    // As wide as its rows, as high as the screen allows.
    const QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    int widest = 0;
    for (const KeyList::Entry &entry : m_entries)
        widest = std::max(widest, m_table->fontMetrics().horizontalAdvance(entry.what));
    // The description width comes from the entries, not the view, so it does not depend on which
    // rows are shown. For example, a key column of 120 and a widest description of 300 give 480.
    const int width = m_table->columnWidth(0) + widest + 60;
    const int rows = m_table->verticalHeader()->length() + m_table->horizontalHeader()->height() + 120;
    // The width is at least 560 and at most nine tenths of the screen: the 480 above becomes 560,
    // and on a screen 1920 wide the cap is 1728. The height is at most eight tenths of the screen.
    resize(std::min(std::max(width, 560), screen.width() * 9 / 10), std::min(rows, screen.height() * 8 / 10));
    m_table->setFocus();
}

// A heading row for each task, then its keys.
void KeysBox::showEntries(const QList<KeyList::Entry> &entries)
{
    // Every row, headings included, goes before the rebuild.
    m_model->removeRows(0, m_model->rowCount());
    QString task;
    for (const KeyList::Entry &entry : entries) {
        // A heading row is added whenever an entry's task differs from the one before it; an empty
        // list adds no rows at all.
        if (entry.task != task) {
            task = entry.task;
            auto *heading = new QStandardItem(task);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            m_model->appendRow({heading, new QStandardItem()});
            // The heading spans both columns, so it reads as one cell.
            m_table->setSpan(m_model->rowCount() - 1, 0, 1, 2);
        }
        auto *what = new QStandardItem(entry.what);
        // A screen reader gets the entry's spoken form on the description cell, while the table
        // shows entry.what.
        what->setData(entry.spoken(), Qt::AccessibleTextRole);
        m_model->appendRow({new QStandardItem(entry.keys), what});
    }
    // With nothing left after filtering, no current index is set.
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(0, 0));
}
