#include "message_box_fit.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>

namespace MessageBoxFit {

namespace {

// Of the screen's height, what a box may take: room for a panel, and for the box's own title bar.
constexpr double mostOfTheScreen = 0.85;

QScreen *screenOf(const QMessageBox &box)
{
    if (const QWidget *parent = box.parentWidget(); parent && parent->screen())
        return parent->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

void fitScreen(QMessageBox &box)
{
    const QScreen *screen = screenOf(box);
    const QString text = box.text();
    const qsizetype firstLineEnd = text.indexOf(u'\n');
    if (!screen || firstLineEnd < 0)
        return;
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label)
        return;
    // The text as the box would wrap it, about as wide as it lets a label grow.
    const QFontMetrics metrics = label->fontMetrics();
    const int width = std::min(screen->availableGeometry().width() * 2 / 3, 60 * metrics.averageCharWidth());
    const int textHeight = metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text).height();
    const int room = int(screen->availableGeometry().height() * mostOfTheScreen);
    const int besideText = 8 * metrics.lineSpacing(); // the buttons, the margins and the title bar
    if (textHeight + besideText <= room)
        return;
    box.setText(text.left(firstLineEnd));
    auto *lines = new QPlainTextEdit(text.mid(firstLineEnd + 1), &box);
    lines->setObjectName(QStringLiteral("messageLines"));
    lines->setReadOnly(true);
    lines->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    lines->setAccessibleName(text.left(firstLineEnd));
    lines->setTabChangesFocus(true);
    lines->setMinimumWidth(width);
    lines->setFixedHeight(std::max(4 * metrics.lineSpacing(), room - besideText - metrics.lineSpacing()));
    // Where the box puts a second text, below the first and above the buttons.
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->addWidget(lines, row + 1, column, 1, columns);
}

} // namespace MessageBoxFit
