// A started device with a rendering surface and both kinds of hooks
// installed (descriptor writes with their contents, the vkCmd* calls of the
// secondary buffers written down and not run), 3D layers begun on it, real
// vertex, index, uniform and storage buffers, Vulkan materials of this
// device whose pipelines are named stand-in handles, and vertex-buffer
// draws and depth clears queued straight into a layer's list. The calls of
// a pass read as short texts:
//
//     "viewport=0,0,160,120" "scissor=0,0,160,120" "bits=0x401" "path"
//     (the four path pushes, always 0, 0.5, 0, 0) "sampling=1,2" "transform"
//     "set=2" (index among the layer's sets) "pipeline=lit-shadow" "vb" "ib"
//     "ref=0" "draw=36@6" "clear=10,20,30,40@0.5"; a depth drawn over a
//     rectangle: "viewport=0,0,16,16@1" (its depth range, one value)
//     "pipeline=depth" "fill=3"
#ifndef VEK_TEST_VULKAN_RECORD_3D_SETUP_H
#define VEK_TEST_VULKAN_RECORD_3D_SETUP_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/graphics_values/vek_vertex_attribute_info.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_index_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_storage_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_uniform_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_vertex_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_3d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_3d_commands.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_call_hooks.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_record_hooks.h"
#include "vek_lib_vulkan/frames/vek_test_vulkan_frames_setup.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material_texture_sampling.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace vek_test {

