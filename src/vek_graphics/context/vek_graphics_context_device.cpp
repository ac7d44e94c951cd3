// The theme palette, the bound device and its capabilities, initialisation
// with the colour material, and the drawable and framebuffer operations.
#include "vek_graphics/context/vek_graphics_context.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_descriptor.h"

namespace vek {

// Hands out the live storage, not a copy. setThemePalette overwrites the same entries, so a kept
// pointer shows the new colours without notice; comparing getThemePaletteRevision is the way to
// detect the change.
const ColorRGBA<float>* GraphicsContext::getThemePalette() const
{
    return m_themePalette;
}

// Grows by one with each accepted palette, even if the colours are equal to the old ones. A
// refused null palette leaves it alone, so cached results need refreshing only when the number
// differs.
uint64_t GraphicsContext::getThemePaletteRevision() const
{
    return m_themePaletteRevision;
}

void GraphicsContext::setThemePalette(const ColorRGBA<float>* p_palette)
{
    // A null palette would be read past its end: refused, nothing changes.
    if (p_palette == nullptr) {
        VEK_LOG_WARN("The argument palette is NULL");
        return;
    }
    // Reads exactly kGuiColorTypeCount entries, so the caller's array must hold at least that
    // many. The values are copied and the array may be freed afterwards.
    for (uint32_t i = 0; i < kGuiColorTypeCount; ++i) {
        m_themePalette[i] = p_palette[i];
    }
    ++m_themePaletteRevision;
}

IGraphicsDevice* GraphicsContext::getDevice(bool_t p_addRef)
{
    return vek_getCountedReference(m_device, p_addRef);
}

// Binds a device and fills the capability table that hasDeviceCapability answers from. It has to
// happen before initialize, which needs a device and builds the colour material with it. Passing
// null unbinds the device.
void GraphicsContext::setDevice(IGraphicsDevice* p_device)
{
    if (m_initialized) {
        VEK_LOG_WARN("The context has been initialized, unable to change device");
        return;
    }
    // The new device is referenced before the old one goes, so passing the
    // bound device again is safe.
    vek_replaceCountedReference(m_device, p_device);
    if (m_device == nullptr) {
        return;
    }
    GraphicsDeviceCapabilityMap capabilities;
    m_device->getCapabilities(capabilities);
    for (GraphicsDeviceCapabilityMap::iterator it = capabilities.begin(); it != capabilities.end(); ++it) {
        // Capability numbers start at 1 and the table at 0, so number 1 lands in slot 0 and number
        // kGraphicsCapabilityCount in the last slot. Anything outside that range would write
        // beyond the table and is skipped, while the remaining entries are still read.
        if (it->m_first < 1 || it->m_first > kGraphicsCapabilityCount) {
            VEK_LOG_WARN("Unsupported graphics device capability:%d", static_cast<int>(it->m_first));
            continue;
        }
        // Only a reported value of exactly 1 counts as supported; any other number is stored as
        // unsupported.
        m_deviceCapabilities[it->m_first - 1] = it->m_second == 1;
    }
}

// Starts the device, then builds a material whose base colour comes from a uniform buffer. If the
// device fails to start, the flag stays 0 and the call can be repeated.
bool_t GraphicsContext::initialize(IWindow* p_window, const GraphicsDeviceSettings& p_settings)
{
    if (m_initialized) {
        VEK_LOG_WARN("This graphics context has been already initialized");
        return 0;
    }
    if (m_device == nullptr) {
        VEK_LOG_WARN("Unable to initialize without a device");
        return 0;
    }
    if (!m_device->initialize(p_window, p_settings)) {
        VEK_LOG_WARN("Unable to initialize graphics device");
        return 0;
    }
    // Set before the material is built, so the createDeviceMaterial call at the end already meets
    // an initialized context.
    m_initialized = 1;

    // deinitialize keeps the materials, so a second initialize finds the earlier ones here and has
    // to release them before storing new pointers.
    vek_releaseCountedReference(m_colorMaterial);
    m_colorMaterial = vek_createObject<IMaterial>();
    VEK_ASSERT(m_colorMaterial != NULL);

    IColorRGBAMaterialNode* colorMaterialNode = vek_createObject<IColorRGBAMaterialNode>();
    VEK_ASSERT(colorMaterialNode != NULL);
    // The node takes its colour from the uniform buffer at index 0 and not from a fixed value. The
    // descriptor filled in below has a single member, the colour, whose RGBA float type has to
    // match this input.
    MaterialInput<ColorRGBA<float>>& color = colorMaterialNode->getMutableValue();
    color.inputType = VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER;
    color.inputIndex = 0;
    m_colorMaterial->getMutableNodes(0)->pushBack(colorMaterialNode->getGUID(), colorMaterialNode, nullptr);

    IBaseColorMaterialStage* baseColor = m_colorMaterial->getMutableBaseColorStage(0);
    // The stage refers to the node by the same GUID under which it was put into the node map,
    // using output 0. Both must agree for the connection to be found.
    baseColor->getMutableInput().setObjectAndOutput(colorMaterialNode, colorMaterialNode->getGUID(), 0);
    baseColor->setEnabled(1);
    // The node map keeps the node.
    colorMaterialNode->release();

    IUniformBufferDescriptor* descriptor = m_colorMaterial->getMutableUniformBufferDescriptor(0);
    descriptor->setName(String("material"));
    descriptor->setTypeName(String("materialUBO"));
    VariableDescriptor* member = new VariableDescriptor(VEK_VARIABLE_COLOR_RGBA_FLOAT, VEK_VARIABLE_CATEGORY_COLOR, 0);
    member->setName(String("color"));
    descriptor->appendDescriptor(member);

    vek_releaseCountedReference(m_colorDeviceMaterial);
    // Goes through the outermost context, so a context wrapped around this one takes part in the
    // creation. A null result does not make initialize fail; createWindowDecorationLayer tests the
    // member before it draws.
    m_colorDeviceMaterial = getOutermostContext()->createDeviceMaterial(m_colorMaterial, nullptr);
    return 1;
}

// Clears only the flag. The device, the selected drawable and the colour materials stay
// referenced, and setDevice is allowed again from here on.
bool_t GraphicsContext::deinitialize()
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics context has not been initialized before, cannot deinitialize");
        return 0;
    }
    m_initialized = 0;
    return 1;
}

