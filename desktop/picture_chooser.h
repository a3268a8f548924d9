#pragma once

#include <QDialog>
#include <QImage>

#include <functional>
#include <optional>

class QLineEdit;
class PictureListModel;
class PictureListView;
class QRubberBand;

// A dialog that shows many numbered pictures in a scrolling grid, drawn only
// as they come into view, and gives back the number of the one chosen. The
// number field at the top has the focus: typing a number selects that
// picture and Enter takes it; the arrow keys move through the grid; a click
// and OK, or a double-click, take a picture too; Escape takes none.
class PictureChooser : public QDialog {
    Q_OBJECT

public:
    using Picture = std::function<QImage(int number)>;
    using Caption = std::function<QString(int number)>;
    using Tip = std::function<QString(int number)>;

    // Each picture stands above its number, or above `caption`'s text for
    // it, with `tip`'s text as its tip. With a `markHint`, shown under the
    // pictures, a drag across a picture marks a part of it and takes it.
    PictureChooser(const QString &title, const QString &prompt, int count, Picture picture,
                   QWidget *parent = nullptr, Caption caption = {}, Tip tip = {}, const QString &markHint = {});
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
    bool markingEvent(QEvent *event);

    PictureListModel *m_model = nullptr;
    QLineEdit *m_number = nullptr;
    PictureListView *m_list = nullptr;
    bool m_marking = false;            // marks may be made
    std::optional<QPoint> m_markStart; // where a press on a picture began a mark, in the list's viewport
    QRubberBand *m_band = nullptr;
    std::optional<QRect> m_marked;
};
