#pragma once

class QLabel;
class QRect;
class QString;
class QWidget;

// A label of a form at its place, named as the form's control it is.
QLabel *addFormLabel(QWidget *parent, const char *name, const QString &text, const QRect &place);
