// The draw context of GUI item visuals, the geometry stage of a visual and
// its drawing.
#include "vek_common/gui_visuals/vek_gui_item_drawing.h"

#include "vek_common/graphics/vek_text_page.h"
#include "vek_common/gui/vek_gui_glyph.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_visuals/vek_gui_box_buffer_cache.h"
#include "vek_common/gui_visuals/vek_gui_box_outline.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using namespace vek;

// The device kind whose geometry never depends on the transform.
constexpr uint32_t kDrawingDirectPathDeviceKind = GuiBoxBufferCache::kDirectPathDeviceKind;

// NaN fails both comparisons and the infinities fail one, so a single range test rejects them all.
bool drawingIsFinite(float p_value)
{
    return p_value >= -std::numeric_limits<float>::max() && p_value <= std::numeric_limits<float>::max();
}

// A NaN extent compares false and so counts as empty, like a zero or negative one.
bool drawingIsNonEmpty(const Rect<float>& p_rect) { return p_rect.width > 0.0f && p_rect.height > 0.0f; }

// Elements 2, 5 and 8 must be exactly 0, 0 and 1, which rules out any projective part; there is no
// tolerance.
bool drawingIsFiniteAffine(const Matrix3x3<float>& p_matrix)
{
    for (float element : p_matrix.v) {
        if (!drawingIsFinite(element)) {
            return false;
        }
    }
    return p_matrix.v[2] == 0.0f && p_matrix.v[5] == 0.0f && p_matrix.v[8] == 1.0f;
}

// Compares by value, so 0 and -0 match while a NaN element makes the matrices differ, even from
// themselves. placeDraws compares bits instead.
bool drawingSameElements(const Matrix3x3<float>& p_left, const Matrix3x3<float>& p_right)
{
    for (uint32_t i = 0; i < 9; ++i) {
        if (!(p_left.v[i] == p_right.v[i])) {
            return false;
        }
    }
    return true;
}

RectSize<float> drawingSizeOf(const Rect<float>& p_rect) { return RectSize<float>(p_rect.width, p_rect.height); }

const GuiCorners kDrawingSquare = {0.0f, 0.0f, 0.0f, 0.0f};
const GuiEdges kDrawingNoWidths = {0.0f, 0.0f, 0.0f, 0.0f};

// The buffers and attributes of one build, released unless handed over.
struct DrawingCollected {
    // Slots start null, so a build that stops half way releases just what it had collected.
    IDevicePathBuffer* m_buffers[kGuiItemBufferCount] = {};
    IDrawingAttribute* m_attributes[kGuiItemColorCount] = {};

    DrawingCollected() = default;
    // A copy would release the same references a second time.
    DrawingCollected(const DrawingCollected&) = delete;
    DrawingCollected& operator=(const DrawingCollected&) = delete;
    ~DrawingCollected() { releaseAll(); }

    // A failed build calls this and the destructor then runs it again, so it relies on
    // vek_releaseCountedReference leaving the slot null.
    void releaseAll()
    {
        for (IDevicePathBuffer*& buffer : m_buffers) {
            vek_releaseCountedReference(buffer);
        }
        for (IDrawingAttribute*& attribute : m_attributes) {
            vek_releaseCountedReference(attribute);
        }
    }

    // A buffer of the render resources (a new reference, or null) into
    // p_slot, releasing what the slot held; false for null.
    bool putResourceBuffer(uint32_t p_slot, IDevicePathBuffer* p_buffer)
    {
        if (p_buffer == nullptr) {
            return false;
        }
        // The slot may already hold a buffer; its reference is dropped before the pointer is
        // overwritten, and the new reference is taken over without another addRef.
        vek_releaseCountedReference(m_buffers[p_slot]);
        m_buffers[p_slot] = p_buffer;
        return true;
    }
};

// The answer of a request to the box cache, its slot read after the
// request ran: false when it failed, or when it gave no geometry for a
// shape that has an area (a shape without one has nothing to draw and
// leaves its slot empty).
bool drawingCacheAnswer(bool_t p_answered, IDevicePathBuffer* const* p_slot, const RectSize<float>& p_size)
{
    if (!p_answered) {
        return false;
    }
    // An empty slot for a 0 by 20 shape is a success, while the same answer for a 10 by 20 shape
    // fails the build.
    return *p_slot != nullptr || !(p_size.width > 0.0f && p_size.height > 0.0f);
}

// A copy of p_transform translated by (p_x, p_y).
Matrix3x3<float> drawingPlaced(const Matrix3x3<float>& p_transform, float p_x, float p_y)
{
    Matrix3x3<float> placed = p_transform;
    placed.translate(Vector2<float>(p_x, p_y));
    return placed;
}

Matrix3x3<float> drawingAt(const Matrix3x3<float>& p_transform, const Rect<float>& p_rect)
{
    return drawingPlaced(p_transform, p_rect.x, p_rect.y);
}

