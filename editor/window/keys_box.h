#pragma once

#include "window/key_list.h"

#include <QDialog>

class QLineEdit;
class QStandardItemModel;
class QTableView;

// Help > Keys: every key of the window in a table of its own, a heading row
// for each task and a row for each key (the key, what it does), which a
// screen reader reads a row at a time. What is typed in the field above
// keeps the rows that hold it. It fits the screen, stays beside the window
// while the user works, and Escape closes it.
class KeysBox : public QDialog {
    Q_OBJECT

public:
    KeysBox(const QList<KeyList::Entry> &entries, QWidget *parent = nullptr);

private:
    void showEntries(const QList<KeyList::Entry> &entries);

    const QList<KeyList::Entry> m_entries;
    QLineEdit *m_filter = nullptr;
    QTableView *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
};
