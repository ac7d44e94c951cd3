/*
 * Routes two colour conversions to the functions currently entered in the application data's
 * picture table, so callers need not link to the converting code. Both routes fetch the
 * application data, read their slot as a typed pointer and pass the arguments on unchanged. No
 * argument is checked here, and a 0 for a missing entry looks the same to the caller as a 0 from
 * the converter.
 */
#include "vek_common/picture/vek_picture_functions.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"

bool_t vek_picture_convertRGBToYUV(uint32_t p_width, uint32_t p_height, const void* p_source,
                                   uint32_t p_sourceBytesPerPixel, uint32_t p_sourcePitch, bool_t p_blueFirst,
                                   void* p_yPlane, void* p_uPlane, void* p_vPlane, uint32_t p_widthAlignment,
                                   uint32_t p_heightAlignment, uint32_t p_planeAlignment, uint32_t p_yStride,
                                   uint32_t p_uStride, uint32_t p_vStride, vek::PixelPlanesModelEnum p_planesModel,
                                   vek::ColorSpaceEnum p_colorSpace)
{
    vek::ApplicationData* appData = vek_getApplicationData();
    // Tested before m_picture is read through the pointer; this state is answered with a warning,
    // while a missing table is treated as a broken precondition by the assertion below.
    if (appData == nullptr) {
        VEK_LOG_WARN("Application data is NULL, unable to execute convertRGBToYUV. Return FALSE");
        return 0;
    }
    VEK_ASSERT(appData->m_picture != NULL);
    // The pointer type and the slot must name the same conversion, or the call below would use the
    // wrong signature. Keeping the entry in a local makes the null test and the call use one and
    // the same value.
    const vek::ConvertRGBToYUVFunction function =
        appData->m_picture->getEntry<vek::ConvertRGBToYUVFunction>(vek::VEK_PICTURE_SLOT_CONVERT_RGB_TO_YUV);
    if (function == nullptr) {
        VEK_LOG_WARN("Function pointer convertRGBToYUV is NULL, unable to execute. Return FALSE");
        return 0;
    }
    // Many neighbouring arguments share the type uint32_t, so two swapped ones would still
    // compile; the order has to follow ConvertRGBToYUVFunction.
    return function(p_width, p_height, p_source, p_sourceBytesPerPixel, p_sourcePitch, p_blueFirst, p_yPlane,
                    p_uPlane, p_vPlane, p_widthAlignment, p_heightAlignment, p_planeAlignment, p_yStride, p_uStride,
                    p_vStride, p_planesModel, p_colorSpace);
}

// The planes are the const input here and come first; the packed destination follows the strides.
bool_t vek_picture_convertYUVToRGB(uint32_t p_width, uint32_t p_height, const void* p_yPlane, const void* p_uPlane,
                                   const void* p_vPlane, uint32_t p_widthAlignment, uint32_t p_heightAlignment,
                                   uint32_t p_planeAlignment, uint32_t p_yStride, uint32_t p_uStride,
                                   uint32_t p_vStride, void* p_destination, uint32_t p_destinationBytesPerPixel,
                                   uint32_t p_destinationPitch, bool_t p_blueFirst,
                                   vek::PixelPlanesModelEnum p_planesModel, vek::ColorSpaceEnum p_colorSpace)
{
    vek::ApplicationData* appData = vek_getApplicationData();
    if (appData == nullptr) {
        VEK_LOG_WARN("Application data is NULL, unable to execute convertYUVToRGB. Return FALSE");
        return 0;
    }
    VEK_ASSERT(appData->m_picture != NULL);
    // Reads slot 1, where the function above reads slot 0.
    const vek::ConvertYUVToRGBFunction function =
        appData->m_picture->getEntry<vek::ConvertYUVToRGBFunction>(vek::VEK_PICTURE_SLOT_CONVERT_YUV_TO_RGB);
    if (function == nullptr) {
        VEK_LOG_WARN("Function pointer convertYUVToRGB is NULL, unable to execute. Return FALSE");
        return 0;
    }
    return function(p_width, p_height, p_yPlane, p_uPlane, p_vPlane, p_widthAlignment, p_heightAlignment,
                    p_planeAlignment, p_yStride, p_uStride, p_vStride, p_destination, p_destinationBytesPerPixel,
                    p_destinationPitch, p_blueFirst, p_planesModel, p_colorSpace);
}
