#pragma once

#include <array>
#include <cstddef>

// The tools that put the selected kind into the grid.
enum class Tool {
    Brush,     // every cell the pointer passes over
    Fill,      // the area of like cells the pointer is on, or with Shift every such cell
    Rectangle, // the cells between two corners
    Outline,   // the border of that rectangle
};

struct ToolFacts {
    Tool tool;
    const char *name; // as the menu and the status line name it, the access key marked
    char key;         // the letter that chooses it
    const char *tip;  // what it does, for the menu's tip
};

// In the Tools menu's order.
inline constexpr std::array<ToolFacts, 4> tools{{
    {Tool::Brush, "&Brush", 'B', "Click or drag to paint the cells passed over"},
    {Tool::Fill, "&Fill", 'F', "Click to fill the area of like cells; with Shift, every such cell"},
    {Tool::Rectangle, "&Rectangle", 'R', "Drag from corner to corner to paint a filled rectangle"},
    {Tool::Outline, "&Outline", 'O', "Drag from corner to corner to paint a rectangle's border"},
}};

constexpr const ToolFacts &factsOf(Tool tool)
{
    return tools[static_cast<std::size_t>(tool)];
}
