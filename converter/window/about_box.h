#pragma once

#include <QWidget>

class DesktopServices;

// The converter's About box: a picture, the program's title and version and
// what its output is for. A top-level window of its own, destroyed when closed.
class AboutBox : public QWidget {
    Q_OBJECT

public:
    explicit AboutBox(DesktopServices &desktop);
};