// Placed at p_rect and scaled from the 10 by 10 box of the built-in shapes.
Matrix3x3<float> drawingShapeAt(const Matrix3x3<float>& p_transform, const Rect<float>& p_rect)
{
    Matrix3x3<float> placed = drawingAt(p_transform, p_rect);
    // The axes scale independently, so a 20 by 5 rectangle stretches the shape by 2 and 0.5.
    placed.scale(Vector2<float>(p_rect.width / 10.0f, p_rect.height / 10.0f));
    return placed;
}

// Frame, band, line, icon and focus geometry is built at its real size and just needs moving; the
// glyph, check and arrow shapes come from a fixed box and are scaled as well.
void drawingFillMatrices(GuiItemDrawMatrices& p_matrices, const Matrix3x3<float>& p_transform,
                         const Rect<float>* p_rects, float p_scale)
{
    p_matrices.frame = drawingAt(p_transform, p_rects[kGuiItemRectFrame]);
    p_matrices.band = drawingAt(p_transform, p_rects[kGuiItemRectBand]);
    p_matrices.line = drawingAt(p_transform, p_rects[kGuiItemRectLine]);
    p_matrices.glyphShape = drawingShapeAt(p_transform, p_rects[kGuiItemRectGlyph]);
    p_matrices.checkShape = drawingShapeAt(p_transform, p_rects[kGuiItemRectCheck]);
    p_matrices.arrowShape = drawingShapeAt(p_transform, p_rects[kGuiItemRectArrow]);
    p_matrices.icon = drawingAt(p_transform, p_rects[kGuiItemRectIcon]);
    p_matrices.focus = drawingAt(p_transform, p_rects[kGuiItemRectFocus]);
    p_matrices.unscaled = p_transform;
    // Cancels the factor drawingText puts on its rectangle: at scale 2 a caption at x 10 is laid
    // out at 20 and drawn back at 10. The division needs the non-zero scale that buildGeometry
    // insists on.
    p_matrices.unscaled.scale(Vector2<float>(1.0f / p_scale, 1.0f / p_scale));
}

// Centred vertically, cut with an ellipsis.
struct DrawingCaptionPage {
    TextPage m_page;
    DrawingCaptionPage()
    {
        m_page.vPlacement = VEK_VERTICAL_PLACEMENT_CENTER;
        m_page.pageType = VEK_TEXT_PAGE_TYPE_ELLIPSIS;
    }
};

// A part that is not shown, or whose colour is transparent, has a null buffer or attribute and is
// skipped here, so callers need no test of their own. The counter counts issued draws, not
// requests.
void drawingPath(IGraphicsContext* p_context, IDevicePathBuffer* p_buffer, const Matrix3x3<float>& p_matrix,
                 IDrawingAttribute* p_attribute, uint64_t& p_counter)
{
    if (p_buffer == nullptr || p_attribute == nullptr) {
        return;
    }
    p_context->cmdDraw2DPathBuffer(p_buffer, &p_matrix, nullptr, p_attribute, nullptr);
    ++p_counter;
}

void drawingText(IGraphicsContext* p_context, const String& p_text, TextIndentationEnum p_indentation,
                 const FontDescription& p_font, const TextPage& p_page, const Rect<float>& p_rect, float p_scale,
                 const Matrix3x3<float>& p_matrix, IDrawingAttribute* p_attribute)
{
    // The text box is given in scaled units together with p_scale, and p_matrix is expected to
    // hold the inverse scale, as drawingFillMatrices prepares it in unscaled.
    const Rect<float> box(p_rect.x * p_scale, p_rect.y * p_scale, p_rect.width * p_scale, p_rect.height * p_scale);
    p_context->cmdDraw2DText(p_text, p_indentation, p_font, p_page, box, p_scale, &p_matrix, nullptr, p_attribute,
                             nullptr, nullptr, nullptr, nullptr, nullptr, String(), nullptr);
}

// The caption and the shortcut of p_visual on p_page.
void drawingTexts(IGraphicsContext* p_context, const GuiItemVisual2D& p_visual, const TextPage& p_page,
                  float p_scale, const Matrix3x3<float>& p_unscaled, IDrawingAttribute* p_attribute,
                  GuiItemDrawCounters& p_counters)
{
    const GuiItemCaptionData& data = p_visual.getCaptionData();
    const Rect<float>* rects = p_visual.getLayoutRects();
    const FontDescription& font = p_visual.getStyleState().getStyle().font;
    const Rect<float>& caption = rects[kGuiItemRectCaption];
    if (!data.text.isEmpty() && drawingIsNonEmpty(caption)) {
        // Icon tiles, and buttons or toggles with the caption at the top or bottom, centre their
        // text; other captions start at the left, as the shortcut does.
        const bool centred = data.kind == VEK_GUI_ITEM_ICON_TILE ||
                             ((data.kind == VEK_GUI_ITEM_BUTTON || data.kind == VEK_GUI_ITEM_TOGGLE) &&
                              (data.captionPlacement == VEK_GUI_CAPTION_PLACEMENT_TOP ||
                               data.captionPlacement == VEK_GUI_CAPTION_PLACEMENT_BOTTOM));
        drawingText(p_context, data.text, centred ? VEK_TEXT_INDENTATION_CENTER : VEK_TEXT_INDENTATION_LEFT, font,
                    p_page, caption, p_scale, p_unscaled, p_attribute);
        ++p_counters.texts;
    }
    const Rect<float>& shortcut = rects[kGuiItemRectShortcut];
    if (!data.shortcutText.isEmpty() && drawingIsNonEmpty(shortcut)) {
        drawingText(p_context, data.shortcutText, VEK_TEXT_INDENTATION_LEFT, font, p_page, shortcut, p_scale,
                    p_unscaled, p_attribute);
        ++p_counters.texts;
    }
}

