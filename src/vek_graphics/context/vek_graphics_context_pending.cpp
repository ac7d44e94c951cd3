// Operations not written yet: each answers neutrally. Every section moves
// to its own file as it is written.
#include "vek_graphics/context/vek_graphics_context.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace vek {

// ---- decoration ----

IDraw2DRenderingLayer* GraphicsContext::createWindowDecorationLayer()
{
    return {};
}


// ---- text ----

bool_t GraphicsContext::calculateTextExtents(const String& p_text, const FontDescription& p_fontDescription, Rect<float>& p_extents,                                Vector2<float>& p_advance)
{
    (void)p_text;
    (void)p_fontDescription;
    (void)p_extents;
    (void)p_advance;
    return {};
}

void GraphicsContext::cmdDraw2DText VEK_GRAPHICS_CONTEXT_TEXT_PARAMS(const String& p_text)
{
}

void GraphicsContext::cmdDraw2DTextByRef VEK_GRAPHICS_CONTEXT_TEXT_PARAMS(String * p_text)
{
}

IDeviceFontFace* GraphicsContext::updateFontFaceForRendering(const String& p_text, const FontDescription& p_fontDescription,
                                                             HashMap<unsigned int, unsigned int>& p_glyphs,
                                                             uint32_t p_extraCodePoint)
{
    (void)p_text;
    (void)p_fontDescription;
    (void)p_glyphs;
    (void)p_extraCodePoint;
    return nullptr;
}

String GraphicsContext::makeFontKey(const FontDescription& p_fontDescription)
{
    (void)p_fontDescription;
    return String();
}

void GraphicsContext::recordTextCommand(ComposedDraw2DTextCommand*, TextIndentationEnum, const FontDescription&, const TextPage&,
                                        const Rect<float>&, float, const Matrix3x3<float>*, IDeviceUniformBuffer*,
                                        IDrawingAttribute*, IDrawingAttribute*, IDrawingAttribute*, IDrawingAttribute*,
                                        Draw2DTextFeedbackCallback, IObject*, const String&, const PointerFeedbackQuery*)
{
}

void GraphicsContext::recordSyntaxColourCommands(ComposedDraw2DTextCommand*, IDrawingAttribute*, IDrawingAttribute*)
{
}


// ---- layout ----

void GraphicsContext::endDraw2DRenderingLayer()
{
}

void GraphicsContext::expandTextCommand(ComposedDraw2DTextCommand*)
{
}


}  // namespace vek
