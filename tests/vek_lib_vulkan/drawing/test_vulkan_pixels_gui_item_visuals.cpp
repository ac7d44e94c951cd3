// GUI item visuals drawn on the Vulkan device, with the styles of their
// style sets under the default palette: a focused button, a selected row
// with a check mark and an expanded sign, a progress bar, a selected and an
// unselected tab; then the button and the row at twice the size; and a
// checkerboard. The expected picture is cairo's: the same outlines, marks and
// sign polygons filled in the palette's colours. Pixels more than a pixel
// from every edge must match, each shape's coverage must be within 3 % of
// cairo's, and text may show only inside the caption rectangles (and must
// show there).
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/gui/vek_gui_theme.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_state_styles.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"
#include "vek_common/gui_visuals/vek_gui_box_outline.h"
#include "vek_common/gui_visuals/vek_gui_box_tab_checker.h"
#include "vek_common/gui_visuals/vek_gui_item_drawing.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"

namespace test_vulkan_pixels_gui_item_visuals {

using namespace vek;
using vek_test::PixelPicture;

namespace {

// The scene only just fits this window: the second tab ends at x 160 + 40 = 200, and the row drawn
// at twice the size ends at x 2 * (8 + 90) = 196 and y 2 * (40 + 20) = 120. An item moved or
// enlarged past these limits would be cut off in both pictures and partly go untested.
constexpr uint32_t kVisualsWidth = 200;
constexpr uint32_t kVisualsHeight = 120;

// Must stay the colour that visualsComposites starts from, which is zero in all three channels,
// because the frame is rendered over this one.
const ColorRGBA<float> kVisualsBlack(0, 0, 0, 1);

// The check mark and the expanded sign in their 10 by 10 box.
const float kVisualsCheckMark[] = {0, 5, 1.5f, 3.5f, 4, 6, 8.5f, 0, 10, 1.5f, 4, 10};
// The tables are x, y pairs, so the length handed on with them counts floats, not corners: 6 here
// for three corners, 12 for the check mark's six.
const float kVisualsDownTriangle[] = {1, 2, 9, 2, 5, 8};

// One shape's coverage of every window pixel, 0 to 1, row after row.
typedef std::vector<float> VisualsCoverage;

// The coverage is that of the opaque shape; the alpha of m_color is multiplied in only when layers
// are composited or their coverage is summed.
struct VisualsLayer {
    std::string m_name;
    VisualsCoverage m_coverage;
    ColorRGBA<float> m_color;
};

// An item of the scene: what its style set and caption data say, where it
// goes and the palette roles of its background, text, border and focus
// colours.
struct VisualsItem {
    std::string m_name;
    uint32_t m_kind;
    uint32_t m_state;
    float m_x;
    float m_y;
    RectSize<float> m_size;
    float m_borderWidth;
    // Entry 2 also colours the divider of an unselected tab, and entry 3 the band of the progress
    // bar.
    uint32_t m_roles[4];
    GuiItemCaptionData m_data;
};

// The order matters to the tests: the button and the row must stay the first two entries, which
// are drawn again at twice the size, and the checkerboard the last, which one test drops and the
// other takes alone.
std::vector<VisualsItem> visualsScene()
{
    std::vector<VisualsItem> items;
    // Returns a pointer into the vector so that the caller can fill in the caption data. The next
    // add may reallocate the vector, so the pointer has to be used up before then.
    auto add = [&](const char* p_name, uint32_t p_kind, uint32_t p_state, float p_x, float p_y, float p_width,
                   float p_height, float p_border, uint32_t p_background, uint32_t p_text) {
        VisualsItem item;
        item.m_name = p_name;
        item.m_kind = p_kind;
        item.m_state = p_state;
        item.m_x = p_x;
        item.m_y = p_y;
        item.m_size = RectSize<float>(p_width, p_height);
        item.m_borderWidth = p_border;
        item.m_roles[0] = p_background;
        item.m_roles[1] = p_text;
        // A selected item is expected to have its border in the accent colour, the same role as
        // its focus ring.
        item.m_roles[2] = (p_state & kGuiItemStateSelected) != 0 ? VEK_GUI_COLOR_TYPE_ACCENT : VEK_GUI_COLOR_TYPE_BORDER;
        item.m_roles[3] = VEK_GUI_COLOR_TYPE_ACCENT;
        item.m_data.kind = p_kind;
        items.push_back(item);
        return &items.back();
    };
    add("button", VEK_GUI_ITEM_BUTTON, kGuiItemStateFocused, 8, 8, 64, 24, 1, VEK_GUI_COLOR_TYPE_SURFACE_BACKGROUND,
        VEK_GUI_COLOR_TYPE_TEXT)
        ->m_data.text = "OK";
    // This reference points into the vector too and holds only until the progress bar is added
    // below.
    GuiItemCaptionData& row = add("row", VEK_GUI_ITEM_ROW, kGuiItemStateSelected, 8, 40, 90, 20, 0,
                                  VEK_GUI_COLOR_TYPE_SELECTED_BACKGROUND, VEK_GUI_COLOR_TYPE_SELECTED_TEXT)
                                  ->m_data;
    row.text = "Row";
    // 2 is the value for which visualsItemLayers expects a check mark.
    row.checkState = 2;
    row.disclosure = VEK_GUI_DISCLOSURE_EXPANDED;
    add("progress", VEK_GUI_ITEM_PROGRESS, 0, 110, 8, 80, 12, 0, VEK_GUI_COLOR_TYPE_SURFACE_BACKGROUND,
        VEK_GUI_COLOR_TYPE_TEXT)
        ->m_data.progress = 0.25f;
    add("selected tab", VEK_GUI_ITEM_TAB, kGuiItemStateSelected, 110, 30, 40, 20, 0,
        VEK_GUI_COLOR_TYPE_SELECTED_BACKGROUND, VEK_GUI_COLOR_TYPE_SELECTED_TEXT)
        ->m_data.text = "A";
    add("tab", VEK_GUI_ITEM_TAB, 0, 160, 30, 40, 20, 0, VEK_GUI_COLOR_TYPE_SURFACE_BACKGROUND,
        VEK_GUI_COLOR_TYPE_TEXT)
        ->m_data.text = "B";
    add("checkerboard", VEK_GUI_ITEM_CHECKERBOARD, 0, 8, 66, 48, 48, 0, VEK_GUI_COLOR_TYPE_SURFACE_BACKGROUND,
        VEK_GUI_COLOR_TYPE_TEXT)
        ->m_data.checkerSize = 8.0f;
    return items;
}

// The item's style set: its kind's defaults, the border width asked for.
GuiItemStateStyleSet visualsStyles(const VisualsItem& p_item)
{
    // The kind goes in first because the defaults are applied to the set that carries it. The
    // border width is written after the defaults, so they cannot overwrite it, and before the
    // state is resolved, so the resolved styles take it in. A width of 0 therefore asks for no
    // border rather than for the default one.
    GuiItemStyleSet set;
    set.kind = p_item.m_kind;
    vek_applyGuiItemThemeDefaults(set);
    const float width = p_item.m_borderWidth;
    set.styles.base.borderWidth = vek_setFloat4(width, width, width, width);
    GuiItemStateStyleSet styles;
    vek_resolveGuiItemStateStyles(set, p_item.m_state, styles);
    return styles;
}

// What p_paint draws over the window, as coverage.
VisualsCoverage visualsCairoCoverage(const std::function<void(cairo_t*)>& p_paint)
{
    // An A8 surface starts out clear and keeps alpha alone, so painting with an opaque source
    // leaves each pixel's coverage in one byte, 0 to 255.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kVisualsWidth, kVisualsHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // Under the even-odd rule a contour inside another one cuts a hole whichever way the two run,
    // so a path with an outer and an inner contour fills just the band between them.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    p_paint(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the surface's memory is read directly, or pending drawing may
    // be missing from it.
    cairo_surface_flush(surface);
    // Cairo may pad its rows, so the source is stepped by the stride while the result is packed at
    // the window width. The values are copied out, which lets the surface be destroyed before
    // returning.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    VisualsCoverage coverage(size_t(kVisualsWidth) * kVisualsHeight);
    for (uint32_t y = 0; y < kVisualsHeight; ++y) {
        for (uint32_t x = 0; x < kVisualsWidth; ++x) {
            coverage[size_t(y) * kVisualsWidth + x] = float(data[size_t(y) * stride + x]) / 255.0f;
        }
    }
    cairo_surface_destroy(surface);
    return coverage;
}

// Only adds to cairo's current path; the caller fills it. Cairo transforms points as they are
// added, so the placement has to be set before this is called.
void visualsAppendPath(cairo_t* p_cr, const Path2D<float>& p_path)
{
    const Path2D<float>::CommandList* commands = p_path.getCommands();
    for (Path2D<float>::CommandList::const_iterator it = commands->begin(); it != commands->end(); ++it) {
        const Path2DCommand<float>* command = *it;
        switch (command->getCommandType()) {
        case VEK_PATH2D_COMMAND_MOVE_TO: {
            const ExtVector2<float>& at = static_cast<const MoveToPath2DCommand<float>*>(command)->position;
            cairo_move_to(p_cr, at.x, at.y);
            break;
        }
        case VEK_PATH2D_COMMAND_LINE_TO: {
            const ExtVector2<float>& at = static_cast<const LineToPath2DCommand<float>*>(command)->position;
            cairo_line_to(p_cr, at.x, at.y);
            break;
        }
        case VEK_PATH2D_COMMAND_CURVE_TO: {
            const CurveToPath2DCommand<float>* curve = static_cast<const CurveToPath2DCommand<float>*>(command);
            cairo_curve_to(p_cr, curve->p1.x, curve->p1.y, curve->p2.x, curve->p2.y, curve->p3.x, curve->p3.y);
            break;
        }
        case VEK_PATH2D_COMMAND_CLOSE:
            cairo_close_path(p_cr);
            break;
        default:
            // An unknown command fails the test but the rest of the path is still added, so the
            // later comparisons run as well.
            ADD_FAILURE() << "an outline command of kind " << command->getCommandType();
            break;
        }
    }
}

// Where an item's shapes go: the window from item units.
struct VisualsPlace {
    // The position is in item units and is scaled along with the item: at scale 2 an item at x 8
    // starts at window x 16.
    float m_scale;
    float m_x;
    float m_y;

