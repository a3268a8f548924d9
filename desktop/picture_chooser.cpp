#include "picture_chooser.h"

#include "picture_list_model.h"
#include "picture_list_view.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

PictureChooser::PictureChooser(const QString &title, const QString &prompt, int count, Picture picture,
                               QWidget *parent, Caption caption, Tip tip)
    : QDialog(parent)
{
    setWindowTitle(title);
    setObjectName(QStringLiteral("PictureChooser"));
    auto *layout = new QVBoxLayout(this);

    auto *label = new QLabel(prompt, this);
    layout->addWidget(label);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("number"));
    m_number->setValidator(new QIntValidator(1, count, m_number));
    m_number->installEventFilter(this);
    label->setBuddy(m_number);
    layout->addWidget(m_number);

    m_model = new PictureListModel(count, std::move(picture), std::move(caption), this, std::move(tip));
    // All pictures are the size of the first.
    m_list = new PictureListView(m_model, m_model->pictureSize(), this);
    m_list->setObjectName(QStringLiteral("pictures"));
    layout->addWidget(m_list, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &PictureChooser::takeChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        select(index.row() + 1);
        takeChosen();
    });
    connect(m_number, &QLineEdit::textEdited, this, [this](const QString &text) { select(text.toInt()); });
    connect(m_number, &QLineEdit::returnPressed, this, &PictureChooser::takeChosen);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, ok = buttons->button(QDialogButtonBox::Ok)](const QModelIndex &current) {
                ok->setEnabled(current.isValid());
                // Typing shows what it selected; moving through the grid shows the number reached.
                if (current.isValid() && m_number->text().toInt() != current.row() + 1)
                    m_number->setText(QString::number(current.row() + 1));
            });
    m_number->setFocus();
}

PictureChooser::~PictureChooser() = default;

int PictureChooser::chosen() const
{
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() && m_list->selectionModel()->isSelected(current) ? current.row() + 1 : 0;
}

void PictureChooser::select(int number)
{
    if (number < 1 || number > m_model->rowCount({})) {
        m_list->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(number - 1);
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index);
}

void PictureChooser::takeChosen()
{
    if (chosen() > 0)
        accept();
}

// The number field keeps the focus; the keys that move through a grid move through the pictures.
bool PictureChooser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_number && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (!m_list->currentIndex().isValid())
                select(1);
            else
                QCoreApplication::sendEvent(m_list, event);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
