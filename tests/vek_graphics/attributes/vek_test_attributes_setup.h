// What the graphics attribute tests share: the graphics module started with
// its dependencies (the project module gives the attributes their base), and
// objects created through the graphics factory table.
#ifndef VEK_TEST_ATTRIBUTES_SETUP_H
#define VEK_TEST_ATTRIBUTES_SETUP_H

#include <gtest/gtest.h>

#include <string>

#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_i_mesh_graphics_attribute.h"
#include "vek_common/materials/vek_i_texture_graphics_attribute.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace vek_test {

class AttributesSetup {
public:
    AttributesSetup() : m_core(false)
    {
        m_core->m_graphicsInitialize = &vek::graphicsInitialize;
        EXPECT_EQ(1, m_core->graphicsInitialize());
    }
    std::string logText() const { return m_core.logText(); }

private:
    CoreSetup m_core;
};

inline GUID_t vek_testGUID(uint8_t p_seed)
{
    GUID_t guid{};
    for (size_t i = 0; i < sizeof(guid); ++i) {
        reinterpret_cast<uint8_t*>(&guid)[i] = static_cast<uint8_t>(p_seed + i);
    }
    return guid;
}

}  // namespace vek_test

#endif