// Requires a bound device but does not test for initialization itself; the same holds for the
// offscreen variant and the selection of a drawable.
IDeviceDrawable* GraphicsContext::createWindowDrawable(IWindow* p_window)
{
    if (p_window == nullptr) {
        VEK_LOG_WARN("Unable to create window drawable from NULL window");
        return nullptr;
    }
    if (m_device == nullptr) {
        VEK_LOG_WARN("Unable to create window drawable without a device");
        return nullptr;
    }
    return m_device->createWindowDrawable(p_window);
}

IDeviceDrawable* GraphicsContext::createOffscreenDrawable(int32_t p_width, int32_t p_height, PixelFormatEnum p_format)
{
    if (m_device == nullptr) {
        VEK_LOG_WARN("Unable to create offscreen drawable without a device");
        return nullptr;
    }
    return m_device->createOffscreenDrawable(p_width, p_height, p_format);
}

bool_t GraphicsContext::setDrawableForRendering(IDeviceDrawable* p_drawable)
{
    if (m_device == nullptr) {
        VEK_LOG_WARN("Unable to set drawable for rendering without a device");
        return 0;
    }
    // The device is asked first. If it refuses, the context keeps its previous drawable, and
    // createWindowDecorationLayer goes on reading the window from that one.
    if (!m_device->setDrawableForRendering(p_drawable)) {
        VEK_LOG_WARN("Unable to set drawable for rendering in graphics device");
        return 0;
    }
    // Referenced before the previous one goes: the selected drawable may come again.
    vek_replaceCountedReference(m_drawableForRendering, p_drawable);
    return 1;
}

bool_t GraphicsContext::prepareForRendering()
{
    if (m_device == nullptr) {
        VEK_LOG_WARN("Unable to prepare for rendering without a device");
        return 0;
    }
    if (!m_device->prepareForRendering()) {
        VEK_LOG_WARN("Unable to prepare graphics device for rendering");
        return 0;
    }
    return 1;
}

IImage* GraphicsContext::captureFramebufferToImage(IImage* p_image)
{
    if (m_device == nullptr) {
        VEK_LOG_WARN("Unable to capture the framebuffer without a device");
        return nullptr;
    }
    // The image argument and the result pass straight through, so what a null p_image means is
    // decided by the device.
    return m_device->captureFramebufferToImage(p_image);
}

bool_t GraphicsContext::setFramebuffer(IDeviceImageTexture2D* p_color, IDeviceImageTexture2D* p_depth,
                                       IDeviceImageTexture2D* p_stencil)
{
    (void)p_color;
    (void)p_depth;
    (void)p_stencil;
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics context has not been initialized yet");
    }
    return 0;
}

bool_t GraphicsContext::setFramebuffer(const List<IDeviceImageTexture2D*>& p_colors, IDeviceImageTexture2D* p_depth,
                                       IDeviceImageTexture2D* p_stencil)
{
    (void)p_colors;
    (void)p_depth;
    (void)p_stencil;
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics context has not been initialized yet");
    }
    return 0;
}

}  // namespace vek
