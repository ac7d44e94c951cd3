// The Vulkan device in the shared pixel tests (vek_test_device_pixels_2d.h:
// 2D drawing, 3D, text, filters): its kit.
#ifndef VEK_TEST_VULKAN_DRAW_2D_PIXELS_H
#define VEK_TEST_VULKAN_DRAW_2D_PIXELS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_graphics/context/vek_test_device_pixels_2d.h"
#include "vek_lib_shaderc/vek_lib_shaderc_initialize.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"
#include "vek_lib_vulkan/frames/vek_test_vulkan_frames_setup.h"
#include "vek_lib_vulkan/textures/vek_test_vulkan_textures.h"
#include "vek_lib_vulkan/vek_lib_vulkan_initialize.h"
#include "vek_test_whole_sets.h"

namespace vek_test {

// Whether the layer's end made a new shadow atlas (its framebuffer and
// shadow command buffer) or reuses the one of the last layer; then p_render.
inline int vulkanPixelsShadowAtlasDrawn(vek::IDraw3DRenderingLayer* p_layer, const std::function<void()>& p_render)
{
    static const void* s_lastAtlas = nullptr;
    vek::IDeviceCommandBuffer3D* commandBuffer = p_layer->getCommandBuffer(0);
    const vek::VulkanCommandBuffer3D* recorded =
        commandBuffer != nullptr ? vek_classObjectOf<vek::VulkanCommandBuffer3D>(commandBuffer) : nullptr;
    int drawn = -1;
    if (recorded == nullptr || recorded->m_shadowAtlas == nullptr) {
        ADD_FAILURE() << "the layer has no shadow atlas";
    } else if ((recorded->m_vkShadowFramebuffer != VK_NULL_HANDLE) !=
               (recorded->m_vkShadowCommandBuffer != VK_NULL_HANDLE)) {
        ADD_FAILURE() << "a shadow framebuffer without its command buffer, or the other way round";
    } else {
        drawn = recorded->m_vkShadowFramebuffer != VK_NULL_HANDLE ? 1 : 0;
        if (drawn == 0 && recorded->m_shadowAtlas != s_lastAtlas) {
            ADD_FAILURE() << "a reused atlas that is not the last one";
            drawn = -1;
        }
        s_lastAtlas = recorded->m_shadowAtlas;
    }
    p_render();
    return drawn;
}

// The pixels of the glyph's own texture, read after the device's pending
// uploads have run (they lay the texture out for sampling).
inline PixelsGlyphImage vulkanPixelsGlyphImage(vek::IGraphicsDevice* p_device, vek::IDeviceFontFace* p_face,
                                               uint32_t p_code)
{
    PixelsGlyphImage image;
    vek::VulkanGraphicsDevice* device = dynamic_cast<vek::VulkanGraphicsDevice*>(p_device);
    if (device == nullptr || device->flushPendingUploads() == 0) {
        ADD_FAILURE() << "the device's pending uploads did not run";
        return image;
    }
    const vek::VulkanFontFace* face = p_face != nullptr ? vek_classObjectOf<vek::VulkanFontFace>(p_face) : nullptr;
    const vek::VulkanGlyph* glyph = face != nullptr ? face->getGlyph(p_code) : nullptr;
    if (glyph == nullptr || glyph->m_texture == nullptr) {
        return image;
    }
    image.m_width = glyph->m_texture->getWidth();
    image.m_height = glyph->m_texture->getHeight();
    image.m_color = glyph->m_isColor;
    image.m_rgba = readBackTexture(device, glyph->m_texture, 4);
    return image;
}

// Lavapipe with the validation layer; the default resources are uploaded
// after initialize; the frames are captured; lines are straight and one
// pixel wide; a stretched framed rectangle draws its centre only; the blur
// takes the disc of its radius; the frames are B8G8R8A8_UNORM images.
inline const PixelsDeviceKit& vulkanPixelsKit()
{
    static const PixelsDeviceKit s_kit = {
        "Vulkan",
        "VulkanGraphicsDevice",
        [] { return vulkanDeviceSkipReason(); },
        [] {
            VulkanValidationLog::instance().enable();
            keepShaderCompilerTables();
        },
        [](vek::ApplicationData* p_data) {
            p_data->m_libShadercInitialize = &vek::libShadercInitialize;
            p_data->m_libVulkanInitialize = &vek::libVulkanInitialize;
            return p_data->libVulkanInitialize();
        },
        [](vek::IGraphicsDevice* p_device) {
            vek::VulkanGraphicsDevice* device = dynamic_cast<vek::VulkanGraphicsDevice*>(p_device);
            return device != nullptr && device->flushPendingUploads() != 0;
        },
        [] {
            std::vector<std::string> errors;
            for (const std::string& line : VulkanValidationLog::instance().errors()) {
                errors.push_back("validation: " + line);
            }
            return errors;
        },
        true,
        false,
        false,
        false,
        false,
        [](vek::IGraphicsDevice* p_device) {
            vek::VulkanGraphicsDevice* device = dynamic_cast<vek::VulkanGraphicsDevice*>(p_device);
            return device != nullptr && device->m_swapchainFormat == VK_FORMAT_B8G8R8A8_UNORM;
        },
        [](vek::IGraphicsDevice*, vek::IDraw3DRenderingLayer* p_layer, const std::function<void()>& p_render) {
            return vulkanPixelsShadowAtlasDrawn(p_layer, p_render);
        },
        [](vek::DeviceDraw2DTextCommand* p_record) {
            std::vector<vek::Rect<float>> rects;
            vek::VulkanDraw2DTextCommand* record = static_cast<vek::VulkanDraw2DTextCommand*>(p_record);
            for (size_t i = 0; i < record->m_glyphRects.getSize(); ++i) {
                rects.push_back(*record->m_glyphRects.getData()[i]);
            }
            return rects;
        },
        [](vek::DeviceDraw2DTextCommand* p_record) {
            vek::VulkanDraw2DTextCommand* record = static_cast<vek::VulkanDraw2DTextCommand*>(p_record);
            return std::vector<uint32_t>(record->m_glyphCodes.getData(),
                                         record->m_glyphCodes.getData() + record->m_glyphCodes.getSize());
        },
        &vulkanPixelsGlyphImage,
    };
    return s_kit;
}

// The same kit with the device's uniform slots off: every uniform block in
// a buffer of its own, the pictures the same.
inline const PixelsDeviceKit& vulkanOwnUniformBuffersPixelsKit()
{
    static const PixelsDeviceKit s_kit = [] {
        PixelsDeviceKit kit = vulkanPixelsKit();
        kit.m_name = "VulkanOwnUniformBuffers";
        kit.m_afterInitialize = [](vek::IGraphicsDevice* p_device) {
            vek::VulkanGraphicsDevice* device = dynamic_cast<vek::VulkanGraphicsDevice*>(p_device);
            if (device == nullptr) {
                return false;
            }
            device->m_uniformSlotsOn = 0;
            return device->flushPendingUploads() != 0;
        };
        return kit;
    }();
    return s_kit;
}

// That kit in the whole sets, none in the shorter run: a suite instantiated
// with it (prefix VulkanOwnUniformBuffers) draws its pictures both ways in
// the whole sets and with the slots alone in the shorter run.
inline std::vector<const PixelsDeviceKit*> vulkanOwnUniformBuffersPixelsKits()
{
    if (runsWholeSets()) {
        return {&vulkanOwnUniformBuffersPixelsKit()};
    }
    return {};
}

// A drawing attribute of p_color given to p_element at p_index that names
// p_material (one of newColorMaterial) by GUID, as an engine resolves it in
// its handler's "Materials" category.
inline void vulkanPixelsGiveColorByGUID(vek::IMaterial* p_material, vek::IElement2D<float>* p_element,
                                        uint32_t p_index, const vek::ColorRGBA<float>& p_color)
{
    vek::IDrawingAttribute* attribute = vek_createObject<vek::IDrawingAttribute>();
    attribute->setEnabled(1);
    vek::GUIDReference<vek::IMaterial> reference;
    reference.setGUID(p_material->getGUID());
    attribute->setMaterial(reference);
    vek::VariableValue* color = new vek::VariableValue(vek::VEK_VARIABLE_COLOR_RGBA_FLOAT);
    color->setName("color");
    color->setValueColorRGBAFloat(p_color);
    attribute->insertMaterialUniform(0, color);
    p_element->setGraphicsAttribute(p_index, attribute);
    attribute->release();
}

}  // namespace vek_test

#endif
