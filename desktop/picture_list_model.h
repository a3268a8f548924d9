#pragma once

#include <QAbstractListModel>
#include <QCache>
#include <QIcon>
#include <QImage>

#include <functional>

// Numbered pictures for a list view, each drawn when the view first asks
// for it and kept while it is among the most recently shown, so that many
// thousands cost only what is on the screen.
class PictureListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using Picture = std::function<QImage(int number)>;
    using Caption = std::function<QString(int number)>;
    using Tip = std::function<QString(int number)>;

    // Under each picture its number, or the text `caption` gives for it;
    // `tip` tells more of it, as its tip and to a screen reader.
    PictureListModel(int count, Picture picture, Caption caption, QObject *parent = nullptr, Tip tip = {});

    int rowCount(const QModelIndex &parent) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // The pictures changed: `count` of them now, each drawn anew when shown.
    void redraw(int count);
    // The size of the first picture, which all share.
    QSize pictureSize() const;

private:
    int m_count;
    const Picture m_picture;
    const Caption m_caption;
    const Tip m_tip;
    mutable QCache<int, QIcon> m_drawn;
};
