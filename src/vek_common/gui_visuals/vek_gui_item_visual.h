// The drawable state of one GUI item (menu entry, button, row, tab, progress
// bar, group or window frame and the other GuiItemKind kinds): what it shows,
// its resolved style, and three cached stages redone only when their inputs
// change: text measurement, layout of twelve rectangles with the natural
// size, and device geometry (defined with the drawing, in
// vek_gui_item_drawing.cpp). Lengths are item units, before display scaling.
#ifndef VEK_COMMON_GUI_VISUALS_VEK_GUI_ITEM_VISUAL_H
#define VEK_COMMON_GUI_VISUALS_VEK_GUI_ITEM_VISUAL_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/gui/vek_gui_item_style.h"
#include "vek_common/gui/vek_gui_theme.h"
#include "vek_common/gui_visuals/vek_gui_item_resolved_style.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

class GuiItemDrawContext;
class GuiItemRenderResources2D;
class GuiItemStyleSet;
class IDevicePathBuffer;
class IDrawingAttribute;
class IGraphicsContext;

// Indices of GuiItemVisual2D's layout rectangles.
constexpr uint32_t kGuiItemRectBox = 0;
// The box less border insets and padding; narrowed for WINDOW and GROUP.
constexpr uint32_t kGuiItemRectContent = 1;
// Where background and border are drawn: the box, for GROUP below the strip.
constexpr uint32_t kGuiItemRectFrame = 2;
// WINDOW: the title band; PROGRESS: the filled part.
constexpr uint32_t kGuiItemRectBand = 3;
constexpr uint32_t kGuiItemRectIcon = 4;
// Glyph or disclosure sign.
constexpr uint32_t kGuiItemRectGlyph = 5;
constexpr uint32_t kGuiItemRectCaption = 6;
constexpr uint32_t kGuiItemRectShortcut = 7;
constexpr uint32_t kGuiItemRectCheck = 8;
// Submenu or drop-down arrow.
constexpr uint32_t kGuiItemRectArrow = 9;
// Separator line, or the divider at the right edge of an unselected TAB.
constexpr uint32_t kGuiItemRectLine = 10;
constexpr uint32_t kGuiItemRectFocus = 11;
constexpr uint32_t kGuiItemRectCount = 12;

// Slots of the visual's device path buffers.
constexpr uint32_t kGuiItemBufferBoxFill = 0;
constexpr uint32_t kGuiItemBufferBorder = 1;
constexpr uint32_t kGuiItemBufferFocusRing = 2;
constexpr uint32_t kGuiItemBufferGlyph = 3;
// Check mark, separator or divider line, or band fill.
constexpr uint32_t kGuiItemBufferMark = 4;
constexpr uint32_t kGuiItemBufferArrow = 5;
// Swatch, or the checker pattern of CHECKERBOARD.
constexpr uint32_t kGuiItemBufferSwatch = 6;
constexpr uint32_t kGuiItemBufferCount = 7;

// Slots of the visual's colour attributes.
constexpr uint32_t kGuiItemColorBackground = 0;
constexpr uint32_t kGuiItemColorText = 1;
constexpr uint32_t kGuiItemColorBorder = 2;
constexpr uint32_t kGuiItemColorFocus = 3;
constexpr uint32_t kGuiItemColorSwatch = 4;
constexpr uint32_t kGuiItemColorCount = 5;

// Parts answered by GuiItemVisual2D::hitTestPart.
constexpr int32_t kGuiItemPartNone = 0;
constexpr int32_t kGuiItemPartBox = 1;
constexpr int32_t kGuiItemPartGlyph = 2;
constexpr int32_t kGuiItemPartIcon = 3;
constexpr int32_t kGuiItemPartCaption = 4;

// Sides of the check column and of the arrow column.
constexpr float kGuiItemCheckColumnWidth = 12.0f;
constexpr float kGuiItemArrowColumnWidth = 12.0f;

// What an item shows. A plain record: copies copy the icon image pointer
// without a reference; the copy a visual keeps holds one.
// Other names met: menu check state (checkState), menu-like (arrowColumn),
// text offset (textGap), icon colour (swatchColor).
class GuiItemCaptionData {
public:
    GuiItemCaptionData();