// What a geometry build reads.
struct DrawingBuild {
    // Everything here is borrowed from the visual, the draw context or the caller's arguments, so
    // the struct must not outlive the buildGeometry call that fills it.
    const GuiItemStyle& m_style;
    const GuiItemCaptionData& m_data;
    const Rect<float>* m_rects;
    uint32_t m_stateFlags;
    bool m_selectedTab;
    GuiItemRenderResources2D* m_resources;
    GuiBoxBufferCache* m_cache;
    GuiRenderCounters* m_counters;
    const Matrix3x3<float>& m_transform;
    bool_t m_useRegions;
    const RectSize<float>& m_size;
};

// Which parts a non-empty box shows (each with a non-empty rectangle).
struct DrawingParts {
    bool m_caption;
    bool m_glyph;
    bool m_check;
    bool m_arrow;
    bool m_shortcut;
    bool m_band;
    bool m_line;
    bool m_border;
    bool m_focusRing;
    bool m_swatch;
    bool m_checkerboard;

    DrawingParts(const GuiItemStyle& p_style, const GuiItemCaptionData& p_data, const Rect<float>* p_rects)
    {
        const GuiEdges& widths = p_style.borderWidth;
        m_caption = !p_data.text.isEmpty() && drawingIsNonEmpty(p_rects[kGuiItemRectCaption]);
        // An explicit glyph and a disclosure marker share one rectangle and one buffer slot;
        // either is enough to show the part, and drawingCollectBuffers gives the glyph precedence.
        m_glyph = (p_data.glyph != VEK_GUI_GLYPH_NONE || p_data.disclosure == VEK_GUI_DISCLOSURE_COLLAPSED ||
                   p_data.disclosure == VEK_GUI_DISCLOSURE_EXPANDED) &&
                  drawingIsNonEmpty(p_rects[kGuiItemRectGlyph]);
        // Just state 2 shows the mark. A separator suppresses it because its line goes into the
        // same buffer slot.
        m_check = p_data.checkState == 2 && !p_data.separator && drawingIsNonEmpty(p_rects[kGuiItemRectCheck]);
        m_arrow = p_data.submenuArrow && drawingIsNonEmpty(p_rects[kGuiItemRectArrow]);
        m_shortcut = !p_data.shortcutText.isEmpty() && drawingIsNonEmpty(p_rects[kGuiItemRectShortcut]);
        m_band = drawingIsNonEmpty(p_rects[kGuiItemRectBand]);
        m_line = (p_data.separator || p_data.kind == VEK_GUI_ITEM_TAB) && drawingIsNonEmpty(p_rects[kGuiItemRectLine]);
        // One positive side is enough, so widths 0, 0, 0 and 1 still ask for a border buffer.
        m_border = widths.left > 0.0f || widths.top > 0.0f || widths.right > 0.0f || widths.bottom > 0.0f;
        // Decided by the style alone; a ring rectangle without area is accepted later by
        // drawingCacheAnswer with an empty slot.
        m_focusRing = p_style.focusVisible && p_style.focusWidth > 0.0f;
        m_swatch = p_data.showSwatch && drawingIsNonEmpty(p_rects[kGuiItemRectIcon]);
        m_checkerboard = p_data.kind == VEK_GUI_ITEM_CHECKERBOARD;
    }
};

// One colour attribute per colour in use whose alpha is above 0; false
// when one cannot be made.
bool drawingCollectAttributes(const DrawingBuild& p_build, const DrawingParts& p_parts,
                              DrawingCollected& p_collected)
{
    const GuiItemStyle& style = p_build.m_style;
    // Both arrays are indexed by the kGuiItemColor slots, so their order must follow background,
    // text, border, focus and swatch. Changing one without the other would paint parts in the
    // wrong colour.
    const ColorRGBA<float> colors[kGuiItemColorCount] = {style.background.color, style.foreground.color,
                                                         style.borderColor.color, style.focusColor.color,
                                                         p_build.m_data.swatchColor};
    // Parts share colours: the separator or tab line uses the border colour, the band uses the
    // focus colour, and the checkerboard uses the text colour over the background.
    const bool needed[kGuiItemColorCount] = {true,
                                             p_parts.m_caption || p_parts.m_glyph || p_parts.m_check ||
                                                 p_parts.m_arrow || p_parts.m_shortcut || p_parts.m_checkerboard,
                                             p_parts.m_line || p_parts.m_border, p_parts.m_band || p_parts.m_focusRing,
                                             p_parts.m_swatch};
    for (uint32_t slot = 0; slot < kGuiItemColorCount; ++slot) {
        // A transparent colour leaves its slot null without failing. That null later keeps
        // drawingCollectBuffers from requesting geometry nobody would see.
        if (needed[slot] && colors[slot].a > 0.0f) {
            p_collected.m_attributes[slot] = p_build.m_resources->getColorAttribute(colors[slot], p_build.m_counters);
            // Attributes made so far stay in p_collected, and the caller releases them.
            if (p_collected.m_attributes[slot] == nullptr) {
                return false;
            }
        }
    }
    return true;
}

