// A started device with a rendering surface, a new 2D command buffer and
// the recording hooks installed (draws written down, not run), Vulkan
// materials whose pipelines are stand-in handles, drawing attributes bound
// to them, and the draws of a recorded command buffer as short texts:
//
//     "bits=0x1a" "transform" "tm" (the first of the nine texture-matrix
//     pushes) "segments=3" "radius=0.5" "cap=1" "join=0" "zeros"
//     "viewport" "scissor" "set=2" (index of the set among the command
//     buffer's) "pipeline=fill" (the name given to the handle) "vb=rect"
//     "ib=fill" "ib=outline" "vb=line" "ib=line" "ref=1" "draw=6@0"
#ifndef VEK_TEST_VULKAN_RECORD_2D_SETUP_H
#define VEK_TEST_VULKAN_RECORD_2D_SETUP_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_commands.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_readback.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_record_hooks.h"
#include "vek_lib_vulkan/frames/vek_test_vulkan_frames_setup.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"

namespace vek_test {

inline VkPipeline standInPipeline(uintptr_t p_value)
{
    return reinterpret_cast<VkPipeline>(p_value);
}

class VulkanRecord2DTest : public VulkanFramesTest {
protected:
    void SetUp() override
    {
        VulkanFramesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        if (m_stencil) {
            // As if started with 8 stencil bits: the surface is not made yet.
            m_device->m_settings.m_stencilBits = 8;
        }
        ASSERT_TRUE(m_device->prepareForRendering()) << logText();
        m_device->setViewport(vek::Rect<int>(0, 0, 160, 120));
        m_device->setScissor(vek::Rect<int>(0, 0, 160, 120));
        m_commandBuffer = beginCommandBuffer();
        ASSERT_NE(nullptr, m_commandBuffer);
        m_savedClipPipelines[0] = m_device->m_vkScissorLevelPipelines[0];
        m_savedClipPipelines[1] = m_device->m_vkScissorLevelPipelines[1];
        m_device->m_vkScissorLevelPipelines[0] = standInPipeline(0xC1000);
        m_device->m_vkScissorLevelPipelines[1] = standInPipeline(0xC2000);
        m_pipelineNames[handleValue(m_device->m_vkScissorLevelPipelines[0])] = "set-clip";
        m_pipelineNames[handleValue(m_device->m_vkScissorLevelPipelines[1])] = "restore-clip";
        m_hooks = &installRecordHooks(m_device);
        m_fill = attribute("fill");
        m_stroke = attribute("stroke");
    }

    void TearDown() override
    {
        // The stand-ins go back to what the surface made (a test may have
        // put those back already, or rebuilt them).
        for (int i = 0; m_device != nullptr && i < 2; ++i) {
            if (m_device->m_vkScissorLevelPipelines[i] == standInPipeline(0xC1000 + 0x1000 * uintptr_t(i))) {
                m_device->m_vkScissorLevelPipelines[i] = m_savedClipPipelines[i];
            }
        }
        for (vek::IObject* object : m_owned) {
            object->release();
        }
        // Stand-in handles are never given to the driver.
        for (vek::VulkanMaterial* material : m_materials) {
            material->m_pipeline = VK_NULL_HANDLE;
            material->m_linePipeline = VK_NULL_HANDLE;
            material->release();
        }
        if (m_commandBuffer != nullptr) {
            m_commandBuffer->release();
        }
        VulkanFramesTest::TearDown();
    }

    vek::VulkanCommandBuffer2D* beginCommandBuffer()
    {
        vek::IDeviceCommandBuffer2D* made = m_device->beginCommandBuffer2D(nullptr, vek::Draw2DEnvironment());
        return const_cast<vek::VulkanCommandBuffer2D*>(vek::vek_classObjectOf<vek::VulkanCommandBuffer2D>(made));
    }

    // A Vulkan material of no device whose pipelines are named stand-ins
    // ("<name>" for triangles, "<name>-lines" for lines).
    vek::VulkanMaterial* material(const std::string& p_name)
    {
        vek::VulkanMaterial* made = new vek::VulkanMaterial();
        const uintptr_t base = 0x10000 * (m_materials.size() + 1);
        made->m_pipeline = standInPipeline(base + 0x100);
        made->m_linePipeline = standInPipeline(base + 0x200);
        m_pipelineNames[handleValue(made->m_pipeline)] = p_name;
        m_pipelineNames[handleValue(made->m_linePipeline)] = p_name + "-lines";
        m_materials.push_back(made);
        return made;
    }

