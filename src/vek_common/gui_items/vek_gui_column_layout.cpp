#include "vek_common/gui_items/vek_gui_column_layout.h"

namespace vek {

template class Array<GuiColumnLayoutEntry>;

}  // namespace vek

namespace {

using vek::Array;
using vek::GuiColumnLayoutEntry;

constexpr float kColumnWidthLimit = 65536.0f;
constexpr float kColumnDefaultMinWidth = 24.0f;
constexpr float kColumnDefaultWidth = 200.0f;

// Limits and width into range; each comparison fails for a NaN. The result
// may be 0 or less only when the maximum is.
void repairColumnWidths(GuiColumnLayoutEntry& p_entry)
{
    if (!(p_entry.minWidth >= 0.0f && p_entry.minWidth <= kColumnWidthLimit)) {
        p_entry.minWidth = kColumnDefaultMinWidth;
    }
    if (!(p_entry.maxWidth >= p_entry.minWidth && p_entry.maxWidth <= kColumnWidthLimit)) {
        p_entry.maxWidth = kColumnWidthLimit;
    }
    if (!(p_entry.width >= 0.0f && p_entry.width <= kColumnWidthLimit)) {
        p_entry.width = kColumnDefaultWidth;
    }
    float width = p_entry.width < p_entry.maxWidth ? p_entry.width : p_entry.maxWidth;
    p_entry.width = width > p_entry.minWidth ? width : p_entry.minWidth;
}

bool_t holdsColumnName(const Array<GuiColumnLayoutEntry>& p_entries, const vek::String& p_name)
{
    for (size_t i = 0; i < p_entries.m_size; ++i) {
        if (p_entries.m_data[i].name == p_name) {
            return 1;
        }
    }
    return 0;
}

// Everything but x, which follows from the widths.
bool_t sameColumnLayout(const Array<GuiColumnLayoutEntry>& p_a, const Array<GuiColumnLayoutEntry>& p_b)
{
    if (p_a.m_size != p_b.m_size) {
        return 0;
    }
    for (size_t i = 0; i < p_a.m_size; ++i) {
        const GuiColumnLayoutEntry& a = p_a.m_data[i];
        const GuiColumnLayoutEntry& b = p_b.m_data[i];
        if (!(a.name == b.name) || a.width != b.width || a.minWidth != b.minWidth || a.maxWidth != b.maxWidth ||
            a.resizable != b.resizable || a.columnIndex != b.columnIndex || a.alignment != b.alignment) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

bool_t vek_layoutGuiColumns(vek::GuiColumnLayout& p_layout, const Array<GuiColumnLayoutEntry>& p_requested)
{
    Array<GuiColumnLayoutEntry> result;
    float x = 0.0f;
    for (size_t i = 0; i < p_requested.m_size; ++i) {
        const GuiColumnLayoutEntry& requested = p_requested.m_data[i];
        if (requested.name.isEmpty() || holdsColumnName(result, requested.name)) {
            continue;
        }
        GuiColumnLayoutEntry column = requested;
        repairColumnWidths(column);
        if (column.width <= 0.0f) {
            continue;
        }
        if (column.alignment > vek::kGuiColumnAlignCenter) {
            column.alignment = vek::kGuiColumnAlignLeft;
        }
        column.x = x;
        x += column.width;
        result.pushBack(column);
    }
    if (sameColumnLayout(result, p_layout.entries)) {
        return 0;
    }
    p_layout.entries.clear();
    p_layout.entries.pushBack(result.m_data, result.m_size);
    p_layout.totalWidth = x;
    return 1;
}