// The path buffers of the parts whose attribute exists, in order, from the
// box cache or the render resources; false when one cannot be made or the
// icon image belongs to another device.
bool drawingCollectBuffers(const DrawingBuild& p_build, const DrawingParts& p_parts, DrawingCollected& p_collected)
{
    // Two slots serve several parts. The mark slot is filled by check, then line, then band, and
    // the swatch slot by swatch, then checkerboard; a later part replaces an earlier one.
    // vek_drawGuiItemVisual2D picks matrix and colour by the same precedence, so both orders must
    // change together.
    const GuiItemStyle& style = p_build.m_style;
    const GuiItemCaptionData& data = p_build.m_data;
    const Rect<float>* rects = p_build.m_rects;
    GuiItemRenderResources2D* resources = p_build.m_resources;
    GuiBoxBufferCache* cache = p_build.m_cache;
    GuiRenderCounters* counters = p_build.m_counters;
    const Matrix3x3<float>& transform = p_build.m_transform;
    IDrawingAttribute* const* attributes = p_collected.m_attributes;
    const GuiEdges& widths = style.borderWidth;
    const RectSize<float> frame = drawingSizeOf(rects[kGuiItemRectFrame]);
    const RectSize<float> icon = drawingSizeOf(rects[kGuiItemRectIcon]);
    // Requests a box shape from the cache straight into a collected slot. p_border chooses between
    // the border and the filled shape, and a size without area counts as success.
    auto box = [&](uint32_t p_slot, const RectSize<float>& p_size, const GuiCorners& p_radii,
                   const GuiEdges& p_widths, bool_t p_border) {
        IDevicePathBuffer** slot = &p_collected.m_buffers[p_slot];
        return drawingCacheAnswer(
            cache->getBoxBuffer(p_size, p_radii, p_widths, p_border, p_build.m_useRegions, transform, slot), slot,
            p_size);
    };
    const bool text = attributes[kGuiItemColorText] != nullptr;
    const bool border = attributes[kGuiItemColorBorder] != nullptr;
    const bool focus = attributes[kGuiItemColorFocus] != nullptr;

    if (attributes[kGuiItemColorBackground] != nullptr) {
        IDevicePathBuffer** slot = &p_collected.m_buffers[kGuiItemBufferBoxFill];
        // A selected tab gets the flared tab shape. An unselected one is filled as a plain square
        // box even when the style has round corners, and other kinds follow the style.
        const bool made = p_build.m_selectedTab
                              ? drawingCacheAnswer(cache->getTabBuffer(frame, style.corners, transform, slot),
                                                   slot, frame)
                              : box(kGuiItemBufferBoxFill, frame,
                                    data.kind == VEK_GUI_ITEM_TAB ? kDrawingSquare : style.corners, widths, 0);
        if (!made) {
            return false;
        }
    }
    if (border && p_parts.m_border) {
        IDevicePathBuffer** slot = &p_collected.m_buffers[kGuiItemBufferBorder];
        // The tab border takes a single width, so the widest of left, top and right is used and
        // the bottom is ignored: 1, 2 and 1 give 2.
        const float tabWidth = std::max(widths.left, std::max(widths.top, widths.right));
        const bool made =
            p_build.m_selectedTab
                ? drawingCacheAnswer(cache->getTabBorderBuffer(frame, style.corners, transform, slot, tabWidth),
                                     slot, frame)
                : box(kGuiItemBufferBorder, frame, style.corners, widths, 1);
        if (!made) {
            return false;
        }
    }
    if (focus && p_parts.m_focusRing) {
        RectSize<float> size;
        GuiCorners radii;
        GuiEdges normalizedWidths;
        // The ring starts from the normalized radii of the box itself. Parameters that cannot be
        // normalized fail the whole build.
        if (!vek_normalizeGuiBoxParameters(p_build.m_size, style.corners, widths, size, radii, normalizedWidths)) {
            return false;
        }
        const Rect<float>& ring = rects[kGuiItemRectFocus];
        // Shifting the radii by the ring's x offset keeps its corners concentric with the box. A
        // ring starting at x -3 around a radius of 4 gets 7, and one inset by 2 gets 2.
        radii.topLeft -= ring.x;
        radii.topRight -= ring.x;
        radii.bottomRight -= ring.x;
        radii.bottomLeft -= ring.x;
        const float width = style.focusWidth;
        if (!box(kGuiItemBufferFocusRing, drawingSizeOf(ring), radii, GuiEdges{width, width, width, width}, 1)) {
            return false;
        }
    }
    if (text && p_parts.m_glyph) {
        const bool selected = (p_build.m_stateFlags & kGuiItemStateSelected) != 0;
        // Selection is passed on for glyphs, while a disclosure marker depends on its expanded
        // state and the plus/minus style.
        IDevicePathBuffer* glyph =
            data.glyph != VEK_GUI_GLYPH_NONE
                ? resources->getGlyphPathBuffer(data.glyph, selected, counters)
                : resources->getDisclosurePathBuffer(data.disclosure == VEK_GUI_DISCLOSURE_EXPANDED, data.plusMinus,
                                                     counters);
        if (!p_collected.putResourceBuffer(kGuiItemBufferGlyph, glyph)) {
            return false;
        }
    }
    // The resources are asked just when the mark is visible; a null answer then fails the build
    // instead of dropping the mark silently.
    if (text && p_parts.m_check &&
        !p_collected.putResourceBuffer(kGuiItemBufferMark, resources->getCheckMarkPathBuffer(counters))) {
        return false;
    }
    if (text && p_parts.m_arrow) {
        // A combo shows the down glyph; other kinds reuse the collapsed disclosure shape without
        // the plus/minus style.
        IDevicePathBuffer* arrow = data.kind == VEK_GUI_ITEM_COMBO
                                       ? resources->getGlyphPathBuffer(VEK_GUI_GLYPH_DOWN, 0, counters)
                                       : resources->getDisclosurePathBuffer(0, 0, counters);
        if (!p_collected.putResourceBuffer(kGuiItemBufferArrow, arrow)) {
            return false;
        }
    }
    // The line is a filled square-cornered box as thick as its rectangle, not a stroke, and it
    // replaces a check mark collected above.
    if (border && p_parts.m_line &&
        !box(kGuiItemBufferMark, drawingSizeOf(rects[kGuiItemRectLine]), kDrawingSquare, kDrawingNoWidths, 0)) {
        return false;
    }
    // Must stay the last user of the mark slot, since the draw treats that slot as the band
    // whenever the band's rectangle is non-empty.
    if (focus && p_parts.m_band) {
        GuiCorners radii = style.corners;
        // A window's band keeps the rounded top corners of the style but ends in a straight lower
        // edge.
        if (data.kind == VEK_GUI_ITEM_WINDOW) {
            radii.bottomRight = 0.0f;
            radii.bottomLeft = 0.0f;
        }
        if (!box(kGuiItemBufferMark, drawingSizeOf(rects[kGuiItemRectBand]), radii, kDrawingNoWidths, 0)) {
            return false;
        }
    }
    // The swatch has a fixed corner radius of 2, independent of the style's corners.
    if (attributes[kGuiItemColorSwatch] != nullptr && p_parts.m_swatch &&
        !box(kGuiItemBufferSwatch, icon, GuiCorners{2.0f, 2.0f, 2.0f, 2.0f}, kDrawingNoWidths, 0)) {
        return false;
    }
    // The pattern covers the frame, not the icon rectangle, so the draw places this slot with the
    // frame matrix for a checkerboard.
    if (text && p_parts.m_checkerboard) {
        IDevicePathBuffer** slot = &p_collected.m_buffers[kGuiItemBufferSwatch];
        if (!drawingCacheAnswer(cache->getCheckerBuffer(frame, transform, slot, data.checkerSize), slot, frame)) {
            return false;
        }
    }
    // Nothing is collected for the image, because the draw hands it to the context directly. It is
    // checked here so that a foreign image stops the visual before its first draw command.
    if (data.iconImage != nullptr && drawingIsNonEmpty(rects[kGuiItemRectIcon])) {
        IDeviceMaterial* material = data.iconImage->getMutableDeviceMaterial(0);
        if (material == nullptr || material->getGraphicsDevice(0) != resources->getDevice()) {
            return false;
        }
    }
    return true;
}

}  // namespace