    // Cairo applies the transform set last to a point first, so a point p of the rectangle lands
    // at scale * (m_x + p_rect.x + p): with scale 2, position 8, rectangle x 0 and p 4, that is
    // 24. With p_unitShape the 10 by 10 box is first stretched over the rectangle, so 5 becomes
    // the middle of it. The calls add to the transform already set, so a second use on one context
    // needs a save and restore around the first.
    void apply(cairo_t* p_cr, const Rect<float>& p_rect, bool p_unitShape) const
    {
        cairo_scale(p_cr, m_scale, m_scale);
        cairo_translate(p_cr, m_x + p_rect.x, m_y + p_rect.y);
        if (p_unitShape) {
            cairo_scale(p_cr, p_rect.width / 10.0, p_rect.height / 10.0);
        }
    }
    // Used for drawing on the device. It has to place item units just as apply does for a
    // rectangle at the origin, or the two pictures would be shifted against each other.
    Matrix3x3<float> matrix() const
    {
        Matrix3x3<float> m;
        m.setScale(Vector2<float>(m_scale, m_scale));
        m.translate(Vector2<float>(m_x, m_y));
        return m;
    }
};

// The path's coordinates count from the corner of p_rect, since the shapes are built from a size
// alone. A null path gives a failure and an empty coverage, which drawAndCompare then reports
// again as a layer with nothing to compare.
VisualsCoverage visualsPathCoverage(const VisualsPlace& p_place, const Rect<float>& p_rect,
                                    const Path2D<float>* p_path)
{
    return visualsCairoCoverage([&](cairo_t* p_cr) {
        if (p_path == nullptr) {
            ADD_FAILURE() << "no outline";
            return;
        }
        p_place.apply(p_cr, p_rect, false);
        visualsAppendPath(p_cr, *p_path);
        cairo_fill(p_cr);
    });
}

// Closed polygons of the 10 by 10 box, each filled at its rectangle.
VisualsCoverage visualsPolygonsCoverage(
    const VisualsPlace& p_place, const std::vector<std::pair<Rect<float>, std::pair<const float*, size_t>>>& p_polygons)
{
    return visualsCairoCoverage([&](cairo_t* p_cr) {
        // Each polygon is filled by itself, so where two overlap the pixels stay fully covered. In
        // one common path the even-odd rule would cut the overlap out. The save and restore keep
        // one polygon's placement from adding to the next one's.
        for (const auto& polygon : p_polygons) {
            const float* points = polygon.second.first;
            cairo_save(p_cr);
            p_place.apply(p_cr, polygon.first, true);
            for (size_t i = 0; i < polygon.second.second; i += 2) {
                if (i == 0) {
                    cairo_move_to(p_cr, points[i], points[i + 1]);
                } else {
                    cairo_line_to(p_cr, points[i], points[i + 1]);
                }
            }
            cairo_close_path(p_cr);
            cairo_fill(p_cr);
            cairo_restore(p_cr);
        }
    });
}

VisualsCoverage visualsRectCoverage(const VisualsPlace& p_place, const Rect<float>& p_rect)
{
    return visualsCairoCoverage([&](cairo_t* p_cr) {
        p_place.apply(p_cr, p_rect, false);
        cairo_rectangle(p_cr, 0, 0, p_rect.width, p_rect.height);
        cairo_fill(p_cr);
    });
}

// A layout rectangle without area counts as a part the item does not have. A negative width or
// height counts as empty too.
bool visualsNonEmpty(const Rect<float>& p_rect) { return p_rect.width > 0.0f && p_rect.height > 0.0f; }

RectSize<float> visualsSize(const Rect<float>& p_rect) { return RectSize<float>(p_rect.width, p_rect.height); }

// The shapes of a drawn item, in drawing order, from its rectangles.
void visualsItemLayers(const VisualsItem& p_item, const GuiItemVisual2D& p_visual, const VisualsPlace& p_place,
                       std::vector<VisualsLayer>& p_layers)
{
    // Colours come from the palette roles listed in the scene, while corners, border widths and
    // focus settings are read from the resolved style below. A visual that resolves to a wrong
    // colour therefore shows up as a difference, but a wrong corner radius in the style would be
    // used on both sides.
    const GuiTheme theme(0);
    const ColorRGBA<float> background = theme.getColor(p_item.m_roles[0]);
    const ColorRGBA<float> text = theme.getColor(p_item.m_roles[1]);
    const ColorRGBA<float> border = theme.getColor(p_item.m_roles[2]);
    const ColorRGBA<float> focus = theme.getColor(p_item.m_roles[3]);
    const GuiItemStyle& style = p_visual.getStyleState().getStyle();
    const Rect<float> frame = p_visual.getLayoutRect(kGuiItemRectFrame);
    const GuiCorners corners = style.corners;
    const GuiEdges widths = style.borderWidth;
    const GuiCorners square = {0, 0, 0, 0};
    const GuiEdges none = {0, 0, 0, 0};
    const bool selected = (p_item.m_state & kGuiItemStateSelected) != 0;
    const std::string& name = p_item.m_name;

    // A selected tab has an outline of its own, built from the normalized size and radii. An
    // unselected one is expected as a plain rectangle, which is why its corners are replaced by
    // square ones in the other branch.
    if (p_item.m_kind == VEK_GUI_ITEM_TAB && selected) {
        RectSize<float> size;
        GuiCorners radii;
        GuiEdges normalized;
        EXPECT_TRUE(vek_normalizeGuiBoxParameters(visualsSize(frame), corners, widths, size, radii, normalized));
        Path2D<float>* tab = vek_buildGuiTabPath(size, radii, 0.0f);
        p_layers.push_back({name + " fill", visualsPathCoverage(p_place, frame, tab), background});
        // The builder's reference is given back here; the layer holds a finished coverage and no
        // longer needs the path.
        vek_releaseCountedReference(tab);
    } else {
        GuiBoxShapes shapes;
        EXPECT_TRUE(shapes.build(visualsSize(frame), p_item.m_kind == VEK_GUI_ITEM_TAB ? square : corners, widths));
        p_layers.push_back({name + " fill", visualsPathCoverage(p_place, frame, shapes.getOutlinePath()), background});
    }
    if (p_item.m_kind == VEK_GUI_ITEM_CHECKERBOARD) {
        Path2D<float>* checker = vek_buildGuiCheckerPath(visualsSize(frame), p_item.m_data.checkerSize);
        p_layers.push_back({name + " checker", visualsPathCoverage(p_place, frame, checker), text});
        vek_releaseCountedReference(checker);
    }
    // One side wider than zero is enough for a border layer. In this scene that is the button
    // alone, with 1 on each side.
    if (widths.left > 0 || widths.top > 0 || widths.right > 0 || widths.bottom > 0) {
        GuiBoxShapes shapes;
        EXPECT_TRUE(shapes.build(visualsSize(frame), corners, widths));
        p_layers.push_back({name + " border", visualsPathCoverage(p_place, frame, shapes.getBorderPath()), border});
    }
    const Rect<float> band = p_visual.getLayoutRect(kGuiItemRectBand);
    if (visualsNonEmpty(band)) {
        // The band takes the corners of the whole item but is built from its own size and without
        // a border.
        GuiBoxShapes shapes;
        EXPECT_TRUE(shapes.build(visualsSize(band), corners, none));
        p_layers.push_back({name + " band", visualsPathCoverage(p_place, band, shapes.getOutlinePath()), focus});
    }
    // The sign and the check mark share the text colour; where their slots
    // overlap they count as one shape.
    std::vector<std::pair<Rect<float>, std::pair<const float*, size_t>>> marks;
    if (p_item.m_data.disclosure == VEK_GUI_DISCLOSURE_EXPANDED) {
        marks.push_back({p_visual.getLayoutRect(kGuiItemRectGlyph), {kVisualsDownTriangle, 6}});
    }
    if (p_item.m_data.checkState == 2) {
        marks.push_back({p_visual.getLayoutRect(kGuiItemRectCheck), {kVisualsCheckMark, 12}});
    }
    if (!marks.empty()) {
        p_layers.push_back({name + (marks.size() == 2 ? " sign and check mark" : " mark"),
                            visualsPolygonsCoverage(p_place, marks), text});
    }
    // The divider has no outline to build; its layout rectangle is filled as it is.
    if (p_item.m_kind == VEK_GUI_ITEM_TAB && !selected) {
        p_layers.push_back(
            {name + " divider", visualsRectCoverage(p_place, p_visual.getLayoutRect(kGuiItemRectLine)), border});
    }
    if (style.focusVisible && style.focusWidth > 0) {
        RectSize<float> size;
        GuiCorners radii;
        GuiEdges normalized;
        // The radii are normalized against the item's size, not the ring's, because the ring's
        // radii are derived from those of the item's outline.
        EXPECT_TRUE(vek_normalizeGuiBoxParameters(p_item.m_size, corners, widths, size, radii, normalized));
        const Rect<float> ring = p_visual.getLayoutRect(kGuiItemRectFocus);
        const float w = style.focusWidth;
        GuiBoxShapes shapes;
        EXPECT_TRUE(shapes.build(visualsSize(ring),
                                 vek_setFloat4B(radii.topLeft - ring.x, radii.topRight - ring.x,
                                                radii.bottomRight - ring.x, radii.bottomLeft - ring.x),
                                 vek_setFloat4(w, w, w, w)));
        p_layers.push_back({name + " focus ring", visualsPathCoverage(p_place, ring, shapes.getBorderPath()), focus});
    }
}

// Window pixels [x0, x1) x [y0, y1) of a rectangle in item units.
struct VisualsBox {
    int m_x0;
    int m_y0;
    int m_x1;
    int m_y1;

