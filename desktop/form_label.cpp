/*
 * Creates a label on the parent, names it and places it at the given rectangle.
 */
#include "form_label.h"

#include <QLabel>

QLabel *addFormLabel(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    return label;
}
