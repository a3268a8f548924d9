#pragma once

#include <QListView>

class PictureListModel;

// Numbered pictures in rows of equal cells, each with room for a caption of
// two lines, one chosen at a time; five across and four down show, or on a
// screen too small for that (at 200 %), as few as two across and one down.
// Every cell is the same size, so laying out many thousands costs nothing
// and only those in view are ever drawn.
class PictureListView : public QListView {
    Q_OBJECT

public:
    PictureListView(PictureListModel *model, QSize pictureSize, QWidget *parent = nullptr);

    // Where the picture of `index` is drawn, in the viewport.
    QRect pictureRect(const QModelIndex &index) const;

    QSize sizeHint() const override { return m_usual; }

private:
    QSize m_usual;
};