    bool contains(int p_x, int p_y) const { return p_x >= m_x0 && p_x < m_x1 && p_y >= m_y0 && p_y < m_y1; }
};

// Rounds outward, so a pixel that the rectangle only touches is included: at scale 1 an item at x
// 8 with a rectangle from 10.3, 20 wide, spans 18.3 to 38.3 and gives pixels 18 up to but not
// including 39. The result is not cut to the window; loops that index pixels with it have to clamp
// it.
VisualsBox visualsWindowBox(const VisualsPlace& p_place, const Rect<float>& p_rect, int p_margin)
{
    const float s = p_place.m_scale;
    return {int(std::floor(s * (p_place.m_x + p_rect.x))) - p_margin,
            int(std::floor(s * (p_place.m_y + p_rect.y))) - p_margin,
            int(std::ceil(s * (p_place.m_x + p_rect.x + p_rect.width))) + p_margin,
            int(std::ceil(s * (p_place.m_y + p_rect.y + p_rect.height))) + p_margin};
}

// The layers painted over black in order: the RGB of every pixel after
// each layer (entry i holds the picture under layer i; the last entry the
// whole).
std::vector<std::vector<float>> visualsComposites(const std::vector<VisualsLayer>& p_layers)
{
    // Starts with the black picture under the first layer, so there is one picture more than there
    // are layers, and p_layers must be in drawing order. The values stay floats throughout, which
    // keeps rounding from adding up over the layers.
    std::vector<std::vector<float>> pictures(1, std::vector<float>(size_t(kVisualsWidth) * kVisualsHeight * 3, 0.0f));
    for (const VisualsLayer& layer : p_layers) {
        std::vector<float> rgb = pictures.back();
        const float color[3] = {layer.m_color.r, layer.m_color.g, layer.m_color.b};
        for (size_t i = 0; i < layer.m_coverage.size(); ++i) {
            // Half coverage of an opaque 0.8 over 0.2 gives 0.8 * 0.5 + 0.2 * 0.5 = 0.5.
            // drawAndCompare solves the same equation for the coverage.
            const float a = layer.m_coverage[i] * layer.m_color.a;
            for (int channel = 0; channel < 3; ++channel) {
                rgb[i * 3 + channel] = color[channel] * a + rgb[i * 3 + channel] * (1.0f - a);
            }
        }
        pictures.push_back(rgb);
    }
    return pictures;
}

// Solid or absent over the pixel and its eight neighbours.
bool visualsAwayFromEdges(const VisualsCoverage& p_coverage, uint32_t p_x, uint32_t p_y)
{
    bool empty = true;
    bool full = true;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = int(p_x) + dx;
            const int y = int(p_y) + dy;
            // Neighbours outside the window have no say, so a shape that ends at the window's
            // border, like the second tab at x 200, does not count as having an edge there.
            if (x < 0 || y < 0 || x >= int(kVisualsWidth) || y >= int(kVisualsHeight)) {
                continue;
            }
            const float a = p_coverage[size_t(y) * kVisualsWidth + size_t(x)];
            // The limits lie half a byte step from 0 and 1. As coverages are bytes divided by 255,
            // only byte 0 passes as empty and only 255 as full.
            empty = empty && a < 0.5f / 255.0f;
            full = full && a > 254.5f / 255.0f;
        }
    }
    return empty || full;
}

