// Application data with the graphics module started, so that the Vulkan
// buffer classes get their implementations from its factory; no device.
#ifndef VEK_TEST_VULKAN_BUFFERS_SETUP_H
#define VEK_TEST_VULKAN_BUFFERS_SETUP_H

#include <gtest/gtest.h>

#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace vek_test {

class VulkanBuffersSetup : public CoreSetup {
public:
    VulkanBuffersSetup() : CoreSetup(false)
    {
        (*this)->m_graphicsInitialize = &vek::graphicsInitialize;
        EXPECT_EQ(1, (*this)->graphicsInitialize());
    }
};

}  // namespace vek_test

#endif
