// The graphics module's start fills the factory slot of every node class.
#include <gtest/gtest.h>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace test_material_node_registration {

using namespace vek;
using namespace vek_test;

struct RegistrationCase {
    const char* m_className;
    uint32_t m_slot;
};

// The classes themselves are in the module's identity table.
TEST(MaterialNodeRegistration, TheSlotOfEachNodeIsFilled)
{
    CoreSetup setup(false);
    setup->m_graphicsInitialize = &graphicsInitialize;
    ASSERT_EQ(1, setup->graphicsInitialize()) << setup.logText();
    const RegistrationCase cases[] = {
        {"MaterialNode", VEK_GRAPHICS_SLOT_MATERIAL_NODE},
        {"ScalarMaterialNode", VEK_GRAPHICS_SLOT_SCALAR_MATERIAL_NODE},
        {"Vector2MaterialNode", VEK_GRAPHICS_SLOT_VECTOR2_MATERIAL_NODE},
        {"Vector3MaterialNode", VEK_GRAPHICS_SLOT_VECTOR3_MATERIAL_NODE},
        {"Vector4MaterialNode", VEK_GRAPHICS_SLOT_VECTOR4_MATERIAL_NODE},
        {"Matrix3x3MaterialNode", VEK_GRAPHICS_SLOT_MATRIX3X3_MATERIAL_NODE},
        {"Matrix4x4MaterialNode", VEK_GRAPHICS_SLOT_MATRIX4X4_MATERIAL_NODE},
        {"ColorRGBMaterialNode", VEK_GRAPHICS_SLOT_COLOR_RGB_MATERIAL_NODE},
        {"ColorRGBAMaterialNode", VEK_GRAPHICS_SLOT_COLOR_RGBA_MATERIAL_NODE},
        {"OperatorMaterialNode", VEK_GRAPHICS_SLOT_OPERATOR_MATERIAL_NODE},
        {"FunctionMaterialNode", VEK_GRAPHICS_SLOT_FUNCTION_MATERIAL_NODE},
    };
    for (const RegistrationCase& item : cases) {
        SCOPED_TRACE(item.m_className);
        // The typed creation through the slot is covered by the node tests.
        EXPECT_NE(nullptr, setup->m_graphics->getEntry<void (*)()>(item.m_slot));
    }
}

}  // namespace test_material_node_registration
