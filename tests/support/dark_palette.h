#pragma once

#include <QApplication>
#include <QPalette>

// A dark high-contrast palette, as a low-vision user's desktop gives one:
// white text on black fields, buttons and windows.
inline QPalette darkHighContrastPalette()
{
    QPalette dark;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        dark.setColor(role, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x1a, 0xeb, 0xff));
    return dark;
}

// The application's palette for as long as it lives, the one before it after.
class PaletteInUse {
public:
    explicit PaletteInUse(const QPalette &palette)
        : m_before(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~PaletteInUse() { QApplication::setPalette(m_before); }
    PaletteInUse(const PaletteInUse &) = delete;
    PaletteInUse &operator=(const PaletteInUse &) = delete;

private:
    QPalette m_before;
};
