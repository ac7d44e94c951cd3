// The 2D drawing operations of the context: beginning a 2D layer, recording
// into its command buffer, the colour variants and replaying a layer.
#include "vek_graphics/context/vek_graphics_context.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_value.h"

namespace vek {

// Builds an attribute that paints with the context's colour material and p_color as its only
// uniform set here. The caller receives the reference and must release it; cmdDraw2DLineColor and
// cmdDraw2DRectColor do so once the command is recorded. Returns null when the attribute cannot be
// created, and m_colorMaterial has to exist before the call.
IDrawingAttribute* GraphicsContext::createColorDrawingAttribute(const ColorRGBA<float>& p_color, bool_t p_stroke,
                                                                float p_thickness, bool_t p_thicknessDS)
{
    VEK_ASSERT(m_colorMaterial != NULL);
    IDrawingAttribute* attribute = vek_createObject<IDrawingAttribute>();
    if (attribute == nullptr) {
        return nullptr;
    }
    attribute->setEnabled(1);
    // The material by GUID only; the attribute does not hold the material.
    attribute->getMutableMaterial().setObject(nullptr, m_colorMaterial->getGUID());
    attribute->setDeviceMaterial(m_colorDeviceMaterial);
    // Fill attributes never read the last two arguments, which is why cmdDraw2DRectColor passes
    // 0.0f and 0 for them.
    if (p_stroke) {
        attribute->setThickness(p_thickness);
        attribute->setThicknessDS(p_thicknessDS);
    }
    // One name for every colour uniform: no string made per rectangle.
    static const String s_colorName("color");
    // The colour goes in at index 0, the same index from which the uniforms and the descriptor are
    // fetched below.
    VariableValue* color = new VariableValue(VEK_VARIABLE_COLOR_RGBA_FLOAT);
    color->setName(s_colorName);
    color->setValueColorRGBAFloat(p_color);
    attribute->insertMaterialUniform(0, color);

    // The device buffer is built from the attribute's uniforms, so the colour must already be
    // inserted at this point.
    IDeviceUniformBuffer* deviceBuffer = getOutermostContext()->createDeviceUniformBuffer(
        attribute->getMutableMaterialUniforms(0), m_colorMaterial->getMutableUniformBufferDescriptor(0));
    // Without a device buffer the attribute is still returned, only with no buffer set on it.
    if (deviceBuffer != nullptr) {
        attribute->setDeviceUniformBuffer(deviceBuffer);
        // Drops the local reference now that the attribute has been given the buffer.
        deviceBuffer->release();
    }
    return attribute;
}

// Opens a layer for recording, either the one passed in or a new one when p_layer is null. On
// success the layer becomes m_currentDraw2DRenderingLayer, which every cmdDraw2D method records
// into until endDraw2DRenderingLayer clears it. Returns null on failure and then leaves the
// current layer unset.
IDraw2DRenderingLayer* GraphicsContext::beginDraw2DRenderingLayer(IDraw2DRenderingLayer* p_layer,
                                                                  const Draw2DEnvironment& p_environment)
{
    // Layers are recorded outside a frame and replayed inside one by draw2DRenderingLayer, so
    // beginning one during a frame is refused.
    if (!checkInitialized(__PRETTY_FUNCTION__) ||
        !checkOutsideFrame(__PRETTY_FUNCTION__,
                           "This operation cannot be performed during the rendering but only during the draw 2D "
                           "rendering layer")) {
        return nullptr;
    }
    // A layer already being recorded would lose its reference and stay open.
    if (m_currentDraw2DRenderingLayer != nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, __PRETTY_FUNCTION__,
                "End the current 2D rendering layer before beginning another one");
        return nullptr;
    }
    IDraw2DRenderingLayer* renderingLayer = p_layer;
    if (renderingLayer == nullptr) {
        renderingLayer = vek_createObject<IDraw2DRenderingLayer>();
        VEK_ASSERT(renderingLayer != NULL);
    }
    // Called with 1 here, and the result is released below; the recording methods pass 0 and do
    // not release what they get.
    IDeviceCommandBuffer2D* previous = renderingLayer->getCommandBuffer(1);
    // The device is offered the layer's earlier buffer and may hand back that same buffer or
    // another one.
    IDeviceCommandBuffer2D* buffer = m_device->beginCommandBuffer2D(previous, p_environment);
    // The old buffer is released here only if it was not reused. When buffer equals previous there
    // is one reference to give up, and the release after setCommandBuffer does that; releasing
    // here as well would drop it twice. A null result also differs from a non-null previous, so
    // the old buffer is released on failure too.
    if (previous != nullptr && buffer != previous) {
        previous->release();
    }
    if (buffer == nullptr) {
        // Only a layer created in this call is released; a layer passed in still belongs to the
        // caller.
        if (p_layer == nullptr) {
            renderingLayer->release();
        }
        return nullptr;
    }
    renderingLayer->setCommandBuffer(buffer);
    buffer->release();
    // Set last, so a failed begin never leaves a current layer behind that would block the next
    // begin.
    vek_replaceCountedReference(m_currentDraw2DRenderingLayer, renderingLayer);
    return renderingLayer;
}

