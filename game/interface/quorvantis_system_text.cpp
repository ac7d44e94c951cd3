/*
 * Draws one text with a system font by building a drawing attribute, a page and a font for a
 * single cmdDraw2DText call, and keeps nothing between calls.
 */
#include "game/interface/quorvantis_system_text.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/graphics/vek_text_page.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

namespace quorvantis {

namespace {

// Placements other than right and centre, including values added to the enum later, fall back to
// left.
vek::TextIndentationEnum indentationOf(vek::HorizontalPlacementEnum p_placement)
{
    switch (p_placement) {
    case vek::VEK_HORIZONTAL_PLACEMENT_RIGHT:
        return vek::VEK_TEXT_INDENTATION_RIGHT;
    case vek::VEK_HORIZONTAL_PLACEMENT_CENTER:
        return vek::VEK_TEXT_INDENTATION_CENTER;
    default:
        return vek::VEK_TEXT_INDENTATION_LEFT;
    }
}

}  // namespace

void drawCenteredText(vek::IGraphicsContext* p_context, const vek::String& p_text, const vek::Rect<float>& p_rect,
                      vek::IDeviceMaterial* p_material, bool_t p_multiline, float p_size,
                      vek::HorizontalPlacementEnum p_placement, bool p_bold, const char* p_fontFamily)
{
    // The attribute lives for this one call. p_material is only set on it and not released here,
    // so the caller's own reference stays with the caller.
    vek::IDrawingAttribute* fillAttribute = vek_createObject<vek::IDrawingAttribute>();
    VEK_ASSERT(fillAttribute != NULL);
    fillAttribute->setEnabled(1);
    fillAttribute->setDeviceMaterial(p_material);
    vek::TextPage page;
    // The same p_placement also chooses the indentation passed below, so the page and its lines
    // are aligned to the same side.
    page.hPlacement = p_placement;
    page.vPlacement = vek::VEK_VERTICAL_PLACEMENT_CENTER;
    page.pageType = p_multiline ? vek::VEK_TEXT_PAGE_TYPE_MULTILINE : vek::VEK_TEXT_PAGE_TYPE_SINGLELINE;
    const vek::FontDescription font(vek::String(p_fontFamily), p_bold ? 1 : 0, 0, 0, 0, p_size);
    p_context->cmdDraw2DText(p_text, indentationOf(p_placement), font, page, p_rect, 1.0f, nullptr, nullptr,
                             fillAttribute, nullptr, nullptr, nullptr, nullptr, nullptr, vek::String(), nullptr);
    // Released only after the command has been issued, because the call takes the attribute as its
    // fill.
    fillAttribute->release();
}

}  // namespace quorvantis
