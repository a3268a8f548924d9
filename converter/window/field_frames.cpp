#include "window/field_frames.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdlib>

namespace FieldFrames {

namespace {

// The frame the style draws against what lies on each side of it.
bool standsOut(const QColor &frame, const QColor &inside, const QColor &outside)
{
    const int tone = qGray(frame.rgb());
    return std::abs(tone - qGray(inside.rgb())) > 40 && std::abs(tone - qGray(outside.rgb())) > 40;
}

} // namespace

void keepVisible(QLineEdit &field)
{
    const QPalette usual = field.parentWidget() ? field.parentWidget()->palette() : QApplication::palette();
    const QColor window = usual.color(QPalette::Window);
    if (standsOut(window.darker(140), usual.color(QPalette::Base), window)) {
        field.setAttribute(Qt::WA_SetPalette, false);
        field.setPalette(QPalette());
        return;
    }
    const QColor text = usual.color(QPalette::Text);
    const QColor base = usual.color(QPalette::Base);
    // Lighter again by as much as the style darkens it.
    QColor between((text.red() + base.red()) / 2, (text.green() + base.green()) / 2, (text.blue() + base.blue()) / 2);
    QPalette framed = usual;
    framed.setColor(QPalette::Window, between.lighter(140));
    field.setPalette(framed);
}

} // namespace FieldFrames
