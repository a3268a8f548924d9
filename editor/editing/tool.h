#pragma once

#include "editing/stamp_strokes.h"
#include "editing/tool_strokes.h"

#include <array>
#include <cstddef>
#include <memory>

// The tools that put the selected kind into the grid.
enum class Tool {
    Brush,     // every cell the pointer passes over
    Fill,      // the area of like cells the pointer is on, or with Shift every such cell
    Rectangle, // the cells between two corners
    Outline,   // the border of that rectangle
    Stamp,     // a rectangle of cells taken from the level, painted again
};

struct ToolFacts {
    Tool tool;
    const char *name; // as the menu and the status line name it, the access key marked
    char key;         // the letter that chooses it
    const char *tip;  // what it does, for the menu's tip
    const char *step; // what Undo calls a stroke of it
    // Begins a stroke of it.
    std::unique_ptr<ToolStroke> (*begin)(const TileGrid &grid, const StrokeStart &start);
};

// In the Tools menu's order; a new tool is a class and a row here.
inline constexpr std::array<ToolFacts, 5> tools{{
    {Tool::Brush, "&Brush", 'B', "Click or drag to paint the cells passed over", "Paint", &BrushStroke::begin},
    {Tool::Fill, "&Fill", 'F', "Click to fill the area of like cells; with Shift, every such cell", "Fill",
     &FillStroke::begin},
    {Tool::Rectangle, "&Rectangle", 'R', "Drag from corner to corner to paint a filled rectangle", "Rectangle",
     &RectangleStroke::beginFilled},
    {Tool::Outline, "&Outline", 'O', "Drag from corner to corner to paint a rectangle's border", "Outline",
     &RectangleStroke::beginOutline},
    {Tool::Stamp, "&Stamp", 'S',
     "Drag with the right button to take a stamp; click or drag to paint it with its top-left cell there", "Stamp",
     &StampStrokes::begin},
}};

constexpr const ToolFacts &factsOf(Tool tool)
{
    return tools[static_cast<std::size_t>(tool)];
}
