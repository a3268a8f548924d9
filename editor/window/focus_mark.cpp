/*
 * Keeps one yellow-bordered, see-through frame on the canvas; on every focus change in the
 * application it is moved around the newly focused widget when that widget is one of the marked
 * ones and a child of the canvas, and hidden otherwise.
 */
#include "window/focus_mark.h"

#include <QApplication>
#include <QFrame>

namespace {

constexpr int markWidth = 2;

} // namespace

FocusMark::FocusMark(QWidget *canvas, const QList<QWidget *> &marked)
    : QObject(canvas)
    , m_frame(new QFrame(canvas))
{
    // Kept as guarded pointers, so a destroyed widget's entry turns null and never matches a
    // focused widget.
    for (QWidget *widget : marked)
        m_marked << widget;
    m_frame->setObjectName(QStringLiteral("focusmark"));
    m_frame->setStyleSheet(QStringLiteral("QFrame#focusmark { border: %1px solid #ffff00; background: transparent; }")
                               .arg(markWidth));
    // Clicks pass through the frame to the control under it.
    m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_frame->hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
}

void FocusMark::follow(QWidget *focused)
{
    if (!focused || !m_marked.contains(focused) || focused->parentWidget() != m_frame->parentWidget()) {
        m_frame->hide();
        return;
    }
    // Grows the control's rectangle by the border width plus one pixel on each side, so the 2 px
    // border sits one pixel clear of the control.
    m_frame->setGeometry(focused->geometry().adjusted(-markWidth - 1, -markWidth - 1, markWidth + 1, markWidth + 1));
    m_frame->show();
    m_frame->raise();
}