    String text;
    uint32_t kind;   // GuiItemKind, ROW
    uint32_t glyph;  // GuiGlyph, NONE
    // PROGRESS: the filled fraction (clamped to 0..1 when used) and where the
    // filled part sits in the free space (0..1).
    float progress;
    float progressOffset;
    // WINDOW: height of the title band (28) and the width kept free at the
    // right of it.
    float headerHeight;
    float trailingWidth;
    // CHECKERBOARD: cell size (16).
    float checkerSize;
    // PROGRESS fills along the height.
    bool_t vertical;
    // Centres the caption group in the content width; with captionAtEnd
    // pushes it to the right end instead.
    bool_t centerCaption;
    bool_t captionAtEnd;
    // A colour swatch in the icon slot.
    bool_t showSwatch;
    // BUTTON and TOGGLE: GuiCaptionPlacement of the caption against glyph
    // and icon, RIGHT.
    uint32_t captionPlacement;
    ColorRGBA<float> swatchColor;  // (1, 1, 1, 1)
    // Right-aligned text (menu shortcuts).
    String shortcutText;
    // When greater than 0, the x at which the shortcut column starts at the latest.
    float shortcutPosition;
    // 0 no check column, 1 an empty 12-unit column, 2 a column with a mark.
    uint32_t checkState;
    bool_t submenuArrow;
    // Keeps the 12-unit arrow column even without an arrow.
    bool_t arrowColumn;
    // A 1-unit separator line across the content, vertical when separatorVertical.
    bool_t separator;
    bool_t separatorVertical;
    // Drawn in the icon slot; not owned by this record.
    IDrawingAttribute* iconImage;
    Rect<float> iconSourceRect;  // (0, 0, 16, 16)
    RectSize<float> iconSize;    // (16, 16)
    // Keeps the icon slot without an image.
    bool_t reserveIcon;
    uint32_t disclosure;  // GuiDisclosure, NONE
    // The disclosure sign is a plus or minus instead of a triangle.
    bool_t plusMinus;
    // Side of the glyph and disclosure slot (12).
    float disclosureSize;
    float indent;
    // Between the parts of a row (8).
    float textGap;
};

// Text, layout and geometry revisions.
struct GuiItemRevisions {
    uint64_t text;
    uint64_t layout;
    uint64_t geometry;
};

// The matrices of a visual's draws: the transform placed at the layout
// rectangles (the shapes also scaled from their 10 by 10 box), and for the
// texts the transform less the display scale.
struct GuiItemDrawMatrices {
    Matrix3x3<float> frame;
    Matrix3x3<float> band;
    // Separator line or a tab's divider.
    Matrix3x3<float> line;
    Matrix3x3<float> glyphShape;
    Matrix3x3<float> checkShape;
    Matrix3x3<float> arrowShape;
    // The swatch.
    Matrix3x3<float> icon;
    Matrix3x3<float> focus;
    Matrix3x3<float> unscaled;
};

// Used by one thread at a time; no locks. Not copyable.
class GuiItemVisual2D {
public:
    GuiItemVisual2D();
    // Releases the icon image, runs releaseRenderData (children go too).
    ~GuiItemVisual2D();

    GuiItemVisual2D(const GuiItemVisual2D&) = delete;
    GuiItemVisual2D& operator=(const GuiItemVisual2D&) = delete;

    // Resolves the style for p_stateFlags, compares style and p_data with
    // what was shown last, stores both and returns the change bits
    // (kGuiItemChange*: 15 the first time), also added to the pending ones.
    // The stored caption data takes a reference on a new icon image and
    // releases the one it had.
    uint32_t update(const GuiItemStateStyleSet& p_styles, uint32_t p_stateFlags, const GuiItemCaptionData& p_data,
                    const GuiTheme* p_theme);
    // As update, for the style of p_stateFlags already resolved (its
    // colours are made literal in place).
    uint32_t updateResolved(GuiItemStyle& p_style, uint32_t p_stateFlags, const GuiItemCaptionData& p_data,
                            const GuiTheme* p_theme);
    // As updateResolved, with the style's font and the caption data's two
    // texts given apart (p_style's font and p_data's texts are not read):
    // the same change bits and stored values, the texts and the font copied
    // only when they changed.
    uint32_t updateInPlace(GuiItemStyle& p_style, const FontDescription& p_font, uint32_t p_stateFlags,
                           const GuiItemCaptionData& p_data, const String& p_text, const String& p_shortcutText,
                           const GuiTheme* p_theme);

