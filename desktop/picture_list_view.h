#pragma once

#include <QListView>

class PictureListModel;

// Numbered pictures in rows of equal cells, each with room for a caption of
// two lines, one chosen at a time; at least five across and four down show.
// Every cell is the same size, so laying out many thousands costs nothing
// and only those in view are ever drawn.
class PictureListView : public QListView {
    Q_OBJECT

public:
    PictureListView(PictureListModel *model, QSize pictureSize, QWidget *parent = nullptr);

    // Where the picture of `index` is drawn, in the viewport.
    QRect pictureRect(const QModelIndex &index) const;
};
