#include "picture_chooser.h"

#include "announcement.h"

#include "picture_list_model.h"
#include "picture_list_view.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QVBoxLayout>

#include <algorithm>

PictureChooser::PictureChooser(const QString &title, const QString &prompt, int count, Picture picture,
                               QWidget *parent, const DesktopServices::PictureTexts &texts)
    : QDialog(parent)
    , m_itemName(texts.itemName.isEmpty() ? QStringLiteral("picture") : texts.itemName)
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
    // Why OK took nothing: shown and told.
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    m_problem->hide();
    layout->addWidget(m_problem);

    m_model = new PictureListModel(count, std::move(picture), texts.caption, this, texts.tip);
    // All pictures are the size of the first.
    m_list = new PictureListView(m_model, m_model->pictureSize(), this);
    m_list->setObjectName(QStringLiteral("pictures"));
    m_list->setAccessibleName(texts.listName.isEmpty() ? QStringLiteral("Pictures") : texts.listName);
    m_list->installEventFilter(this);
    layout->addWidget(m_list, 1);
    if (!texts.markHint.isEmpty()) {
        m_marking = true;
        // A screen reader reads it when the box opens, as the box's one label of its own.
        auto *hint = new QLabel(texts.markHint, this);
        hint->setObjectName(QStringLiteral("markhint"));
        hint->setWordWrap(true);
        layout->addWidget(hint);
        m_list->viewport()->installEventFilter(this);
        m_band = new QRubberBand(QRubberBand::Rectangle, m_list->viewport());
    }

    // OK is always there to press: with nothing chosen it says why.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &PictureChooser::takeChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        select(index.row() + 1);
        takeChosen();
    });
    connect(m_number, &QLineEdit::textEdited, this, [this](const QString &text) { select(text.toInt()); });
    // Enter on the pictures takes the one chosen, as it does in the number field.
    connect(m_list, &QListView::activated, this, &PictureChooser::takeChosen);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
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
    return current.isValid() ? current.row() + 1 : 0;
}

void PictureChooser::select(int number)
{
    if (number < 1 || number > m_model->rowCount({})) {
        m_list->setCurrentIndex({});
        m_list->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(number - 1);
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index);
}

// The number typed, else the picture chosen; or why there is none.
void PictureChooser::takeChosen()
{
    const int count = m_model->rowCount({});
    const QString typed = m_number->text().trimmed();
    if (!typed.isEmpty()) {
        bool isNumber = false;
        const int number = typed.toInt(&isNumber);
        if (!isNumber || number < 1 || number > count)
            return tell(QStringLiteral("There is no %1 %2: they are numbered 1 to %3.").arg(m_itemName, typed).arg(count));
        select(number);
    }
    if (chosen() == 0)
        return tell(QStringLiteral("No %1 is chosen: type its number, 1 to %2, or move to its picture.").arg(m_itemName).arg(count));
    accept();
}

void PictureChooser::tell(const QString &problem)
{
    m_problem->setText(problem);
    m_problem->show();
    Announcement::say(this, problem);
}

// A press on a picture, a drag and a release mark the part of it between
// the two points, clipped to the picture, and take it; a press without a
// drag is a click, as ever.
bool PictureChooser::markingEvent(QEvent *event)
{
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_markStart.reset();
        if (mouse->button() == Qt::LeftButton && m_list->indexAt(at).isValid()
            && m_list->pictureRect(m_list->indexAt(at)).contains(at))
            m_markStart = at;
        return false;
    case QEvent::MouseMove: {
        if (!m_markStart || !(mouse->buttons() & Qt::LeftButton))
            return false;
        if ((at - *m_markStart).manhattanLength() < QApplication::startDragDistance() && !m_band->isVisible())
            return false;
        const QRect picture = m_list->pictureRect(m_list->indexAt(*m_markStart));
        const QRect between(QPoint(std::min(m_markStart->x(), at.x()), std::min(m_markStart->y(), at.y())),
                            QPoint(std::max(m_markStart->x(), at.x()), std::max(m_markStart->y(), at.y())));
        m_band->setGeometry(between.intersected(picture));
        m_band->show();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_markStart || !m_band->isVisible())
            return false;
        const QModelIndex index = m_list->indexAt(*m_markStart);
        const QRect picture = m_list->pictureRect(index);
        m_marked = m_band->geometry().translated(-picture.topLeft());
        m_band->hide();
        m_markStart.reset();
        select(index.row() + 1);
        accept();
        return true;
    }
    default:
        return false;
    }
}

// The number field keeps the focus; the keys that move through a grid move
// through the pictures, and Enter takes what the field names, whatever it is.
bool PictureChooser::eventFilter(QObject *watched, QEvent *event)
{
    // Reached by Tab, the pictures choose the one shown, or the one the number names.
    if (watched == m_list && event->type() == QEvent::FocusIn && !m_list->currentIndex().isValid()) {
        const int typed = m_number->text().toInt();
        select(typed >= 1 && typed <= m_model->rowCount({}) ? typed : m_list->indexAt(QPoint(8, 8)).row() + 1);
    }
    if (m_marking && watched == m_list->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
            || event->type() == QEvent::MouseButtonRelease))
        return markingEvent(event);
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
        case Qt::Key_Return:
        case Qt::Key_Enter:
            takeChosen();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
