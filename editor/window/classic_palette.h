#pragma once

#include <QPalette>

// The colours the form's pictures and option buttons were drawn for: black
// lines and text on white boxes and light grey buttons. They keep these
// whatever the system's palette: in a dark one, the grid's lines went white
// on its white cells, the option buttons became black squares on the blue
// panel and the chosen kind a grey dot in one.
inline QPalette classicPalette()
{
    QPalette classic;
    classic.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    classic.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    classic.setColor(QPalette::Base, Qt::white);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        classic.setColor(role, Qt::black);
    return classic;
}
