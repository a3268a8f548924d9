#pragma once

#include "desktop_services.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class PictureListModel;
class PictureListView;
class QRubberBand;

// A dialog that shows many numbered pictures in a scrolling grid, drawn only
// as they come into view, and gives back the number of the one chosen. The
// number field at the top has the focus: typing a number selects that
// picture and Enter takes it; the arrow keys move through the grid, Up and
// Down a row at a time; Tab to the pictures chooses the one shown; a click
// and OK, or a double-click, take a picture too; Escape takes none. OK and
// Enter with no picture, or a number that names none, say why, to the eye
// and to a screen reader, and leave the dialog open.
class PictureChooser : public QDialog {
    Q_OBJECT

public:
    using Picture = std::function<QImage(int number)>;

    // Each picture stands above its number, or above the caption's text for
    // it, with the tip's text as its tip. With a mark hint, shown under the
    // pictures, a drag across a picture marks a part of it and takes it.
    PictureChooser(const QString &title, const QString &prompt, int count, Picture picture,
                   QWidget *parent = nullptr, const DesktopServices::PictureTexts &texts = {});
    ~PictureChooser() override;

    // The number of the picture chosen, from 1; 0 while none is.
    int chosen() const;
    // The part of it marked by a drag, in the picture's pixels, when it was taken so.
    std::optional<QRect> marked() const { return m_marked; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void select(int number);
    void takeChosen();
    void tell(const QString &problem);
    bool markingEvent(QEvent *event);

    PictureListModel *m_model = nullptr;
    QLineEdit *m_number = nullptr;
    QLabel *m_problem = nullptr;
    QString m_itemName;
    PictureListView *m_list = nullptr;
    bool m_marking = false;            // marks may be made
    std::optional<QPoint> m_markStart; // where a press on a picture began a mark, in the list's viewport
    QRubberBand *m_band = nullptr;
    std::optional<QRect> m_marked;
};