    // Callers pass its icon image and source rectangle on to the next update.
    // The two mutable accessors make the next measurement check the
    // parameters again.
    GuiItemCaptionData* getMutableCaptionData()
    {
        m_parametersChecked = 0;
        return &m_captionData;
    }
    const GuiItemCaptionData& getCaptionData() const { return m_captionData; }
    GuiItemResolvedStyle* getStyleState()
    {
        m_parametersChecked = 0;
        return &m_styleState;
    }
    const GuiItemResolvedStyle& getStyleState() const { return m_styleState; }
    uint32_t getStateFlags() const { return m_stateFlags; }
    // The pending bits and the style state's.
    uint32_t getChangeFlags() const { return m_pendingFlags | m_styleState.getChangeFlags(); }
    // The twelve rectangles (kGuiItemRect*) of the last layout.
    const Rect<float>* getLayoutRects() const { return m_rects; }
    const Rect<float>& getLayoutRect(uint32_t p_index) const
    {
        return m_rects[p_index < kGuiItemRectCount ? p_index : 0];
    }
    const RectSize<float>& getNaturalSize() const { return m_naturalSize; }
    bool_t hasCaptionData() const { return m_hasCaptionData; }
    bool_t isLayoutValid() const { return m_layoutValid; }
    bool_t isGeometryValid() const { return m_geometryValid; }
    GuiItemRevisions getRevisions() const
    {
        return GuiItemRevisions{m_textRevision, m_layoutRevision, m_geometryRevision};
    }

    // Forgets the fitted text, the measurements, layout and geometry (all
    // pending); releases nothing.
    void invalidate();

    // Measures caption and shortcut at p_scale (display pixels per unit);
    // measures nothing again for the same context and scale without a text
    // change. False, with the visual invalidated, before any update, for bad
    // parameters, a null context, a scale not positive and finite, or a
    // failed or non-finite measurement.
    bool_t measureTexts(IGraphicsContext* p_context, float p_scale);
    bool_t isShortcutMeasured() const { return m_shortcutMeasured; }
    const Rect<float>& getShortcutExtents() const { return m_shortcutExtents; }
    const Vector2<float>& getShortcutAdvance() const { return m_shortcutAdvance; }
    // 0 until the shortcut is measured.
    float getShortcutWidth() const;

    // Lays out the rectangles and the natural size for a box of p_size;
    // for an unchanged size only the focus rectangle is redone. False, with
    // the rectangles kept, before update and measurement, for bad parameters
    // or results that are not finite.
    bool_t layout(const RectSize<float>& p_size);

    // kGuiItemPart* under p_point (box origin (0, 0); left and top edges
    // inside, right and bottom outside); kGuiItemPartNone before a layout.
    int32_t hitTestPart(const Vector2<float>& p_point) const;

    // p_text cut to p_width with a trailing U+2026 at a character end,
    // measured in p_font at p_scale; cached on all five inputs. Empty when it
    // cannot be fitted or measured (no context, width or scale not > 0); the
    // whole text when a measurement fails. Lives until the next call.
    const String& getFittedText(IGraphicsContext* p_context, const String& p_text, const FontDescription& p_font,
                                float p_width, float p_scale);

    // The child at p_index, appending default children up to it.
    GuiItemVisual2D* getChild(uint64_t p_index);
    // Destroys children from the end until at most p_count remain.
    void truncateChildren(uint64_t p_count);
    uint64_t getChildCount() const { return m_children.getSize(); }

    // Device geometry for a box of p_size drawn through p_transform; reused
    // while nothing changed. Defined with the drawing.
    bool_t buildGeometry(GuiItemDrawContext& p_drawContext, const RectSize<float>& p_size,
                         const Matrix3x3<float>& p_transform, bool_t p_useRegions, float p_scale);
    // The draw matrices of the last layout for p_transform and p_scale,
    // kept while the three stay the same (bit for bit); worked out again
    // anyway with p_afresh. Defined with the drawing.
    const GuiItemDrawMatrices& placeDraws(const Matrix3x3<float>& p_transform, float p_scale, bool_t p_afresh = 0);
    // Destroys the children, releases buffers, attributes and render
    // resources, invalidates; pending gains the frame bit. Defined with the
    // drawing.
    void releaseRenderData();

