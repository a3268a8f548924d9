#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QFrame;
class QWidget;

// A yellow frame around whichever of `marked` has the focus: the controls
// on the dark-blue panel, where a style's own focus mark, drawn in the
// colours of a light window, cannot be seen. It is drawn by the program, in
// every style, and goes when the focus leaves them.
class FocusMark : public QObject {
    Q_OBJECT

public:
    FocusMark(QWidget *canvas, const QList<QWidget *> &marked);

private:
    void follow(QWidget *focused);

    QList<QPointer<QWidget>> m_marked;
    QFrame *m_frame;
};
