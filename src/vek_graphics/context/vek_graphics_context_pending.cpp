// Operations not written yet: each answers neutrally. Every section moves
// to its own file as it is written.
#include "vek_graphics/context/vek_graphics_context.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace vek {

// ---- core ----

const ColorRGBA<float>* GraphicsContext::getThemePalette() const
{
    return {};
}

uint64_t GraphicsContext::getThemePaletteRevision() const
{
    return {};
}

void GraphicsContext::setThemePalette(const ColorRGBA<float>* p_palette)
{
    (void)p_palette;
}

IGraphicsDevice* GraphicsContext::getDevice(bool_t p_addRef)
{
    (void)p_addRef;
    return {};
}

void GraphicsContext::setDevice(IGraphicsDevice * p_device)
{
    (void)p_device;
}

bool_t GraphicsContext::initialize(IWindow * p_window, const GraphicsDeviceSettings& p_settings)
{
    (void)p_window;
    (void)p_settings;
    return {};
}

bool_t GraphicsContext::deinitialize()
{
    return {};
}

IDeviceDrawable* GraphicsContext::createWindowDrawable(IWindow * p_window)
{
    (void)p_window;
    return {};
}

IDeviceDrawable* GraphicsContext::createOffscreenDrawable(int32_t p_width, int32_t p_height, PixelFormatEnum p_format)
{
    (void)p_width;
    (void)p_height;
    (void)p_format;
    return {};
}

bool_t GraphicsContext::setDrawableForRendering(IDeviceDrawable * p_drawable)
{
    (void)p_drawable;
    return {};
}

bool_t GraphicsContext::prepareForRendering()
{
    return {};
}

IImage* GraphicsContext::captureFramebufferToImage(IImage * p_image)
{
    (void)p_image;
    return {};
}

bool_t GraphicsContext::setFramebuffer(IDeviceImageTexture2D * p_color, IDeviceImageTexture2D * p_depth, IDeviceImageTexture2D * p_stencil)
{
    (void)p_color;
    (void)p_depth;
    (void)p_stencil;
    return {};
}

bool_t GraphicsContext::setFramebuffer(const List<IDeviceImageTexture2D*>& p_colors, IDeviceImageTexture2D* p_depth,                                          IDeviceImageTexture2D* p_stencil)
{
    (void)p_colors;
    (void)p_depth;
    (void)p_stencil;
    return {};
}

bool_t GraphicsContext::calculateImageExtents(IDrawingAttribute * p_attribute, RectSize<float> & p_extents, bool_t & p_found, bool_t * p_missing)
{
    (void)p_attribute;
    (void)p_extents;
    (void)p_found;
    (void)p_missing;
    return {};
}

bool_t GraphicsContext::beginFrameRendering(const ColorRGBA<float>& p_clearColor, float p_clearDepth)
{
    (void)p_clearColor;
    (void)p_clearDepth;
    return {};
}

void GraphicsContext::endFrameRendering(bool_t p_present)
{
    (void)p_present;
}

void GraphicsContext::setViewport(const Rect<int>& p_viewport)
{
    (void)p_viewport;
}

void GraphicsContext::setScissor(const Rect<int>& p_scissor)
{
    (void)p_scissor;
}

void GraphicsContext::setDisplayScaling(double p_scaling)
{
    (void)p_scaling;
}

void GraphicsContext::clearColor(const ColorRGBA<float>& p_color)
{
    (void)p_color;
}

void GraphicsContext::clearDepth(float p_depth)
{
    (void)p_depth;
}

void GraphicsContext::drawFilterColorMask(const ColorRGBA<float>& p_color)
{
    (void)p_color;
}

void GraphicsContext::drawFilterImageMask(IDeviceImageTexture2D * p_mask, float p_value)
{
    (void)p_mask;
    (void)p_value;
}

void GraphicsContext::drawFilterGaussianBlur(float p_radius)
{
    (void)p_radius;
}

bool_t GraphicsContext::addRenderingBarrierQuery(RenderingBarrierQueryCallback p_callback, RefCountedData * p_data)
{
    (void)p_callback;
    (void)p_data;
    return {};
}

void GraphicsContext::runRenderingBarrierQueries(List<RenderingBarrierQuery>& p_queries, bool_t p_call)
{
    (void)p_queries;
    (void)p_call;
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


// ---- 3d ----

IDraw3DRenderingLayer* GraphicsContext::beginDraw3DRenderingLayer(IDraw3DRenderingLayer * p_layer, const Draw3DEnvironment& p_environment)
{
    (void)p_layer;
    (void)p_environment;
    return {};
}

void GraphicsContext::endDraw3DRenderingLayer()
{
}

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
