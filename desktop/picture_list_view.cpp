/*
 * Shows the model as a wrapping grid of equal, fixed cells sized from the picture size and the
 * font, with one item selectable at a time. pictureRect fills in the view's item options for an
 * index and asks the style, through the file's own delegate, where the decoration lies in that
 * cell. Going through the delegate is needed because initStyleOption is protected there.
 */
#include "picture_list_view.h"

#include "picture_list_model.h"

#include <QStyledItemDelegate>

namespace {

// The style lays a picture out within its cell; the delegate knows how.
class PictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QRect pictureRect(QStyleOptionViewItem option, const QModelIndex &index) const
    {
        initStyleOption(&option, index);
        const QWidget *widget = option.widget;
        return widget->style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, widget);
    }
};

} // namespace

PictureListView::PictureListView(PictureListModel *model, QSize pictureSize, QWidget *parent)
    : QListView(parent)
{
    setModel(model);
    setItemDelegate(new PictureDelegate(this));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The picture plus 16 pixels across, and plus two text lines and 4 pixels down; for example, a
    // 64 by 64 picture with 15-pixel lines gives an 80 by 98 cell.
    const QSize cell = pictureSize + QSize(16, 2 * fontMetrics().height() + 4);
    setIconSize(pictureSize);
    setGridSize(cell);
    m_usual = QSize(5 * cell.width() + 24, 4 * cell.height() + 4);
    setMinimumSize(2 * cell.width() + 24, cell.height() + 4);
}

QRect PictureListView::pictureRect(const QModelIndex &index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    // The cast holds only while the delegate set in the constructor stays in place.
    return static_cast<const PictureDelegate *>(itemDelegate())->pictureRect(option, index);
}