// The pixels a coverage touches, p_margin more on each side (within the
// window).
VisualsBox visualsCoverageBox(const VisualsCoverage& p_coverage, int p_margin)
{
    // Starts inside out so that the first covered pixel sets all four sides. If none is covered
    // the box stays that way, and an empty one is returned, over which the caller's loops do
    // nothing.
    VisualsBox box = {int(kVisualsWidth), int(kVisualsHeight), 0, 0};
    for (uint32_t y = 0; y < kVisualsHeight; ++y) {
        for (uint32_t x = 0; x < kVisualsWidth; ++x) {
            if (p_coverage[size_t(y) * kVisualsWidth + x] > 0.0f) {
                box = {std::min(box.m_x0, int(x)), std::min(box.m_y0, int(y)), std::max(box.m_x1, int(x) + 1),
                       std::max(box.m_y1, int(y) + 1)};
            }
        }
    }
    if (box.m_x1 <= box.m_x0) {
        return {0, 0, 0, 0};
    }
    // The button's fill covers columns 8 to 71, which gives 8 to 72 and, with a margin of 1, 7 to
    // 73. The caller converts the sides to unsigned and indexes pixels with them, so the clamping
    // to the window is needed.
    return {std::max(box.m_x0 - p_margin, 0), std::max(box.m_y0 - p_margin, 0),
            std::min(box.m_x1 + p_margin, int(kVisualsWidth)), std::min(box.m_y1 + p_margin, int(kVisualsHeight))};
}

