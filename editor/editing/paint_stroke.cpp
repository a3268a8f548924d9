#include "editing/paint_stroke.h"

#include "editing/cell_layout.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A pixel: no cell is passed over without a point of the line inside it.
constexpr int stepTwips = 15;

} // namespace

PaintStroke::PaintStroke(TileGrid &grid, TileKind kind, int left, int top)
    : m_grid(grid)
    , m_kind(kind)
    , m_before(grid.contents())
    , m_left(left)
    , m_top(top)
{
    paintAt(left, top);
}

void PaintStroke::moveTo(int left, int top)
{
    const int steps = std::max(std::abs(left - m_left), std::abs(top - m_top)) / stepTwips + 1;
    for (int step = 1; step <= steps; ++step)
        paintAt(m_left + (left - m_left) * step / steps, m_top + (top - m_top) * step / steps);
    m_left = left;
    m_top = top;
}

void PaintStroke::paintAt(int left, int top)
{
    // A cell is painted once a stroke, whatever the pointer does on it.
    const std::optional<int> index = CellLayout::indexAt(m_grid, left, top);
    if (index && !m_painted.contains(*index) && m_grid.paintCell(*index, m_kind))
        m_painted.insert(*index);
}