    // A drawing attribute with its own material (none for an empty name)
    // and the default transform buffer as its material values.
    vek::IDrawingAttribute* attribute(const std::string& p_material)
    {
        vek::IDrawingAttribute* made = vek_createObject<vek::IDrawingAttribute>();
        EXPECT_NE(nullptr, made);
        if (!p_material.empty()) {
            made->setDeviceMaterial(material(p_material));
        }
        made->setDeviceUniformBuffer(m_device->m_defaultTransformUniformBuffer);
        m_owned.push_back(made);
        return made;
    }

    void end() { m_device->endCommandBuffer2D(m_commandBuffer); }

    // The draws recorded into the command buffer's secondary buffer.
    std::vector<std::string> draws() const { return describe(m_hooks->callsInto(m_commandBuffer->m_vkCommandBuffer)); }

    // The draws from the first binding of a pipeline on (the shared start
    // left out).
    std::vector<std::string> drawsAfterStart() const
    {
        std::vector<std::string> all = draws();
        size_t first = 0;
        while (first < all.size() && (all[first] == "zeros" || all[first] == "viewport" || all[first] == "scissor")) {
            ++first;
        }
        return std::vector<std::string>(all.begin() + first, all.end());
    }

    // Each draw with the state bound when it runs: "draw=6@0 bits=0x1a set=0
    // pipeline=fill vb=rect ib=fill ref=0" ("?" for what nothing bound).
    std::vector<std::string> stateAtDraws() const
    {
        static const char* const kinds[] = {"bits=", "set=", "pipeline=", "vb=", "ib=", "ref="};
        std::vector<std::string> bound(6);
        std::vector<std::string> states;
        for (const std::string& call : draws()) {
            if (call.compare(0, 5, "draw=") == 0) {
                std::string state = call;
                for (size_t k = 0; k < bound.size(); ++k) {
                    state += " " + (bound[k].empty() ? std::string(kinds[k]) + "?" : bound[k]);
                }
                states.push_back(state);
                continue;
            }
            for (size_t k = 0; k < bound.size(); ++k) {
                if (call.compare(0, std::strlen(kinds[k]), kinds[k]) == 0) {
                    bound[k] = call;
                }
            }
        }
        return states;
    }

    // The texts of the calls that equal p_prefix or start with it.
    static std::vector<std::string> only(const std::vector<std::string>& p_calls, const std::string& p_prefix)
    {
        std::vector<std::string> kept;
        for (const std::string& call : p_calls) {
            if (call.compare(0, p_prefix.size(), p_prefix) == 0) {
                kept.push_back(call);
            }
        }
        return kept;
    }