    // Geometry, no reference added.
    GuiItemRenderResources2D* getRenderResources() const { return m_renderResources; }
    IDevicePathBuffer* getPathBuffer(uint32_t p_slot) const
    {
        return p_slot < kGuiItemBufferCount ? m_pathBuffers[p_slot] : nullptr;
    }
    IDrawingAttribute* getAttribute(uint32_t p_slot) const
    {
        return p_slot < kGuiItemColorCount ? m_attributes[p_slot] : nullptr;
    }
    const Matrix3x3<float>& getGeometryKey() const { return m_geometryKey; }
    bool_t isBuiltWithRegions() const { return m_builtWithRegions; }
    // Not referenced, only compared.
    IGraphicsContext* getMeasuringContext() const { return m_measuringContext; }
    float getMeasuringScale() const { return m_measuringScale; }

private:
    // The caption data's part of an update, after the style's change bits.
    uint32_t finishUpdate(uint32_t p_flags, uint32_t p_stateFlags, const GuiItemCaptionData& p_data);
    // The same for updateInPlace.
    uint32_t finishUpdateInPlace(uint32_t p_flags, uint32_t p_stateFlags, const GuiItemCaptionData& p_data,
                                 const String& p_text, const String& p_shortcutText);
    // layout once the texts are measured and the parameters checked.
    bool_t layoutMeasured(const RectSize<float>& p_size);

    // Owned; the array stores the pointers only.
    Array<GuiItemVisual2D*> m_children;
    // Fitted-text cache; a fit width of -1 marks it invalid.
    String m_fitSource;
    String m_fittedText;
    FontDescription m_fitFont;
    float m_fitWidth;
    float m_fitScale;
    IGraphicsContext* m_fitContext;  // not referenced
    GuiItemResolvedStyle m_styleState;
    GuiItemCaptionData m_captionData;
    // The natural size follows the rectangles.
    Rect<float> m_rects[kGuiItemRectCount];
    RectSize<float> m_naturalSize;
    uint64_t m_textRevision;
    uint64_t m_layoutRevision;
    uint64_t m_geometryRevision;
    uint32_t m_stateFlags;
    uint32_t m_pendingFlags;
    bool_t m_shortcutMeasured;
    Rect<float> m_shortcutExtents;
    Vector2<float> m_shortcutAdvance;
    bool_t m_hasCaptionData;
    // The parameters passed their check and no update changed anything since.
    bool_t m_parametersChecked;
    bool_t m_layoutValid;
    bool_t m_geometryValid;
    bool_t m_builtWithRegions;
    IGraphicsContext* m_measuringContext;  // not referenced
    float m_measuringScale;
    // The transform the geometry was built for; identity when it does not
    // depend on it, all zero at construction.
    Matrix3x3<float> m_geometryKey;
    // Counts the changes of the rectangles.
    uint64_t m_rectsRevision;
    // The kept draw matrices and what they were worked out from.
    GuiItemDrawMatrices m_drawMatrices;
    Matrix3x3<float> m_drawTransform;
    float m_drawScale;
    uint64_t m_drawRectsRevision;
    bool_t m_drawMatricesValid;
    // One reference each.
    GuiItemRenderResources2D* m_renderResources;
    IDevicePathBuffer* m_pathBuffers[kGuiItemBufferCount];
    IDrawingAttribute* m_attributes[kGuiItemColorCount];
};

}  // namespace vek

// True when the style of p_style and p_data can be measured and laid out:
// every number finite, the enumerations in range, a CHECKERBOARD cell and
// the font size positive, an icon image's source rectangle non-empty.
bool_t vek_checkGuiItemParameters(const vek::GuiItemResolvedStyle& p_style, const vek::GuiItemCaptionData& p_data);

// The square slot of side p_side at offset p_offset in p_rect: the offset
// clamped to the width, the side shrunk to the room left and the height,
// centred in what is left and in the height.
vek::Rect<float> vek_placeGuiDisclosureRect(const vek::Rect<float>& p_rect, float p_offset, float p_side);

// Where a row's disclosure sign lies in a box of p_size for p_stateFlags,
// before anything is drawn: a ROW with a collapsed or expanded sign, or the
// first cell with a sign of a row drawn as cells. (0, 0, 0, 0) otherwise.
// (Also met as vek_getGuiItemExpanderRect.)
vek::Rect<float> vek_getGuiItemDisclosureRect(const vek::GuiItemStyleSet& p_item, const vek::RectSize<float>& p_size,
                                              uint32_t p_stateFlags);

#endif