// Turns what the device records for a 3D layer into short texts that a test compares as a list. A
// test begins a layer with layer(), queues records with draw() and clear() using attributes from
// attribute() and material(), has the device record the pass, then passes the layer and its
// command buffer to calls(). The texts come from m_hooks, which holds the commands as they were
// made. Pipelines are recognised by handle through m_pipelineNames, buffers by comparison with the
// fixture's own, sets by their place in the layer.
class VulkanRecord3DTest : public VulkanFramesTest {
protected:
    void SetUp() override
    {
        // The base class may skip the test or fail fatally. SetUp then stops here, and googletest
        // still runs TearDown, which copes because the buffer pointers stay null and the lists
        // stay empty.
        VulkanFramesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(m_device->prepareForRendering()) << logText();
        // The same 160 by 120 rectangle for both, so a pass over the whole target is easy to tell
        // from one over a smaller rectangle.
        m_device->setViewport(vek::Rect<int>(0, 0, 160, 120));
        m_device->setScissor(vek::Rect<int>(0, 0, 160, 120));

        // A unit quad (position only) and two triangles.
        float vertices[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
        // Both triangles share the diagonal from corner 0 to corner 2. The indices are 32 bits
        // wide because calls() writes "ib" for that index type alone.
        uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
        vek::VertexAttributesMap attributes;
        // Three floats make 12 bytes a vertex, so the 48 bytes of vertices are four corners.
        attributes.set(0, vek::VertexAttributeInfo(0, vek::VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION,
                                                   vek::VEK_VARIABLE_FLOAT, 3, 0, 12));
        m_vertexBuffer = m_device->createDeviceVertexBuffer(attributes, sizeof(vertices), vertices);
        m_indexBuffer = m_device->createDeviceIndexBuffer(vek::VEK_VARIABLE_UINT32, sizeof(indices), indices);
        m_uniformBuffer = newUniformBuffer();
        uint8_t bones[128] = {};
        m_storageBuffer = m_device->createDeviceStorageBuffer(sizeof(bones), bones);
        ASSERT_NE(nullptr, m_vertexBuffer) << logText();
        ASSERT_NE(nullptr, m_indexBuffer) << logText();
        ASSERT_NE(nullptr, m_uniformBuffer) << logText();
        ASSERT_NE(nullptr, m_storageBuffer) << logText();
        // The uploads are flushed before the hooks go in, so the work of filling the buffers does
        // not appear among the recorded calls.
        ASSERT_TRUE(m_device->flushPendingUploads());

        // The order matters: installRecordHooks copies the device's table as it finds it, so the
        // calls it passes on reach the hooks installed here. Both pointers refer to state the
        // fixture does not own.
        m_calls = &installVulkanCallHooks(m_device);
        m_hooks = &installRecordHooks(m_device);
    }

    void TearDown() override
    {
        // The fixture's references to the layers go first, while the attributes, materials and
        // buffers their records name are still held below.
        for (vek::VulkanCommandBuffer3D* layer : m_layers) {
            layer->release();
        }
        for (vek::IObject* object : m_owned) {
            object->release();
        }
        // Stand-in handles are never given to the driver.
        for (vek::VulkanMaterial* material : m_materials) {
            VkPipeline* pipelines[] = {&material->m_pipeline, &material->m_linePipeline,
                                       &material->m_alphaModePipeline, &material->m_linearTargetPipeline,
                                       &material->m_shadowPipeline};
            for (VkPipeline* pipeline : pipelines) {
                // A handle listed in m_pipelineNames is a made-up number and is set to null before
                // the material is released. A handle that is not listed stays in place for the
                // material to deal with.
                if (m_pipelineNames.count(handleValue(*pipeline)) != 0) {
                    *pipeline = VK_NULL_HANDLE;
                }
            }
            material->release();
        }
        vek::IObject* buffers[] = {m_vertexBuffer, m_indexBuffer, m_uniformBuffer, m_storageBuffer};
        for (vek::IObject* buffer : buffers) {
            // A pointer is still null if SetUp returned before creating its buffer.
            if (buffer != nullptr) {
                buffer->release();
            }
        }
        // The base class comes last, since everything released above was made on its device.
        VulkanFramesTest::TearDown();
    }

    // A new device uniform buffer of the transform block (two matrices).
    vek::IDeviceUniformBuffer* newUniformBuffer()
    {
        // The values are built in a temporary object that describes two identity-sized 4x4
        // matrices, at index 0 and 1. It is released once the device buffer exists. TearDown
        // releases the result kept in m_uniformBuffer; the result of any further call is for the
        // caller to release.
        vek::IUniformBuffer* values = vek_createObject<vek::IUniformBuffer>();
        for (uint32_t i = 0; i < 2; ++i) {
            values->insertUniform(i, vek_createVariableValueMatrix4x4Float(vek::String("transform"),
                                                                           vek::Matrix4x4<float>()));
        }
        vek::IDeviceUniformBuffer* made =
            m_device->createDeviceUniformBuffer(values, m_device->m_transformUniformBufferDescriptor);
        values->release();
        return made;
    }

    // A layer begun on the device with p_environment, released at the end.
    vek::VulkanCommandBuffer3D* layer(const vek::Draw3DEnvironment& p_environment = vek::Draw3DEnvironment())
    {
        vek::IDeviceCommandBuffer3D* made = m_device->beginCommandBuffer3D(nullptr, p_environment);
        // vek_classObjectOf gives a const pointer, while tests need to queue records in the layer,
        // hence the const_cast.
        vek::VulkanCommandBuffer3D* layer =
            const_cast<vek::VulkanCommandBuffer3D*>(vek::vek_classObjectOf<vek::VulkanCommandBuffer3D>(made));
        EXPECT_NE(nullptr, layer) << logText();
        // A failed start is reported but does not end the test, so the caller may get null. Null
        // is kept out of m_layers because TearDown releases every entry without a check.
        if (layer != nullptr) {
            m_layers.push_back(layer);
        }
        return layer;
    }

    // p_count shadow views of light 0 at p_resolution, with distinct
    // view-projections.
    static vek::Draw3DEnvironment shadowEnvironment(uint32_t p_count, uint32_t p_resolution)
    {
        // One light is enough, as all shadow views refer to index 0. With p_count 0 the
        // environment still has its light and shadows switched on, but no view.
        vek::Draw3DEnvironment environment;
        environment.m_lights.pushBack(vek::Draw3DLight());
        for (uint32_t i = 0; i < p_count; ++i) {
            vek::Draw3DShadow shadow;
            shadow.m_lightIndex = 0;
            // Writing the loop index into one matrix element makes the views differ: three views
            // carry 0, 1 and 2 there, so a test can tell which view a matrix came from.
            shadow.m_viewProjection.v[12] = float(i);
            environment.m_shadows.pushBack(shadow);
        }
        environment.m_shadowResolution = p_resolution;
        environment.m_shadowsEnabled = 1;
        return environment;
    }

    // A Vulkan material of this device with a source material of the alpha
    // mode and shading; its pipelines are named stand-ins: "<name>" (main),
    // "<name>-alpha" (not for DEFAULT), "<name>-linear", "<name>-shadow".
    vek::VulkanMaterial* material(const std::string& p_name,
                                  vek::AlphaModeEnum p_alphaMode = vek::VEK_ALPHA_MODE_OPAQUE,
                                  vek::ShadingModelEnum p_shading = vek::VEK_SHADING_MODEL_METALLIC_ROUGHNESS)
    {
        // The material is put together by hand: a source material supplies alpha mode and shading,
        // and the pipeline fields are filled with numbers that act as handles. These pipelines can
        // be bound in a recording because the bind is written down and not run, so m_forward must
        // stay unset while they are in use.
        vek::VulkanMaterial* made = new vek::VulkanMaterial();
        made->setGraphicsDevice(dynamic_cast<vek::IGraphicsDevice*>(m_device->outermostDevice()));
        vek::IMaterial* source = vek_createObject<vek::IMaterial>();
        EXPECT_NE(nullptr, source);
        source->setAlphaMode(p_alphaMode);
        source->setShadingModel(p_shading);
        made->setMaterial(source);
        // Gives up the reference from vek_createObject; from here on the source is reached through
        // the Vulkan material.
        source->release();
        // Every material gets its own block of handle values. The first has base 0x10000 and main
        // pipeline 0x10100, the second 0x20000 and 0x20100. The largest offset, 0x500, is far
        // below the block size, so two materials cannot share a value.
        const uintptr_t base = 0x10000 * (m_materials.size() + 1);
        name(made->m_pipeline, base + 0x100, p_name);
        // For DEFAULT the field keeps what the new material put there, so a bind of it would not
        // read as a "-alpha" pipeline.
        if (p_alphaMode != vek::VEK_ALPHA_MODE_DEFAULT) {
            name(made->m_alphaModePipeline, base + 0x300, p_name + "-alpha");
        }
        name(made->m_linearTargetPipeline, base + 0x400, p_name + "-linear");
        name(made->m_shadowPipeline, base + 0x500, p_name + "-shadow");
        m_materials.push_back(made);
        return made;
    }

    void name(VkPipeline& p_pipeline, uintptr_t p_value, const std::string& p_name)
    {
        p_pipeline = reinterpret_cast<VkPipeline>(p_value);
        m_pipelineNames[handleValue(p_pipeline)] = p_name;
    }

    // A drawing attribute of the material (none: null), with p_values as
    // its material uniform buffer.
    vek::IDrawingAttribute* attribute(vek::VulkanMaterial* p_material, vek::IDeviceUniformBuffer* p_values = nullptr)
    {
        vek::IDrawingAttribute* made = vek_createObject<vek::IDrawingAttribute>();
        EXPECT_NE(nullptr, made);
        if (p_material != nullptr) {
            made->setDeviceMaterial(p_material);
        }
        if (p_values != nullptr) {
            made->setDeviceUniformBuffer(p_values);
        }
        // The creating reference stays with the fixture until TearDown, so a test uses the pointer
        // without releasing it.
        m_owned.push_back(made);
        return made;
    }

    // Appends a vertex-buffer draw of the test quad (six indices from
    // p_first) to the layer's list.
    vek::VulkanDraw3DVertexBufferCommand* draw(vek::VulkanCommandBuffer3D* p_layer, vek::IDrawingAttribute* p_attribute,
                                               int32_t p_shadowMask = -2, uint32_t p_first = 0)
    {
        // Fills the record field by field instead of going through a draw call of the layer, so a
        // test controls exactly what the pass will see.
        vek::VulkanDraw3DVertexBufferCommand* record = new vek::VulkanDraw3DVertexBufferCommand();
        record->setMaterialGraphicsAttribute(p_attribute);
        // The buffer pointers are stored straight into the record, so a reference is added for
        // each by hand. The fixture's own references are separate and are dropped in TearDown.
        m_vertexBuffer->addRef();
        record->m_vertexBuffer = m_vertexBuffer;
        m_indexBuffer->addRef();
        record->m_indexBuffer = m_indexBuffer;
        // The index buffer holds six indices, so a p_first above 0 serves as a label that tells
        // draws apart: p_first 6 reads as "draw=6@6". This relies on the draws being written down
        // and not run.
        record->m_firstIndex = p_first;
        record->m_indexCount = 6;
        record->m_shadowMask = p_shadowMask;
        p_layer->getMutableDrawCommands().pushBack(record);
        // The pointer is returned so that a test can change further fields before the pass is
        // recorded.
        return record;
    }

    // Queues a depth clear behind the records already in the list, so calling draw(), clear() and
    // draw() in turn puts the clear between the two draws.
    vek::VulkanDraw3DClearDepthBufferCommand* clear(vek::VulkanCommandBuffer3D* p_layer, const vek::Rect<int>& p_rect,
                                                    float p_depth)
    {
        vek::VulkanDraw3DClearDepthBufferCommand* record = new vek::VulkanDraw3DClearDepthBufferCommand();
        record->m_clearRect = p_rect;
        record->m_clearDepth = p_depth;
        p_layer->getMutableDrawCommands().pushBack(record);
        return record;
    }

    // The calls recorded into p_commandBuffer as texts (see above).
    std::vector<std::string> calls(vek::VulkanCommandBuffer3D* p_layer, VkCommandBuffer p_commandBuffer) const
    {
        std::vector<std::string> texts;
        char text[96];
        // callsInto() returns a copy, which lives until the loop ends. Filtering by command buffer
        // separates passes that were recorded into different buffers.
        for (const RecordedCall& call : m_hooks->callsInto(p_commandBuffer)) {
            const std::string& name = call.m_name;
            if (name == "vkCmdPushConstants") {
                // Push constants are told apart by byte offset, with the size checked as well
                // where a push covers more than one word.
                const uint64_t offset = call.m_args[1];
                if (offset == 100) {
                    std::snprintf(text, sizeof(text), "bits=0x%x", call.word());
                    texts.push_back(text);
                } else if (offset == 104 && call.word() == 0) {
                    // The text is written for the first of the four path pushes, at offset 104.
                    // The other three are dropped below when they hold 0.5, 0 and 0, so the usual
                    // group gives one text.
                    texts.push_back("path");
                } else if ((offset == 108 && call.real() == 0.5f) ||
                           ((offset == 112 || offset == 116) && call.word() == 0)) {
                    // A push at 108, 112 or 116 with another value does not get here; it shows up
                    // as "push@108" and so on, and a comparison fails visibly.
                    continue;
                } else if (offset == 120 && call.m_args[2] == 8) {
                    texts.push_back("sampling=" + std::to_string(call.word(0)) + "," + std::to_string(call.word(1)));
                } else if (offset == 0 && call.m_args[2] == 64) {
                    // The 64 bytes are one 4x4 float matrix. Its contents are left out of the
                    // text; a test that needs them reads m_bytes of the recorded call.
                    texts.push_back("transform");
                } else {
                    // Unexpected pushes are kept in the list by offset, so none disappears
                    // unnoticed.
                    texts.push_back("push@" + std::to_string(offset));
                }
            } else if (name == "vkCmdSetViewport" || name == "vkCmdSetScissor") {
                int values[4] = {};
                char range[32] = "";
                if (name == "vkCmdSetViewport") {
                    VkViewport viewport;
                    // The viewport was stored as raw bytes and is copied back into a real struct.
                    // The conversion to int below cuts off fractions, so a width of 16.5 reads as
                    // 16.
                    std::memcpy(&viewport, call.m_bytes.data(), sizeof(viewport));
                    const int copy[4] = {int(viewport.x), int(viewport.y), int(viewport.width), int(viewport.height)};
                    std::memcpy(values, copy, sizeof(copy));
                    // The usual range 0 to 1 adds nothing. Equal ends give one value, such as
                    // "@1", and other ranges give both, such as "@0-0.5". With the one-value
                    // format the extra argument is ignored, as the C library allows.
                    if (viewport.minDepth != 0.0f || viewport.maxDepth != 1.0f) {
                        std::snprintf(range, sizeof(range), viewport.minDepth == viewport.maxDepth ? "@%g" : "@%g-%g",
                                      viewport.minDepth, viewport.maxDepth);
                    }
                } else {
                    VkRect2D scissor;
                    std::memcpy(&scissor, call.m_bytes.data(), sizeof(scissor));
                    const int copy[4] = {scissor.offset.x, scissor.offset.y, int(scissor.extent.width),
                                         int(scissor.extent.height)};
                    std::memcpy(values, copy, sizeof(copy));
                }
                std::snprintf(text, sizeof(text), "%s=%d,%d,%d,%d%s",
                              name == "vkCmdSetViewport" ? "viewport" : "scissor", values[0], values[1], values[2],
                              values[3], range);
                texts.push_back(text);
            } else if (name == "vkCmdBindPipeline") {
                auto it = m_pipelineNames.find(call.m_args[1]);
                // The test for zero keeps a null bind from passing as the depth pipeline while the
                // device has not made one.
                const bool depth =
                    call.m_args[1] != 0 && call.m_args[1] == handleValue(m_device->m_vkDepthClearPipeline);
                texts.push_back("pipeline=" + (it != m_pipelineNames.end() ? it->second
                                               : depth                     ? std::string("depth")
                                                                           : std::string("?")));
            } else if (name == "vkCmdDraw") {
                texts.push_back("fill=" + std::to_string(call.m_args[0]));
            } else if (name == "vkCmdBindDescriptorSets") {
                texts.push_back("set=" + setName(p_layer, call.m_args[1]));
            } else if (name == "vkCmdBindVertexBuffers") {
                // Just the handle is compared. A wrong buffer reads as "vb=?", while its offset
                // and binding are not checked.
                texts.push_back(call.m_args[1] == handleValue(vulkanVertexBuffer()->getVkBuffer()) ? "vb" : "vb=?");
            } else if (name == "vkCmdBindIndexBuffer") {
                // The right buffer bound with 16-bit indices also reads as "ib=?".
                texts.push_back(call.m_args[1] == handleValue(vulkanIndexBuffer()->getVkBuffer()) &&
                                        call.m_args[0] == VK_INDEX_TYPE_UINT32
                                    ? "ib"
                                    : "ib=?");
            } else if (name == "vkCmdSetStencilReference") {
                texts.push_back("ref=" + std::to_string(call.m_args[1]));
            } else if (name == "vkCmdDrawIndexed") {
                // Index count, then first index. Instance count and vertex offset are not part of
                // the text.
                texts.push_back("draw=" + std::to_string(call.m_args[0]) + "@" + std::to_string(call.m_args[1]));
            } else if (name == "vkCmdClearAttachments") {
                // The offsets were sign-extended to 64 bits when recorded, so going through
                // int64_t brings a negative x or y back as it was.
                std::snprintf(text, sizeof(text), "clear=%d,%d,%d,%d@%g", int(int64_t(call.m_args[2])),
                              int(int64_t(call.m_args[3])), int(call.m_args[4]), int(call.m_args[5]), call.real());
                texts.push_back(text);
            } else {
                // Calls without a short form, such as vkCmdSetLineWidth, appear under their full
                // name.
                texts.push_back(name);
            }
        }
        return texts;
    }

    // The texts of the calls that start with p_prefix.
    static std::vector<std::string> only(const std::vector<std::string>& p_calls, const std::string& p_prefix)
    {
        std::vector<std::string> kept;
        for (const std::string& call : p_calls) {
            // This is a plain prefix test: "pipeline=lit" also keeps "pipeline=lit-shadow", and an
            // empty prefix keeps everything.
            if (call.compare(0, p_prefix.size(), p_prefix) == 0) {
                kept.push_back(call);
            }
        }
        return kept;
    }

    // Finds a bound set by its handle and returns its index as text. A null handle, a layer
    // without sets or a set that is not in this layer's array gives "?".
    static std::string setName(const vek::VulkanCommandBuffer3D* p_layer, uint64_t p_handle)
    {
        // The array is read as two sets for each vertex-buffer draw, so three draws give indices 0
        // to 5.
        const uint32_t total = p_layer->m_vertexBufferDrawCount * 2;
        for (uint32_t i = 0; p_layer->m_vkDescriptorSets != nullptr && i < total; ++i) {
            if (p_handle != 0 && handleValue(p_layer->m_vkDescriptorSets[i]) == p_handle) {
                return std::to_string(i);
            }
        }
        return "?";
    }

    // The members are held as interfaces; calls() needs the Vulkan class to compare the VkBuffer
    // itself.
    const vek::VulkanVertexBuffer* vulkanVertexBuffer() const
    {
        return vek::vek_classObjectOf<vek::VulkanVertexBuffer>(m_vertexBuffer);
    }
    const vek::VulkanIndexBuffer* vulkanIndexBuffer() const
    {
        return vek::vek_classObjectOf<vek::VulkanIndexBuffer>(m_indexBuffer);
    }

    // Lines the operation (its name followed by "(") logged with exactly this message.
    size_t lines(const char* p_operation, const std::string& p_message) const
    {
        // The opening bracket ends the name, so an operation whose name merely begins the same way
        // is not counted.
        return countLogTextLines(logText(), std::string("vek::VulkanGraphicsDevice::") + p_operation + "(",
                                 p_message);
    }

    // Null until SetUp has finished. The object behind it is shared by all tests and is reset by
    // each install, so its records do not outlast the test.
    RecordHooks* m_hooks = nullptr;
    VulkanCallHooks* m_calls = nullptr;
    vek::IDeviceVertexBuffer* m_vertexBuffer = nullptr;
    vek::IDeviceIndexBuffer* m_indexBuffer = nullptr;
    vek::IDeviceUniformBuffer* m_uniformBuffer = nullptr;
    vek::IDeviceStorageBuffer* m_storageBuffer = nullptr;
    std::vector<vek::VulkanCommandBuffer3D*> m_layers;
    // Objects that lose one reference in TearDown. attribute() adds to it, and a test may add its
    // own.
    std::vector<vek::IObject*> m_owned;
    std::vector<vek::VulkanMaterial*> m_materials;
    std::map<uint64_t, std::string> m_pipelineNames;
};

}  // namespace vek_test

#endif
