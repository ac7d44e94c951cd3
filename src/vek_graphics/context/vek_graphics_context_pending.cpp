// Operations not written yet: each answers neutrally. Every section moves
// to its own file as it is written.
#include "vek_graphics/context/vek_graphics_context.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace vek {

// ---- text ----

bool_t GraphicsContext::calculateTextExtents(const String& p_text, const FontDescription& p_fontDescription, Rect<float>& p_extents,                                Vector2<float>& p_advance)
{
    (void)p_text;
    (void)p_fontDescription;
    (void)p_extents;
    (void)p_advance;
    // A value-initialised bool_t is zero, the same answer a failed measurement gives. p_extents
    // and p_advance keep what the caller put in them, so neither holds a result after this call.
    return {};
}

// The macro supplies the parameter list and takes the declaration of the text as its argument.
// This method and cmdDraw2DTextByRef therefore share every other parameter and differ only in how
// the text arrives: a const reference here, a pointer there.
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
    // Null stands for "no face"; a caller has to test for it before measuring or drawing. p_glyphs
    // is left as it came in.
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


// ---- 3d ----

IDraw3DRenderingLayer* GraphicsContext::beginDraw3DRenderingLayer(IDraw3DRenderingLayer * p_layer, const Draw3DEnvironment& p_environment)
{
    (void)p_layer;
    (void)p_environment;
    // For a pointer the empty braces give null, so the result must be tested before it is used as
    // a layer.
    return {};
}

void GraphicsContext::endDraw3DRenderingLayer()
{
}

// No pointer is dereferenced and no reference is taken, so null is accepted for each of them and
// the caller's ownership does not change.
void GraphicsContext::cmdDraw3DVertexBuffer(IDeviceVertexBuffer * p_vertexBuffer, IDeviceIndexBuffer * p_indexBuffer, uint32_t p_firstIndex,                       uint32_t p_indexCount, const Matrix4x4<float>* p_transform, IMaterialGraphicsAttribute* p_materialAttribute,           IDeviceUniformBuffer* p_uniformBuffer, IDeviceStorageBuffer* p_storageBuffer, const Box<float>* p_bounds)
{
    (void)p_vertexBuffer;
    (void)p_indexBuffer;
    (void)p_firstIndex;
    (void)p_indexCount;
    (void)p_transform;
    (void)p_materialAttribute;
    (void)p_uniformBuffer;
    (void)p_storageBuffer;
    (void)p_bounds;
}

void GraphicsContext::cmdDraw3DClearDepthBuffer(const Rect<float>& p_rect, float p_depth)
{
    (void)p_rect;
    (void)p_depth;
}

// The layer is neither read nor held, so a null result of beginDraw3DRenderingLayer can be passed
// straight on.
void GraphicsContext::draw3DRenderingLayer(IDraw3DRenderingLayer * p_layer)
{
    (void)p_layer;
}

void GraphicsContext::flushBlendedMeshDraws()
{
}

void GraphicsContext::clearBlendedMeshDraws()
{
}

}  // namespace vek
