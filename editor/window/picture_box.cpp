/*
 * A framed box that paints a borrowed image over its Base background.
 */
#include "window/picture_box.h"

#include <QPainter>

PictureBox::PictureBox(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    // Inside, the window's background colour: Base on the classic desktop.
    setBackgroundRole(QPalette::Base);
}

void PictureBox::setImage(const QImage *image)
{
    // The same pointer again skips the repaint, so new contents behind an unchanged pointer need
    // an update() from the holder.
    if (image == m_image)
        return;
    m_image = image;
    update();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!m_image)
        return;
    QPainter painter(this);
    const QRect inside = contentsRect();
    // The clip keeps an image larger than the inside off the frame.
    painter.setClipRect(inside);
    painter.drawImage(inside.topLeft(), *m_image);
}
