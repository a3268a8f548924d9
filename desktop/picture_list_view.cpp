#include "picture_list_view.h"

#include "picture_list_model.h"

PictureListView::PictureListView(PictureListModel *model, QSize pictureSize, QWidget *parent)
    : QListView(parent)
{
    setModel(model);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    const QSize cell = pictureSize + QSize(16, 2 * fontMetrics().height() + 4);
    setIconSize(pictureSize);
    setGridSize(cell);
    setMinimumSize(5 * cell.width() + 24, 4 * cell.height() + 4);
}
