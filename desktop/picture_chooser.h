#pragma once

#include <QDialog>
#include <QImage>

#include <functional>

class QLineEdit;
class QListView;
class PictureListModel;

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
    // it, with `tip`'s text as its tip.
    PictureChooser(const QString &title, const QString &prompt, int count, Picture picture,
                   QWidget *parent = nullptr, Caption caption = {}, Tip tip = {});
    ~PictureChooser() override;

    // The number of the picture chosen, from 1; 0 while none is.
    int chosen() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void select(int number);
    void takeChosen();

    PictureListModel *m_model = nullptr;
    QLineEdit *m_number = nullptr;
    QListView *m_list = nullptr;
};