// Records a clip rectangle together with its transform. As in the other recording methods, the
// call is dropped when no layer is being recorded, and commands reach the buffer in call order.
void GraphicsContext::cmdDraw2DSetClipRect(const Rect<float>& p_rect, const Matrix3x3<float>& p_transform)
{
    if (!checkRecording2D(__PRETTY_FUNCTION__)) {
        return;
    }
    m_device->cmdDraw2DSetClipRect(m_currentDraw2DRenderingLayer->getCommandBuffer(0), p_rect, p_transform);
}

// Counterpart of cmdDraw2DSetClipRect. This method keeps no stack of clips: the rectangle and
// transform to restore come from the caller.
void GraphicsContext::cmdDraw2DRestoreClipRect(const Rect<float>& p_rect, const Matrix3x3<float>& p_transform)
{
    if (!checkRecording2D(__PRETTY_FUNCTION__)) {
        return;
    }
    m_device->cmdDraw2DRestoreClipRect(m_currentDraw2DRenderingLayer->getCommandBuffer(0), p_rect, p_transform);
}

// Records a line with a stroke attribute supplied by the caller, whose reference is neither taken
// nor released here.
void GraphicsContext::cmdDraw2DLine(const Rect<float>& p_rect, const Vector2<float>& p_from, const Vector2<float>& p_to,
                                    double p_width, bool_t p_flag, const Matrix3x3<float>* p_transform,
                                    IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_stroke)
{
    if (!checkRecording2D(__PRETTY_FUNCTION__)) {
        return;
    }
    m_device->cmdDraw2DLine(m_currentDraw2DRenderingLayer->getCommandBuffer(0), p_rect, p_from, p_to, p_width,
                            p_flag, p_transform, p_uniformBuffer, p_stroke);
}

// Variant of cmdDraw2DLine that takes a colour in place of an attribute. It makes a temporary
// stroke attribute, records the line straight on the device and then releases the attribute.
void GraphicsContext::cmdDraw2DLineColor(const Vector2<float>& p_from, const Vector2<float>& p_to, double p_width,
                                         bool_t p_flag, const Matrix3x3<float>* p_transform,
                                         IDeviceUniformBuffer* p_uniformBuffer, const ColorRGBA<float>& p_color,
                                         float p_thickness, bool_t p_thicknessDS)
{
    // Checked before the attribute is made, so a rejected call creates no objects.
    if (!checkRecording2D(__PRETTY_FUNCTION__)) {
        return;
    }
    IDrawingAttribute* strokeAttribute = createColorDrawingAttribute(p_color, 1, p_thickness, p_thicknessDS);
    VEK_ASSERT(strokeAttribute != NULL);
    const Rect<float> bounds(0.0f, 0.0f, 100.0f, 100.0f);
    m_device->cmdDraw2DLine(m_currentDraw2DRenderingLayer->getCommandBuffer(0), bounds, p_from, p_to, p_width, p_flag,
                            p_transform, p_uniformBuffer, strokeAttribute);
    strokeAttribute->release();
}

// Records a rectangle with separate fill and stroke attributes. Either may be null, as
// cmdDraw2DRectColor passes null for a colour that was not given.
void GraphicsContext::cmdDraw2DRect(const Rect<float>& p_rect, const Rect<float>& p_drawRect,
                                    const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer,
                                    IDrawingAttribute* p_fill, IDrawingAttribute* p_stroke)
{
    if (!checkRecording2D(__PRETTY_FUNCTION__)) {
        return;
    }
    m_device->cmdDraw2DRect(m_currentDraw2DRenderingLayer->getCommandBuffer(0), p_rect, p_drawRect, p_transform,
                            p_uniformBuffer, p_fill, p_stroke);
}