bool visualsInAny(const std::vector<VisualsBox>& p_boxes, int p_x, int p_y)
{
    for (const VisualsBox& box : p_boxes) {
        if (box.contains(p_x, p_y)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// A test first calls updateVisuals and then drawAndCompare with the same items, since the two
// match up visuals and items by index. drawAndCompare may be called again with a shorter list if
// it holds the same leading items.
class VulkanGuiItemVisualPixels : public vek_test::DevicePixelsTest {
protected:
    // The tests share one window, device and context.
    bool keepsDevice() const override { return true; }

    // Set in the constructor so that the size is in place before DevicePixelsTest::SetUp runs.
    VulkanGuiItemVisualPixels() { setWindowSize(kVisualsWidth, kVisualsHeight); }

    void SetUp() override
    {
        DevicePixelsTest::SetUp();
        // A skip or a fatal failure in the base class only leaves its own function, so it has to
        // be checked for here before m_context is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_cache.reset(new GuiBoxBufferCache(64));
        m_cache->setGraphicsContext(m_context);
        // The draw context gets a plain pointer to the cache, so the cache has to exist first and
        // outlive it; TearDown releases the two in the opposite order.
        m_drawContext.init(m_cache.get());
    }

    void TearDown() override
    {
        // Render data goes first, while the cache, the draw context and the device are still
        // there.
        for (std::unique_ptr<GuiItemVisual2D>& visual : m_visuals) {
            visual->releaseRenderData();
        }
        m_visuals.clear();
        m_drawContext.release();
        m_cache.reset();
        DevicePixelsTest::TearDown();
    }

    // Draws the items at p_scale in one frame (item units times p_scale) and
    // compares the frame with cairo's picture.
    void drawAndCompare(const std::vector<VisualsItem>& p_items, float p_scale)
    {
        std::vector<VisualsPlace> places;
        for (const VisualsItem& item : p_items) {
            places.push_back({p_scale, item.m_x, item.m_y});
        }
        // An ASSERT here leaves this helper alone, not the test that called it, so a caller with
        // more to do has to check HasFatalFailure.
        ASSERT_TRUE(renderLayer(kVisualsBlack, [&](IGraphicsContext&) {
            for (size_t i = 0; i < p_items.size(); ++i) {
                EXPECT_TRUE(vek_drawGuiItemVisual2D(m_drawContext, *m_visuals[i], p_items[i].m_size,
                                                    places[i].matrix(), 1, p_scale))
                    << p_items[i].m_name << "\n"
                    << pixelsLogText();
            }
        }));

        std::vector<VisualsLayer> layers;
        std::vector<VisualsBox> captions;
        std::vector<std::string> captionNames;
        for (size_t i = 0; i < p_items.size(); ++i) {
            // Layout rectangles are read after the drawing because the draw call is what receives
            // the item's size; updateVisuals does not pass it.
            visualsItemLayers(p_items[i], *m_visuals[i], places[i], layers);
            const Rect<float> caption = m_visuals[i]->getLayoutRect(kGuiItemRectCaption);
            if (!p_items[i].m_data.text.isEmpty()) {
                // An item with text but no caption area stops the comparison, as the check for
                // visible text would have no pixels to look at.
                ASSERT_TRUE(visualsNonEmpty(caption)) << p_items[i].m_name;
                captions.push_back(visualsWindowBox(places[i], caption, 0));
                captionNames.push_back(p_items[i].m_name);
            }
        }
        // Text may reach the pixel around its rectangle.
        std::vector<VisualsBox> textAreas;
        for (const VisualsBox& caption : captions) {
            textAreas.push_back({caption.m_x0 - 1, caption.m_y0 - 1, caption.m_x1 + 1, caption.m_y1 + 1});
        }
        // Entry l is the picture under layer l and the last entry the finished one, with no text
        // in it.
        const std::vector<std::vector<float>> composites = visualsComposites(layers);
        const std::vector<float>& rgb = composites.back();

        PixelPicture expected(kVisualsWidth, kVisualsHeight, kVisualsBlack);
        for (uint32_t y = 0; y < kVisualsHeight; ++y) {
            for (uint32_t x = 0; x < kVisualsWidth; ++x) {
                const size_t i = size_t(y) * kVisualsWidth + x;
                expected.set(x, y, ColorRGBA<float>(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 1));
                // A pixel is compared only if it lies outside the text areas and each layer is
                // flat around it. Along edges cairo and the device may smooth differently, so
                // those pixels are judged by summed coverage below instead.
                bool edge = visualsInAny(textAreas, int(x), int(y));
                for (size_t l = 0; l < layers.size() && !edge; ++l) {
                    edge = !visualsAwayFromEdges(layers[l].m_coverage, x, y);
                }
                if (edge) {
                    expected.ignore(x, y);
                }
            }
        }
        EXPECT_TRUE(framesShow(expected, false));
        const PixelPicture shown = shownPicture();
        // The loops below index the shown picture with window coordinates, so a picture of another
        // size has to stop here.
        ASSERT_EQ(kVisualsWidth, shown.width());
        ASSERT_EQ(kVisualsHeight, shown.height());

        // Each shape's coverage, read back through its colour against what
        // lies under it, around the shape where no later shape and no text
        // covers it.
        for (size_t l = 0; l < layers.size(); ++l) {
            const VisualsLayer& layer = layers[l];
            const std::vector<float>& under = composites[l];
            const float color[3] = {layer.m_color.r, layer.m_color.g, layer.m_color.b};
            const VisualsBox around = visualsCoverageBox(layer.m_coverage, 1);
            double drawn = 0;
            double reference = 0;
            for (uint32_t y = uint32_t(around.m_y0); y < uint32_t(around.m_y1); ++y) {
                for (uint32_t x = uint32_t(around.m_x0); x < uint32_t(around.m_x1); ++x) {
                    const size_t i = size_t(y) * kVisualsWidth + x;
                    bool covered = visualsInAny(textAreas, int(x), int(y));
                    for (size_t later = l + 1; later < layers.size() && !covered; ++later) {
                        covered = layers[later].m_coverage[i] > 0.5f / 255.0f;
                    }
                    // Picks the channel in which the layer's colour differs most from what lies
                    // under it, where the rounding of the shown bytes weighs least.
                    int channel = 0;
                    for (int c = 1; c < 3; ++c) {
                        if (std::fabs(color[c] - under[i * 3 + c]) > std::fabs(color[channel] - under[i * 3 + channel])) {
                            channel = c;
                        }
                    }
                    const float contrast = color[channel] - under[i * 3 + channel];
                    // With a contrast of 0.05, a single byte step in the frame would move the
                    // coverage by about 0.08. Pixels left out add to neither sum, so the two stay
                    // comparable.
                    if (covered || std::fabs(contrast) < 0.05f) {
                        continue;
                    }
                    const float value = float(shown.at(x, y)[channel]) / 255.0f;
                    // Undoes the blending: 0.5 shown, with colour 0.8 over 0.2, gives (0.5 - 0.2)
                    // / 0.6 = 0.5. This is coverage times the colour's alpha, hence the same
                    // product in the reference. Only the sums are compared, so small differences
                    // of either sign along an edge can even out.
                    drawn += (value - under[i * 3 + channel]) / contrast;
                    reference += layer.m_coverage[i] * layer.m_color.a;
                }
            }
            // With less than one pixel's worth of reference, a hidden or missing shape could pass
            // with both sums near zero, so it is reported as a failure and the next layer is
            // tried.
            if (reference < 1.0) {
                ADD_FAILURE() << layer.m_name << ": nothing of it to compare";
                continue;
            }
            // The tolerance grows with the shape: a coverage of 200 pixels may be off by 6.
            EXPECT_NEAR(reference, drawn, 0.03 * reference) << layer.m_name;
        }

        // Text inside each caption rectangle: pixels unlike the shapes' picture.
        for (size_t c = 0; c < captions.size(); ++c) {
            // The caption rectangle itself is searched here, without the extra pixel around it
            // that the text areas have.
            const VisualsBox& box = captions[c];
            int differing = 0;
            for (int y = std::max(box.m_y0, 0); y < std::min(box.m_y1, int(kVisualsHeight)); ++y) {
                for (int x = std::max(box.m_x0, 0); x < std::min(box.m_x1, int(kVisualsWidth)); ++x) {
                    const size_t i = size_t(y) * kVisualsWidth + size_t(x);
                    for (int channel = 0; channel < 3; ++channel) {
                        if (std::abs(int(shown.at(uint32_t(x), uint32_t(y))[channel]) -
                                     int(vek_test::pixelByte(rgb[i * 3 + size_t(channel)]))) > 24) {
                            ++differing;
                            // One differing channel is enough, and leaving the loop keeps a pixel
                            // from being counted up to three times.
                            break;
                        }
                    }
                }
            }
            // At least four pixels have to differ, so a stray pixel or two does not pass for text.
            EXPECT_LT(3, differing) << "no text in the caption of the " << captionNames[c];
        }
    }

    // A visual per item, brought up to date from the item's style set.
    void updateVisuals(const std::vector<VisualsItem>& p_items)
    {
        // Appends without clearing, so m_visuals has to be empty beforehand for the indices to
        // agree with p_items.
        for (const VisualsItem& item : p_items) {
            m_visuals.emplace_back(new GuiItemVisual2D());
            const GuiItemStateStyleSet styles = visualsStyles(item);
            EXPECT_EQ(15u, m_visuals.back()->update(styles, item.m_state, item.m_data, nullptr)) << item.m_name;
        }
    }

    std::unique_ptr<GuiBoxBufferCache> m_cache;
    GuiItemDrawContext m_drawContext;
    std::vector<std::unique_ptr<GuiItemVisual2D>> m_visuals;
};

// The scene but the checkerboard, then the button and the row at twice the
// size.
TEST_P(VulkanGuiItemVisualPixels, ItemsMatchCairoAtOneAndTwiceTheSize)
{
    std::vector<VisualsItem> scene = visualsScene();
    // Takes off the checkerboard, which has a test of its own.
    scene.pop_back();
    updateVisuals(scene);
    {
        SCOPED_TRACE("the scene");
        drawAndCompare(scene, 1.0f);
    }
    // Without this check the second drawing would go ahead after the first had been abandoned.
    if (HasFatalFailure()) {
        return;
    }
    // The button and the row again, at twice the size.
    std::vector<VisualsItem> twice(scene.begin(), scene.begin() + 2);
    // The two visuals left belong to the two items in twice. They are not updated again, so the
    // second frame also shows that a new scale takes effect through the draw call alone.
    m_visuals.resize(2);
    {
        SCOPED_TRACE("twice the size");
        drawAndCompare(twice, 2.0f);
    }
}

// Apart from the other items: the device's checker coverage shows a seam of
// cell colour along the quad's diagonal.
TEST_P(VulkanGuiItemVisualPixels, CheckerboardMatchesCairo)
{
    // The single item is copied out of the temporary scene, so it ends up at index 0, where its
    // visual will be.
    const std::vector<VisualsItem> scene(1, visualsScene().back());
    updateVisuals(scene);
    drawAndCompare(scene, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Vulkan, VulkanGuiItemVisualPixels, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace test_vulkan_pixels_gui_item_visuals