namespace vek {

GuiItemDrawContext::GuiItemDrawContext()
    : m_cache(nullptr), m_renderResources(nullptr), m_generation(0), m_recomputingEachDraw(0)
{
}

GuiItemDrawContext::~GuiItemDrawContext() { release(); }

// The cache pointer is stored without taking a reference, so the cache must outlive its use here.
// Resources made for the previous cache are dropped first and the counters start again from zero.
void GuiItemDrawContext::init(GuiBoxBufferCache* p_cache)
{
    release();
    m_cache = p_cache;
    m_counters = GuiItemDrawCounters();
}

// The member is cleared before the reference is dropped, so it does not point at released
// resources. m_cache stays set, and a later refreshResources can make new ones.
void GuiItemDrawContext::release()
{
    m_generation = 0;
    GuiItemRenderResources2D* resources = m_renderResources;
    m_renderResources = nullptr;
    if (resources != nullptr) {
        resources->release();
    }
}

bool_t GuiItemDrawContext::refreshResources()
{
    if (m_cache == nullptr) {
        release();
        return 0;
    }
    // Synchronizing comes before the context is read, so the comparison below uses the state after
    // any device change.
    const uint64_t generation = m_cache->synchronizeDevice();
    IGraphicsContext* context = m_cache->getGraphicsContext();
    // Both tests are needed: the generation reveals a device change under the same context, and
    // the context test reveals a replaced context.
    if (m_renderResources != nullptr && generation == m_generation && context == m_renderResources->getContext()) {
        return 1;
    }
    // Without a context or device the result is null and the call returns 0. The null also defeats
    // the early return above, so the next call tries again.
    GuiItemRenderResources2D* made = nullptr;
    if (context != nullptr && context->getDevice(0) != nullptr) {
        made = new GuiItemRenderResources2D(context);
    }
    // The new resources are stored before the old reference goes, and visuals built with the old
    // ones keep their own reference until they rebuild.
    GuiItemRenderResources2D* old = m_renderResources;
    m_renderResources = made;
    m_generation = generation;
    if (old != nullptr) {
        old->release();
    }
    return made != nullptr;
}

bool_t GuiItemVisual2D::buildGeometry(GuiItemDrawContext& p_drawContext, const RectSize<float>& p_size,
                                      const Matrix3x3<float>& p_transform, bool_t p_useRegions, float p_scale)
{
    // The reciprocal is tested as well because drawing divides by the scale: 1e-39 is finite and
    // positive, but 1 / 1e-39 exceeds the float range.
    if (!p_drawContext.refreshResources() || !(p_scale > 0.0f) || !drawingIsFinite(p_scale) ||
        !drawingIsFinite(1.0f / p_scale)) {
        m_geometryValid = 0;
        return 0;
    }
    GuiItemRenderResources2D* resources = p_drawContext.getRenderResources();
    // Resources the visual was built with stay held by it; others are held
    // here until the visual takes them.
    const bool held = resources == m_renderResources;
    if (!held) {
        resources->addRef();
        invalidate();
    }

    // measureTexts checks the parameters; nothing changes them before the layout.
    if (p_drawContext.isRecomputingEachDraw()) {
        // Recompute mode discards the earlier check, so it is repeated at each draw.
        m_parametersChecked = 0;
    }
    // This is a reference into m_rects, so the tests after the layout call in the condition below
    // see the new rectangle.
    const Rect<float>& caption = m_rects[kGuiItemRectCaption];
    // The order matters: texts are measured before the layout that uses them, and the scaled
    // caption is checked after it, because drawingText multiplies those four values by the scale.
    if (!drawingIsFiniteAffine(p_transform) || !measureTexts(resources->getContext(), p_scale) ||
        !(p_drawContext.isRecomputingEachDraw() ? layout(p_size) : layoutMeasured(p_size)) ||
        !drawingIsFinite(caption.x * p_scale) || !drawingIsFinite(caption.y * p_scale) ||
        !drawingIsFinite(caption.width * p_scale) || !drawingIsFinite(caption.height * p_scale)) {
        m_geometryValid = 0;
        if (!held) {
            resources->release();
        }
        return 0;
    }

    const GuiItemCaptionData& data = m_captionData;
    const bool selectedTab = data.kind == VEK_GUI_ITEM_TAB && (m_stateFlags & kGuiItemStateSelected) != 0;
    const bool directPaths =
        static_cast<uint32_t>(resources->getDevice()->getGraphicsDeviceType()) == kDrawingDirectPathDeviceKind;
    // The transform enters the key without regions or for a selected tab, unless the device draws
    // paths directly. Otherwise the key keeps its default value, so a visual that just moves can
    // reuse its buffers.
    Matrix3x3<float> key;
    if ((!p_useRegions || selectedTab) && !directPaths) {
        key = p_transform;
    }

    // Reuse needs the same resources, region mode and key, and no pending change. The layout above
    // has already run, so any flag it raised is seen here.
    if (m_geometryValid && held && p_useRegions == m_builtWithRegions &&
        drawingSameElements(key, m_geometryKey) && getChangeFlags() == 0) {
        return 1;
    }

    m_geometryValid = 0;
    // New objects gather in a local holder, so a failure part way leaves the visual's previous
    // buffers and attributes in place, merely marked invalid.
    DrawingCollected collected;
    bool built = true;
    // An empty box still counts as built. Nothing is collected, the hand-over below empties the
    // slots, and the draw returns 1 without issuing commands.
    if (drawingIsNonEmpty(m_rects[kGuiItemRectBox])) {
        const DrawingBuild build = {m_styleState.getStyle(),
                                    data,
                                    m_rects,
                                    m_stateFlags,
                                    selectedTab,
                                    resources,
                                    p_drawContext.getCache(),
                                    &p_drawContext.getMutableCounters().render,
                                    p_transform,
                                    p_useRegions,
                                    p_size};
        const DrawingParts parts(build.m_style, data, m_rects);
        // Attributes come first because drawingCollectBuffers reads them to decide which shapes
        // are visible.
        built = drawingCollectAttributes(build, parts, collected) && drawingCollectBuffers(build, parts, collected);
    }
    // The device may have changed while the buffers were being made. Collected objects would then
    // belong to resources that are no longer current, so the build is given up. The reference held
    // on resources keeps their address from being reused, which makes the pointer comparison
    // reliable.
    if (built && (!p_drawContext.refreshResources() || p_drawContext.getRenderResources() != resources)) {
        built = false;
    }
    if (!built) {
        // Buffers and attributes go before the reference on the resources that made them.
        collected.releaseAll();
        if (!held) {
            resources->release();
        }
        m_geometryValid = 0;
        return 0;
    }

    // Ownership moves slot by slot: the old reference is released, the new one taken, and the
    // local slot cleared so that the destructor of collected does not release it again.
    for (uint32_t slot = 0; slot < kGuiItemBufferCount; ++slot) {
        vek_releaseCountedReference(m_pathBuffers[slot]);
        m_pathBuffers[slot] = collected.m_buffers[slot];
        collected.m_buffers[slot] = nullptr;
    }
    for (uint32_t slot = 0; slot < kGuiItemColorCount; ++slot) {
        vek_releaseCountedReference(m_attributes[slot]);
        m_attributes[slot] = collected.m_attributes[slot];
        collected.m_attributes[slot] = nullptr;
    }
    // The reference taken at the start becomes the visual's own. The old resources are let go
    // last, after the buffers and attributes made with them.
    if (!held) {
        GuiItemRenderResources2D* old = m_renderResources;
        m_renderResources = resources;
        if (old != nullptr) {
            old->release();
        }
    }
    m_geometryKey = key;
    m_builtWithRegions = p_useRegions;
    m_geometryValid = 1;
    // Change flags are cleared only after success, so a failed build leaves them set.
    m_pendingFlags = 0;
    m_styleState.clearChangeFlags(kGuiItemChangeText | kGuiItemChangeLayout | kGuiItemChangeFrame |
                                  kGuiItemChangeAppearance);
    // Counts real rebuilds; the early return for reused geometry leaves it unchanged.
    ++m_geometryRevision;
    return 1;
}

// Keeps the part matrices between draws and refills them when the rectangles, scale or transform
// change, or when p_afresh asks for it. The result refers to a member, so the next refill
// overwrites it.
const GuiItemDrawMatrices& GuiItemVisual2D::placeDraws(const Matrix3x3<float>& p_transform, float p_scale,
                                                       bool_t p_afresh)
{
    if (p_afresh || !m_drawMatricesValid || m_drawRectsRevision != m_rectsRevision ||
        std::memcmp(&m_drawScale, &p_scale, sizeof(p_scale)) != 0 ||
        std::memcmp(m_drawTransform.v, p_transform.v, sizeof(p_transform.v)) != 0) {
        drawingFillMatrices(m_drawMatrices, p_transform, m_rects, p_scale);
        m_drawTransform = p_transform;
        m_drawScale = p_scale;
        m_drawRectsRevision = m_rectsRevision;
        m_drawMatricesValid = 1;
    }
    return m_drawMatrices;
}

// Children are dropped first, then this visual's buffers and attributes, and the resources
// reference last. The pending frame flag and the cleared resources make the next buildGeometry
// collect everything again.
void GuiItemVisual2D::releaseRenderData()
{
    truncateChildren(0);
    GuiItemRenderResources2D* resources = m_renderResources;
    m_renderResources = nullptr;
    for (IDevicePathBuffer*& buffer : m_pathBuffers) {
        vek_releaseCountedReference(buffer);
    }
    for (IDrawingAttribute*& attribute : m_attributes) {
        vek_releaseCountedReference(attribute);
    }
    if (resources != nullptr) {
        resources->release();
    }
    invalidate();
    m_pendingFlags |= kGuiItemChangeFrame;
}

}  // namespace vek