    std::vector<std::string> describe(const std::vector<RecordedCall>& p_calls) const
    {
        std::vector<std::string> texts;
        char text[64];
        for (const RecordedCall& call : p_calls) {
            const std::string& name = call.m_name;
            if (name == "vkCmdPushConstants") {
                const uint64_t offset = call.m_args[1];
                if (offset == 0) {
                    texts.push_back("transform");
                } else if (offset == 64) {
                    texts.push_back("tm");
                } else if (offset > 64 && offset < 100) {
                    continue;
                } else if (offset == 100) {
                    std::snprintf(text, sizeof(text), "bits=0x%x", call.word());
                    texts.push_back(text);
                } else if (offset == 104) {
                    texts.push_back("segments=" + std::to_string(call.word()));
                } else if (offset == 108) {
                    std::snprintf(text, sizeof(text), "radius=%g", call.real());
                    texts.push_back(text);
                } else if (offset == 112) {
                    texts.push_back("cap=" + std::to_string(call.word()));
                } else if (offset == 116) {
                    texts.push_back("join=" + std::to_string(call.word()));
                } else if (offset == 120 && call.m_args[2] == 8 && call.word(0) == 0 && call.word(1) == 0) {
                    texts.push_back("zeros");
                } else {
                    texts.push_back("push@" + std::to_string(offset));
                }
            } else if (name == "vkCmdSetViewport") {
                texts.push_back("viewport");
            } else if (name == "vkCmdSetScissor") {
                texts.push_back("scissor");
            } else if (name == "vkCmdBindPipeline") {
                auto it = m_pipelineNames.find(call.m_args[1]);
                texts.push_back("pipeline=" + (it != m_pipelineNames.end() ? it->second : std::string("?")));
            } else if (name == "vkCmdBindDescriptorSets") {
                texts.push_back("set=" + setName(call.m_args[1]));
            } else if (name == "vkCmdBindVertexBuffers") {
                texts.push_back("vb=" + bufferName(call.m_args[1]));
            } else if (name == "vkCmdBindIndexBuffer") {
                texts.push_back("ib=" + bufferName(call.m_args[1]));
            } else if (name == "vkCmdSetStencilReference") {
                texts.push_back("ref=" + std::to_string(call.m_args[1]));
            } else if (name == "vkCmdDrawIndexed") {
                texts.push_back("draw=" + std::to_string(call.m_args[0]) + "@" + std::to_string(call.m_args[1]));
            } else {
                texts.push_back(name);
            }
        }
        return texts;
    }

    std::string setName(uint64_t p_handle) const
    {
        const VkDescriptorSet* sets = m_commandBuffer->m_vkDescriptorSets;
        for (uint32_t i = 0; sets != nullptr && i < m_commandBuffer->m_descriptorSetsCount; ++i) {
            if (p_handle != 0 && handleValue(sets[i]) == p_handle) {
                return std::to_string(i);
            }
        }
        return "?";
    }

    std::string bufferName(uint64_t p_handle) const
    {
        const std::pair<vek::VulkanBuffer*, const char*> buffers[] = {
            {m_commandBuffer->m_rectVertexBuffer, "rect"},
            {m_commandBuffer->m_rectFillIndexBuffer, "fill"},
            {m_commandBuffer->m_rectOutlineIndexBuffer, "outline"},
            {m_commandBuffer->m_lineVertexBuffer, "line"},
            {m_commandBuffer->m_lineIndexBuffer, "line"},
        };
        for (const auto& buffer : buffers) {
            if (buffer.first != nullptr && handleValue(buffer.first->m_buffer) == p_handle) {
                return buffer.second;
            }
        }
        return "?";
    }

    // What reached a geometry buffer, once the pending uploads have run.
    template <typename T>
    std::vector<T> contents(vek::VulkanBuffer* p_buffer)
    {
        std::vector<T> values;
        if (p_buffer == nullptr) {
            ADD_FAILURE() << "no buffer";
            return values;
        }
        EXPECT_TRUE(m_device->flushPendingUploads());
        if (!mappableBlock(m_device, p_buffer->m_memory)) {
            ADD_FAILURE() << "the buffer's memory cannot be mapped here";
            return values;
        }
        const std::vector<uint8_t> bytes = readBackMemory(m_device, p_buffer->m_memory, p_buffer->m_size);
        values.resize(bytes.size() / sizeof(T));
        if (!values.empty()) {
            std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
        }
        return values;
    }

    // Lines endCommandBuffer2D logged with exactly this message.
    size_t endLines(const std::string& p_message) const
    {
        return countLogTextLines(logText(), "vek::VulkanGraphicsDevice::endCommandBuffer2D(", p_message);
    }

    // Set before SetUp by tests that clip: a surface with a stencil.
    bool m_stencil = false;
    vek::VulkanCommandBuffer2D* m_commandBuffer = nullptr;
    RecordHooks* m_hooks = nullptr;
    vek::IDrawingAttribute* m_fill = nullptr;
    vek::IDrawingAttribute* m_stroke = nullptr;
    std::vector<vek::IObject*> m_owned;
    std::vector<vek::VulkanMaterial*> m_materials;
    std::map<uint64_t, std::string> m_pipelineNames;
    VkPipeline m_savedClipPipelines[2] = {VK_NULL_HANDLE, VK_NULL_HANDLE};
};

}  // namespace vek_test

#endif
