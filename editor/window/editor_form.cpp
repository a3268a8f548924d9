/*
 * Places the editor window's fixed controls on a canvas at spots given in twips, and returns the
 * ones the window later wires or updates: the Export and Clear buttons, the level counter and the
 * hidden total-levels label. Two helpers make a font and a button. The title label copies the
 * window's title, so build must run after that title is set.
 */
#include "window/editor_form.h"

#include "classic_fonts.h"
#include "form_label.h"
#include "window/editor_accessibility.h"
#include "window/fitted_button.h"
#include "window/level_counter_label.h"
#include "window/picture_box.h"
#include "window/tile_palette.h"
#include "twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

QFont labelFont(const QString &family, qreal points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Each button gets an object name so it can be found by name, and auto-default is turned off so it
// never takes the default-button role.
QPushButton *addButton(QWidget *canvas, const char *name, const QString &text, const QRect &place)
{
    auto *button = new FittedButton(text, canvas);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

} // namespace

EditorForm EditorForm::build(QWidget *canvas, const TilePalette &palette)
{
    // This comes before any font is set below.
    registerFontSubstitutes();
    EditorForm form;

    QLabel *title = addFormLabel(canvas, "Title", canvas->window()->windowTitle(), rectFromTwips(0, 0, 9855, 975));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setFont(boldestFace(QStringLiteral("Century Gothic"), 36));
    // Filled with the Button colour and written in ButtonText, the title stands apart from the
    // canvas's Base colour.
    title->setAutoFillBackground(true);
    title->setBackgroundRole(QPalette::Button);
    title->setForegroundRole(QPalette::ButtonText);

    QLabel *rightBackground = addFormLabel(canvas, "RightBG", QString(), rectFromTwips(7560, 960, 2055, 5535));
    rightBackground->setAutoFillBackground(true);
    // Its own role: children take the canvas's Base role otherwise.
    rightBackground->setBackgroundRole(QPalette::Window);
    QPalette darkBlue = rightBackground->palette();
    darkBlue.setColor(QPalette::Window, QColor(0, 0, 192));
    rightBackground->setPalette(darkBlue);

    form.exportButton = addButton(canvas, "Command1", QStringLiteral("Export Level"), rectFromTwips(7680, 5880, 1335, 300));
    form.clearButton = addButton(canvas, "clearlevel", QStringLiteral("Clear Level"), rectFromTwips(240, 5640, 4575, 735));

    addFormLabel(canvas, "currentlev", QStringLiteral("Level:"), rectFromTwips(5160, 5760, 975, 375))
        ->setFont(labelFont(QStringLiteral("Arial Black"), 12, false));
    // Up to the blue band, should its digits need more than their place.
    form.levelNumber = new LevelCounterLabel(rectFromTwips(6240, 5760, 735, 375), pixelsFromTwips(7560 - 30 - 6240), canvas);
    form.levelNumber->setObjectName(QStringLiteral("levelnumber"));

    auto *blankHolder = new PictureBox(canvas);
    blankHolder->setObjectName(QStringLiteral("Picture11"));
    blankHolder->setGeometry(rectFromTwips(0, 2280, 375, 375));
    blankHolder->setImage(&palette.image(TileKind::Blank));
    // It is hidden, and also marked as a decoration so that a screen reader skips it.
    blankHolder->hide();
    markDecoration(blankHolder);

    // The window sets its text at start-up from the document's start-up count; it stays hidden.
    form.totalLevels = addFormLabel(canvas, "totallevs", QString(), rectFromTwips(0, 1440, 495, 495));
    form.totalLevels->hide();
    return form;
}