// Turns the optional colours into temporary attributes and records through cmdDraw2DRect. A null
// colour pointer means that part is not painted: with a fill colour and a null p_strokeColor, only
// the fill attribute is created. The thickness arguments matter only when there is a stroke
// colour.
void GraphicsContext::cmdDraw2DRectColor(const Rect<float>& p_rect, const Matrix3x3<float>* p_transform,
                                         IDeviceUniformBuffer* p_uniformBuffer, ColorRGBA<float>* p_fillColor,
                                         ColorRGBA<float>* p_strokeColor, float p_thickness, bool_t p_thicknessDS)
{
    if (!checkRecording2D(__PRETTY_FUNCTION__)) {
        return;
    }
    IDrawingAttribute* fillAttribute = nullptr;
    if (p_fillColor != nullptr) {
        fillAttribute = createColorDrawingAttribute(*p_fillColor, 0, 0.0f, 0);
        VEK_ASSERT(fillAttribute != NULL);
    }
    IDrawingAttribute* strokeAttribute = nullptr;
    if (p_strokeColor != nullptr) {
        strokeAttribute = createColorDrawingAttribute(*p_strokeColor, 1, p_thickness, p_thicknessDS);
        VEK_ASSERT(strokeAttribute != NULL);
    }
    // Goes through the outermost context's cmdDraw2DRect rather than the device, so that context's
    // own recording check applies as well. The same rectangle serves as p_rect and p_drawRect.
    getOutermostContext()->cmdDraw2DRect(p_rect, p_rect, p_transform, p_uniformBuffer, fillAttribute,
                                                strokeAttribute);
    // Either pointer may still be null here, when its colour was not given.
    vek_releaseCountedReference(fillAttribute);
    vek_releaseCountedReference(strokeAttribute);
}

// Passes the frame rectangle and its five companion rectangles to the device unchanged; unlike in
// the other shape methods, the transform is a reference and so cannot be left out.
void GraphicsContext::cmdDraw2DFramedRect(const Rect<float>& p_rect, bool_t p_flag, const Rect<float>& p_rect1,
                                          const Rect<float>& p_rect2, const Rect<float>& p_rect3,
                                          const Rect<float>& p_rect4, const Rect<float>& p_rect5,
                                          const Matrix3x3<float>& p_transform, IDrawingAttribute* p_fill,
                                          IDrawingAttribute* p_stroke)
{
    if (!checkRecording2D(__PRETTY_FUNCTION__)) {
        return;
    }
    m_device->cmdDraw2DFramedRect(m_currentDraw2DRenderingLayer->getCommandBuffer(0), p_rect, p_flag, p_rect1,
                                  p_rect2, p_rect3, p_rect4, p_rect5, p_transform, p_fill, p_stroke);
}

// Records an existing path buffer with the given attributes; the path buffer's reference count is
// not touched here.
void GraphicsContext::cmdDraw2DPathBuffer(IDevicePathBuffer* p_pathBuffer, const Matrix3x3<float>* p_transform,
                                          IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fill,
                                          IDrawingAttribute* p_stroke)
{
    if (!checkRecording2D(__PRETTY_FUNCTION__)) {
        return;
    }
    m_device->cmdDraw2DPathBuffer(m_currentDraw2DRenderingLayer->getCommandBuffer(0), p_pathBuffer, p_transform,
                                  p_uniformBuffer, p_fill, p_stroke);
}

// Replays a recorded layer into the frame being rendered. It works on the layer passed in and does
// not use m_currentDraw2DRenderingLayer, so one layer can be drawn without being the current one.
void GraphicsContext::draw2DRenderingLayer(IDraw2DRenderingLayer* p_layer)
{
    if (!checkInitialized(__PRETTY_FUNCTION__)) {
        return;
    }
    // The flag is set by beginFrameRendering and cleared by endFrameRendering, so a replay is
    // possible only between the two.
    if (!m_frameRendering) {
        vek_log(VEK_MODULE_NAME, 0, 2, __PRETTY_FUNCTION__,
                "Unable to draw if the rendering hasn't been started before");
        return;
    }
    if (p_layer == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, __PRETTY_FUNCTION__, "Rendering layer is NULL");
        return;
    }
    m_device->execCommandBuffer2D(p_layer->getCommandBuffer(0));
}

}  // namespace vek
