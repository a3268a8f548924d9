#pragma once

#include <QFrame>
#include <QImage>

// A flat box with a one-pixel border that shows an image at its own size from
// the top-left corner of its inside, cut off where it does not fit. The image
// is held by reference: the box shows whatever that object holds.
class PictureBox : public QFrame {
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setImage(const QImage *image);
    const QImage *image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QImage *m_image = nullptr;
};