// Draws back to front: fill, checkerboard, border, band and tab line, then the clipped content,
// then the focus ring. Returns 0 with nothing drawn when the geometry cannot be built, and 1 for
// an empty box.
bool_t vek_drawGuiItemVisual2D(vek::GuiItemDrawContext& p_drawContext, vek::GuiItemVisual2D& p_visual,
                               const vek::RectSize<float>& p_size, const vek::Matrix3x3<float>& p_transform,
                               bool_t p_useRegions, float p_scale)
{
    using namespace vek;
    if (!p_visual.buildGeometry(p_drawContext, p_size, p_transform, p_useRegions, p_scale)) {
        return 0;
    }
    const Rect<float>* rects = p_visual.getLayoutRects();
    if (!drawingIsNonEmpty(rects[kGuiItemRectBox])) {
        return 1;
    }
    IGraphicsContext* context = p_visual.getRenderResources()->getContext();
    GuiItemDrawCounters& counters = p_drawContext.getMutableCounters();
    const GuiItemCaptionData& data = p_visual.getCaptionData();
    IDrawingAttribute* background = p_visual.getAttribute(kGuiItemColorBackground);
    IDrawingAttribute* text = p_visual.getAttribute(kGuiItemColorText);
    IDrawingAttribute* border = p_visual.getAttribute(kGuiItemColorBorder);
    IDrawingAttribute* focus = p_visual.getAttribute(kGuiItemColorFocus);
    IDrawingAttribute* swatch = p_visual.getAttribute(kGuiItemColorSwatch);
    const bool checkerboard = data.kind == VEK_GUI_ITEM_CHECKERBOARD;
    // Tells what the shared mark slot holds. With a band, no separator, tab line or check mark is
    // drawn from it.
    const bool hasBand = drawingIsNonEmpty(rects[kGuiItemRectBand]);
    const bool recomputing = p_drawContext.isRecomputingEachDraw();
    const GuiItemDrawMatrices& matrices = p_visual.placeDraws(p_transform, p_scale, recomputing);

    drawingPath(context, p_visual.getPathBuffer(kGuiItemBufferBoxFill), matrices.frame, background, counters.fills);
    // The pattern lies over the background fill, which shows through the cells the path leaves
    // out.
    if (checkerboard) {
        drawingPath(context, p_visual.getPathBuffer(kGuiItemBufferSwatch), matrices.frame, text, counters.fills);
    }
    drawingPath(context, p_visual.getPathBuffer(kGuiItemBufferBorder), matrices.frame, border, counters.borders);
    if (hasBand) {
        drawingPath(context, p_visual.getPathBuffer(kGuiItemBufferMark), matrices.band, focus, counters.fills);
    }
    // A tab's divider lies at the box's right edge, outside the content:
    // clipped to the content it would never show.
    const bool tab = data.kind == VEK_GUI_ITEM_TAB;
    if (tab && !hasBand) {
        drawingPath(context, p_visual.getPathBuffer(kGuiItemBufferMark), matrices.line, border, counters.glyphs);
    }

    const Rect<float>& content = rects[kGuiItemRectContent];
    if (drawingIsNonEmpty(content)) {
        // Must be paired with the restore below, using the same rectangle and transform. Both
        // calls are counted, so one clipped content adds 2.
        context->cmdDraw2DSetClipRect(content, p_transform);
        ++counters.clips;
        drawingPath(context, p_visual.getPathBuffer(kGuiItemBufferGlyph), matrices.glyphShape, text,
                    counters.glyphs);
        // With a band or on a tab, the mark slot was already handled before the clip.
        if (!hasBand && !tab) {
            IDevicePathBuffer* mark = p_visual.getPathBuffer(kGuiItemBufferMark);
            if (data.separator) {
                drawingPath(context, mark, matrices.line, border, counters.glyphs);
            } else {
                drawingPath(context, mark, matrices.checkShape, text, counters.glyphs);
            }
        }
        drawingPath(context, p_visual.getPathBuffer(kGuiItemBufferArrow), matrices.arrowShape, text,
                    counters.glyphs);
        const Rect<float>& icon = rects[kGuiItemRectIcon];
        // For a checkerboard this slot holds the pattern already drawn above, not a swatch.
        if (!checkerboard) {
            drawingPath(context, p_visual.getPathBuffer(kGuiItemBufferSwatch), matrices.icon, swatch,
                        counters.images);
        }
        if (data.iconImage != nullptr && drawingIsNonEmpty(icon)) {
            const Rect<float>& source = data.iconSourceRect;
            // The smaller ratio keeps the proportions and fits the whole source. An icon box of 16
            // by 16 and a source of 32 by 64 give k = 0.25, so the image is 8 by 16 and moves 4 to
            // the right to be centred.
            const float k = std::min(icon.width / source.width, icon.height / source.height);
            Matrix3x3<float> matrix = drawingPlaced(p_transform, icon.x + (icon.width - source.width * k) * 0.5f,
                                                    icon.y + (icon.height - source.height * k) * 0.5f);
            matrix.scale(Vector2<float>(k, k));
            // The target rectangle stays at source size, since the matrix already carries the
            // scale.
            context->cmdDraw2DRect(source, Rect<float>(0.0f, 0.0f, source.width, source.height), &matrix, nullptr,
                                   data.iconImage, nullptr);
            ++counters.images;
        }
        if (text != nullptr && (!data.text.isEmpty() || !data.shortcutText.isEmpty())) {
            static const DrawingCaptionPage s_captionPage;
            // Recompute mode builds the page anew for each draw; otherwise one page, made on first
            // use, serves every visual. Both have the same settings.
            if (recomputing) {
                const DrawingCaptionPage made;
                drawingTexts(context, p_visual, made.m_page, p_scale, matrices.unscaled, text, counters);
            } else {
                drawingTexts(context, p_visual, s_captionPage.m_page, p_scale, matrices.unscaled, text, counters);
            }
        }
        context->cmdDraw2DRestoreClipRect(content, p_transform);
        ++counters.clips;
    }

    // Drawn after the clip is restored, because the ring may lie outside the content, and last so
    // that it stays on top.
    drawingPath(context, p_visual.getPathBuffer(kGuiItemBufferFocusRing), matrices.focus, focus,
                counters.focusRings);
    return 1;
}
