// A framework uniform buffer and its descriptor, for the uniform buffer
// tests of the Vulkan device.
#ifndef VEK_TEST_VULKAN_UNIFORM_BLOCK_H
#define VEK_TEST_VULKAN_UNIFORM_BLOCK_H

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"

namespace vek_test {

// A framework uniform buffer and its descriptor built from one list of
// types; values are set through value(i).
struct UniformBlock {
    UniformBlock(const std::vector<vek::VariableTypeEnum>& p_types, uint32_t p_bindingPoint)
        : m_descriptor(vek_createObject<vek::IUniformBufferDescriptor>()),
          m_buffer(vek_createObject<vek::IUniformBuffer>())
    {
        EXPECT_NE(m_descriptor, nullptr);
        EXPECT_NE(m_buffer, nullptr);
        m_descriptor->setBindingPoint(p_bindingPoint);
        for (size_t i = 0; i < p_types.size(); ++i) {
            m_descriptor->appendDescriptor(
                new vek::VariableDescriptor(p_types[i], vek::VEK_VARIABLE_CATEGORY_UNKNOWN, 0));
            m_buffer->insertUniform(static_cast<uint32_t>(i), new vek::VariableValue(p_types[i]));
        }
    }
    ~UniformBlock()
    {
        m_descriptor->release();
        m_buffer->release();
    }
    UniformBlock(const UniformBlock&) = delete;
    UniformBlock& operator=(const UniformBlock&) = delete;

    vek::VariableValue* value(uint32_t p_index) { return m_buffer->getUniform(p_index); }

    vek::IUniformBufferDescriptor* m_descriptor;
    vek::IUniformBuffer* m_buffer;
};

}  // namespace vek_test

#endif
