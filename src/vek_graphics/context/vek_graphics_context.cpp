/*
 * Sets up and tears down the graphics context and provides the state checks its operations start
 * with. Two flags and two layer pointers describe the state: initialised or not, rendering a frame
 * or not, and which 2D or 3D layer is current. The recording checks combine these, requiring an
 * initialised context, no frame in progress and a current layer of the right kind. A failed check
 * logs a warning under the calling operation's name and returns false, leaving it to the caller to
 * stop.
 */
#include "vek_graphics/context/vek_graphics_context.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/gui/vek_gui_theme.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_device.h"

namespace vek {

namespace {

class GraphicsContextPart : public StepsClassPart<GraphicsContext, GraphicsContextReserved> {
public:
    using StepsClassPart<GraphicsContext, GraphicsContextReserved>::StepsClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(GraphicsContext, WObject, GraphicsContextPart, GraphicsContextReserved,
                          getGraphicsContextReserved, VEK_GRAPHICS_CONTEXT_CLASS_GUID, WObject::initObjectInterface())

void GraphicsContext::init_Backwards()
{
    // The palette is copied from a temporary theme, so the context keeps no link to it.
    const GuiTheme theme(0);
    for (uint32_t i = 0; i < kGuiColorTypeCount; ++i) {
        m_themePalette[i] = theme.getColor(i);
    }
    m_themePaletteRevision = 1;
    m_initialized = 0;
    m_frameRendering = 0;
    m_drawableForRendering = nullptr;
    m_currentDraw2DRenderingLayer = nullptr;
    m_currentDraw3DRenderingLayer = nullptr;
    m_fonts = nullptr;
    m_colorMaterial = nullptr;
    m_colorDeviceMaterial = nullptr;
    m_device = nullptr;
    for (bool_t& flag : m_deviceCapabilities) {
        flag = 0;
    }
}

void GraphicsContext::release_Backwards()
{
    // Pending blended draws hold buffers and attributes, so they are dropped first, while the
    // device is still referenced.
    clearBlendedMeshDraws();
    vek_releaseCountedReference(m_drawableForRendering);
    vek_releaseCountedReference(m_currentDraw2DRenderingLayer);
    vek_releaseCountedReference(m_currentDraw3DRenderingLayer);
    vek_releaseCountedReference(m_fonts);
    vek_releaseCountedReference(m_colorMaterial);
    vek_releaseCountedReference(m_colorDeviceMaterial);
    vek_releaseCountedReference(m_device);
    // With 0 the queued queries are released without being run.
    runRenderingBarrierQueries(m_renderingBarrierQueries, 0);
}

bool_t GraphicsContext::hasDeviceCapability(uint32_t p_capability) const
{
    // Capabilities count from 1 and flags from 0: capability 10 reads flag 9, while 0 and 11 give
    // false without touching the array.
    return p_capability >= 1 && p_capability <= kGraphicsCapabilityCount && m_deviceCapabilities[p_capability - 1];
}

IGraphicsContext* GraphicsContext::getOutermostContext()
{
    // The outermost object may not be a graphics context, in which case the cast gives null and
    // this object is used.
    IGraphicsContext* outer = dynamic_cast<IGraphicsContext*>(getTopLevelInterface());
    return outer != nullptr ? outer : this;
}

bool_t GraphicsContext::checkInitialized(const char* p_function) const
{
    if (!m_initialized) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "This graphics context has not been initialized yet");
        return 0;
    }
    // An initialised context must have a device; its absence is treated as a programming error,
    // not as a state to report.
    VEK_ASSERT(m_device != NULL);
    return 1;
}

bool_t GraphicsContext::checkOutsideFrame(const char* p_function, const char* p_message) const
{
    if (m_frameRendering) {
        // The message is passed as an argument, so a percent sign in it is not read as a format.
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "%s", p_message);
        return 0;
    }
    return 1;
}

bool_t GraphicsContext::checkInsideFrame(const char* p_function) const
{
    if (!m_frameRendering) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function, "Unable to draw if the rendering is not started before");
        return 0;
    }
    return 1;
}

bool_t GraphicsContext::checkRecording2D(const char* p_function) const
{
    // The checks stop at the first failure, so a single call logs one reason. Initialisation comes
    // first, then the frame state, then the layer.
    if (!checkInitialized(p_function) ||
        !checkOutsideFrame(p_function,
                           "This operation cannot be performed during the rendering but only during the draw 2D "
                           "rendering layer")) {
        return 0;
    }
    if (m_currentDraw2DRenderingLayer == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function,
                "There is no current draw 2D rendering layer, beginDraw2DRenderingLayer has not been called or "
                "failed before");
        return 0;
    }
    return 1;
}

bool_t GraphicsContext::checkRecording3D(const char* p_function) const
{
    if (!checkInitialized(p_function) ||
        !checkOutsideFrame(p_function,
                           "This operation cannot be performed during the rendering but only during the draw 3D "
                           "rendering layer")) {
        return 0;
    }
    // A current 2D layer does not satisfy this check; the two layer pointers are tested
    // separately.
    if (m_currentDraw3DRenderingLayer == nullptr) {
        vek_log(VEK_MODULE_NAME, 0, 2, p_function,
                "There is no current draw 3D rendering layer, beginDraw3DRenderingLayer has not been called or "
                "failed before");
        return 0;
    }
    return 1;
}

}  // namespace vek
