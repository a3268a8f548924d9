#include "window/palette_view.h"

#include "editing/editor_document.h"
#include "window/classic_palette.h"
#include "window/editor_accessibility.h"
#include "window/option_button_style.h"
#include "window/picture_box.h"
#include "window/tile_palette.h"
#include "twips.h"

#include <QButtonGroup>
#include <QSignalBlocker>
#include <QRadioButton>

PaletteView::PaletteView(EditorDocument &document, const TilePalette &palette, QWidget *canvas)
    : QObject(canvas)
{
    auto *optionStyle = new OptionButtonStyle(pixelsFromTwips(200));
    // Owned by the window, so that it outlives the buttons that use it.
    optionStyle->setParent(canvas->window());
    const QPalette classic = classicPalette();
    m_buttons = new QButtonGroup(this);
    m_buttons->setExclusive(true);
    for (const PaletteEntry &entry : paletteEntries) {
        const TileKindFacts &facts = factsOf(entry.kind);
        const QString tip = QStringLiteral("%1 (%2)").arg(QLatin1String(facts.name), QString::number(facts.key));
        auto *picture = new PictureBox(canvas);
        picture->setObjectName(QLatin1String(entry.pictureBox));
        picture->setGeometry(rectFromTwips(7680, entry.top, 615, entry.height));
        picture->setToolTip(tip);
        picture->setPalette(classic);
        markDecoration(picture);
        // The box beside Blank stays empty; the Blank image lives in the window's hidden Picture11.
        if (facts.kind != TileKind::Blank)
            picture->setImage(&palette.image(facts.kind));

        auto *button = new QRadioButton(canvas);
        button->setObjectName(QLatin1String(entry.optionButton));
        button->setGeometry(rectFromTwips(8640, entry.top + 120, 200, 300));
        button->setAutoFillBackground(true);
        button->setBackgroundRole(QPalette::Button);
        button->setStyle(optionStyle);
        button->setPalette(classic);
        button->setToolTip(tip);
        button->setAccessibleName(QStringLiteral("%1, key %2").arg(QLatin1String(facts.name)).arg(facts.key));
        m_buttons->addButton(button, static_cast<int>(facts.kind));
        button->setChecked(facts.kind == document.selectedKind());
    }
    connect(m_buttons, &QButtonGroup::idToggled, &document, [&document](int id, bool checked) {
        if (checked)
            document.selectKind(static_cast<TileKind>(id));
    });
    // Tab enters the group at the kind chosen, as it does a group of option
    // buttons; the arrow keys move on from there.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        m_buttons->button(id)->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    });
    for (QAbstractButton *button : m_buttons->buttons())
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    // Showing the document's choice is no second choice.
    connect(&document, &EditorDocument::selectedKindChanged, this, [this](TileKind kind) {
        const QSignalBlocker quiet(m_buttons);
        m_buttons->button(static_cast<int>(kind))->setChecked(true);
    });
}
