/*
 * Builds the tile palette on the canvas. Each kind gets a picture box and an option button, placed
 * in twips, and all buttons join one exclusive group whose ids are the kinds' enum values. Two
 * connections keep the group and the document's selected kind in step, one in each direction.
 */
#include "palette_view.h"

#include "editor_document.h"
#include "option_button_style.h"
#include "picture_box.h"
#include "tile_palette.h"
#include "twips.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {

// Where each kind's picture box and option button stand, in twips.
struct PalettePlace {
    int top;
    int height;
};

// Tops step down by 840 twips as far as Poison, then by 720 to Blank. The Poison and Blank boxes
// are 495 twips high rather than 615.
PalettePlace palettePlace(TileKind kind)
{
    switch (kind) {
    case TileKind::Wall: return {1080, 615};
    case TileKind::Bomb: return {1920, 615};
    case TileKind::TimeInc: return {2760, 615};
    case TileKind::TimeDec: return {3600, 615};
    case TileKind::Poison: return {4440, 495};
    case TileKind::Blank: return {5160, 495};
    }
    return {};
}

} // namespace

PaletteView::PaletteView(EditorDocument &document, const TilePalette &palette, QWidget *canvas)
    : QObject(canvas)
{
    auto *optionStyle = new OptionButtonStyle(pixelsFromTwips(200));
    // Owned by the window, so that it outlives the buttons that use it.
    optionStyle->setParent(canvas->window());
    m_buttons = new QButtonGroup(this);
    m_buttons->setExclusive(true);
    for (const TileKindFacts &facts : tileKinds) {
        const PalettePlace place = palettePlace(facts.kind);
        // The tip names the kind and its number key, for example "Wall (1)".
        const QString tip = QStringLiteral("%1 (%2)").arg(QLatin1String(facts.name), QString::number(facts.key));
        auto *picture = new PictureBox(canvas);
        picture->setObjectName(QLatin1String(facts.pictureBox));
        picture->setGeometry(rectFromTwips(7680, place.top, 615, place.height));
        picture->setToolTip(tip);
        // The box beside Blank stays empty; the Blank image lives in the window's hidden Picture11.
        if (facts.kind != TileKind::Blank)
            picture->setImage(&palette.image(facts.kind));

        auto *button = new QRadioButton(canvas);
        button->setObjectName(QLatin1String(facts.optionButton));
        // The button sits 120 twips below its box's top and is 200 by 300 twips.
        button->setGeometry(rectFromTwips(8640, place.top + 120, 200, 300));
        button->setAutoFillBackground(true);
        button->setBackgroundRole(QPalette::Button);
        button->setStyle(optionStyle);
        button->setToolTip(tip);
        m_buttons->addButton(button, static_cast<int>(facts.kind));
        // This first check happens before the group is connected below, so it sets no kind on the
        // document.
        button->setChecked(facts.kind == document.selectedKind());
    }
    // Only the button turned on selects a kind; the one turned off by the same exclusive switch is
    // ignored.
    connect(m_buttons, &QButtonGroup::idToggled, &document, [&document](int id, bool checked) {
        if (checked)
            document.selectKind(static_cast<TileKind>(id));
    });
    connect(&document, &EditorDocument::selectedKindChanged, this,
            [this](TileKind kind) { m_buttons->button(static_cast<int>(kind))->setChecked(true); });
}
