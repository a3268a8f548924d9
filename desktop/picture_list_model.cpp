/*
 * Serves numbered pictures, captions and tips to a list view, with row 0 holding picture 1. The
 * decoration icon of each row is drawn from the picture callback only when the view first asks for
 * it, then kept in a cache keyed by row. Because of that cache, redraw must empty it whenever the
 * pictures change. pictureSize asks the callback for picture 1 again on every call.
 */
#include "picture_list_model.h"

#include <QPixmap>

PictureListModel::PictureListModel(int count, Picture picture, Caption caption, QObject *parent, Tip tip)
    : QAbstractListModel(parent)
    , m_count(count)
    , m_picture(std::move(picture))
    , m_caption(std::move(caption))
    , m_tip(std::move(tip))
    , m_drawn(2000)
{
}

int PictureListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : m_count;
}

QVariant PictureListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return m_caption ? m_caption(index.row() + 1) : QString::number(index.row() + 1);
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
        return m_tip ? m_tip(index.row() + 1) : QString();
    if (role != Qt::DecorationRole)
        return {};
    // The cache holds at most 2000 icons, each inserted at a cost of one; a hit hands back a copy
    // of the kept icon.
    if (QIcon *drawn = m_drawn.object(index.row()))
        return *drawn;
    // Selected, a picture is shown as it is, not tinted: the user must still read it.
    const QPixmap picture = QPixmap::fromImage(m_picture(index.row() + 1));
    auto *drawn = new QIcon(picture);
    drawn->addPixmap(picture, QIcon::Selected);
    // The copy is taken before insert, because from then on the cache owns the icon and may delete
    // it when it drops old entries.
    const QIcon shown = *drawn;
    m_drawn.insert(index.row(), drawn);
    return shown;
}

void PictureListModel::redraw(int count)
{
    beginResetModel();
    m_count = count;
    // The cache is emptied inside the reset, so no icon of the old pictures outlives it.
    m_drawn.clear();
    endResetModel();
}

QSize PictureListModel::pictureSize() const
{
    // With no pictures there is no picture 1 to ask for, so the size is 1 by 1.
    return m_count > 0 ? m_picture(1).size() : QSize(1, 1);
}
