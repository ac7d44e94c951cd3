/*
 * Forwards four free functions to whatever the graphics function table holds at the moment of the
 * call. Each wrapper names its slot and function type to graphicsFunctionOf, which looks the
 * pointer up and logs when there is none; the wrapper then either passes its arguments on or
 * returns null or 0 without logging again. No pointer is cached here, so a slot filled after a
 * failed call is found by the next one.
 */
#include "vek_common/rendering/vek_graphics_functions.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_log.h"

namespace {

// The function of p_slot as type F, or null after the warning that names
// p_field (no application data, or the slot is empty).
template <typename F>
F graphicsFunctionOf(const char* p_signature, uint32_t p_slot, const char* p_field)
{
    vek::ApplicationData* appData = vek_getApplicationData();
    if (appData == nullptr) {
        vek_log("common", 0, vek::LOG_LEVEL_WARN, p_signature,
                "Application data is NULL, cannot execute call %s. Return NULL", p_field);
        return nullptr;
    }
    // A null table counts as a programming error, unlike absent application data or an empty slot,
    // which are logged and answered with null.
    if (appData->m_graphics == nullptr) {
        vek_assertionFailed("common", p_signature, "appData->m_graphics != NULL");
    }
    // Nothing here checks that F fits p_slot. Each caller must pair the slot with its own typedef
    // from the header, or the call would go through the wrong signature.
    F function = appData->m_graphics->getEntry<F>(p_slot);
    if (function == nullptr) {
        vek_log("common", 0, vek::LOG_LEVEL_WARN, p_signature,
                "Function pointer %s is NULL, unable to execute. Return NULL", p_field);
    }
    // Still null after the second warning, so every wrapper tests the result before calling it.
    return function;
}

}  // namespace

vek::IGraphicsDevice* vek_graphics_createGPUGraphicsDevice(bool_t p_checkCapability,
                                                           const vek::GraphicsDeviceTypeEnum* p_deviceTypes,
                                                           size_t p_deviceTypesCount, bool_t p_softwareFallback,
                                                           bool_t p_softwareCheckCapability,
                                                           const vek::GraphicsDeviceTypeEnum* p_softwareDeviceTypes,
                                                           size_t p_softwareDeviceTypesCount,
                                                           bool_t* p_softwareFallbackUsed)
{
    // __PRETTY_FUNCTION__ is expanded in the wrapper so that the warning names this function;
    // inside the template it would name the helper instead.
    vek::CreateGPUGraphicsDeviceFunction function = graphicsFunctionOf<vek::CreateGPUGraphicsDeviceFunction>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_CREATE_GPU_GRAPHICS_DEVICE, "createGPUGraphicsDevice");
    if (function == nullptr) {
        // *p_softwareFallbackUsed is not written on this path, so a caller that reads it
        // afterwards has to set it beforehand.
        return nullptr;
    }
    return function(p_checkCapability, p_deviceTypes, p_deviceTypesCount, p_softwareFallback,
                    p_softwareCheckCapability, p_softwareDeviceTypes, p_softwareDeviceTypesCount,
                    p_softwareFallbackUsed);
}

vek::IGraphicsDevice* vek_graphics_createSoftwareGraphicsDevice(bool_t p_checkCapability,
                                                                const vek::GraphicsDeviceTypeEnum* p_deviceTypes,
                                                                size_t p_deviceTypesCount)
{
    vek::CreateSoftwareGraphicsDeviceFunction function =
        graphicsFunctionOf<vek::CreateSoftwareGraphicsDeviceFunction>(
            __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_CREATE_SOFTWARE_GRAPHICS_DEVICE,
            "createSoftwareGraphicsDevice");
    if (function == nullptr) {
        return nullptr;
    }
    // Null can also come from the function itself, so a null result alone does not tell a caller
    // that the slot was empty.
    return function(p_checkCapability, p_deviceTypes, p_deviceTypesCount);
}

bool_t vek_graphics_buildGPUPathShaderData(const vek::GPUPathData& p_pathData,
                                           vek::Array<vek::GPUPathContourShaderData>& p_contours,
                                           vek::Array<vek::GPUPathSegmentShaderData>& p_segments)
{
    vek::BuildGPUPathShaderDataFunction function = graphicsFunctionOf<vek::BuildGPUPathShaderDataFunction>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_SHADER_DATA, "buildGPUPathShaderData");
    if (function == nullptr) {
        // Both arrays keep their earlier contents here; only the return value tells the caller
        // that nothing was built.
        return 0;
    }
    return function(p_pathData, p_contours, p_segments);
}

bool_t vek_graphics_buildGPUPathDataFromShape2D(vek::Shape2D<float>* p_shape, const vek::Rect<float>& p_rect,
                                                vek::GPUPathData& p_pathData)
{
    vek::BuildGPUPathDataFromShape2DFunction function =
        graphicsFunctionOf<vek::BuildGPUPathDataFromShape2DFunction>(
            __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_DATA_FROM_SHAPE_2D,
            "buildGPUPathDataFromShape2D");
    if (function == nullptr) {
        return 0;
    }
    // p_shape is passed on without a null test, and p_pathData is touched by nothing in this
    // wrapper but the call itself.
    return function(p_shape, p_rect, p_pathData);
}
