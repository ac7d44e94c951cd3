// The graphics module's start makes every node class by name, by class GUID
// and fills its factory slot.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace test_material_node_registration {

using namespace vek;
using namespace vek_test;

struct RegistrationCase {
    const char* m_className;
    GUID_t m_guid;
    uint32_t m_slot;
};

TEST(MaterialNodeRegistration, ByNameAndGUIDWithTheSlotFilled)
{
    CoreSetup setup(false);
    setup->m_graphicsInitialize = &graphicsInitialize;
    ASSERT_EQ(1, setup->graphicsInitialize()) << setup.logText();
    const RegistrationCase cases[] = {
        {"MaterialNode", VEK_MATERIAL_NODE_CLASS_GUID, VEK_GRAPHICS_SLOT_MATERIAL_NODE},
        {"ScalarMaterialNode", VEK_SCALAR_MATERIAL_NODE_CLASS_GUID, VEK_GRAPHICS_SLOT_SCALAR_MATERIAL_NODE},
        {"Vector2MaterialNode", VEK_VECTOR2_MATERIAL_NODE_CLASS_GUID, VEK_GRAPHICS_SLOT_VECTOR2_MATERIAL_NODE},
        {"Vector3MaterialNode", VEK_VECTOR3_MATERIAL_NODE_CLASS_GUID, VEK_GRAPHICS_SLOT_VECTOR3_MATERIAL_NODE},
        {"Vector4MaterialNode", VEK_VECTOR4_MATERIAL_NODE_CLASS_GUID, VEK_GRAPHICS_SLOT_VECTOR4_MATERIAL_NODE},
        {"Matrix3x3MaterialNode", VEK_MATRIX3X3_MATERIAL_NODE_CLASS_GUID, VEK_GRAPHICS_SLOT_MATRIX3X3_MATERIAL_NODE},
        {"Matrix4x4MaterialNode", VEK_MATRIX4X4_MATERIAL_NODE_CLASS_GUID, VEK_GRAPHICS_SLOT_MATRIX4X4_MATERIAL_NODE},
        {"ColorRGBMaterialNode", VEK_COLOR_RGB_MATERIAL_NODE_CLASS_GUID, VEK_GRAPHICS_SLOT_COLOR_RGB_MATERIAL_NODE},
        {"ColorRGBAMaterialNode", VEK_COLOR_RGBA_MATERIAL_NODE_CLASS_GUID,
         VEK_GRAPHICS_SLOT_COLOR_RGBA_MATERIAL_NODE},
        {"OperatorMaterialNode", VEK_OPERATOR_MATERIAL_NODE_CLASS_GUID, VEK_GRAPHICS_SLOT_OPERATOR_MATERIAL_NODE},
        {"FunctionMaterialNode", VEK_FUNCTION_MATERIAL_NODE_CLASS_GUID, VEK_GRAPHICS_SLOT_FUNCTION_MATERIAL_NODE},
    };
    for (const RegistrationCase& item : cases) {
        SCOPED_TRACE(item.m_className);
        IObject* byName = vek_createObjectFromName(String(item.m_className));
        ASSERT_NE(nullptr, byName);
        EXPECT_EQ(item.m_guid, byName->getClassGUID());
        vek_releaseObject(byName);

        IObject* byGUID = vek_createObjectFromGUIDAndTypeName(item.m_guid, String(""));
        ASSERT_NE(nullptr, byGUID);
        EXPECT_EQ(item.m_className, std::string(byGUID->getClassName().getData()));
        vek_releaseObject(byGUID);

        // The typed creation through the slot is covered by the node tests.
        EXPECT_NE(nullptr, setup->m_graphics->getEntry<void (*)()>(item.m_slot));
    }
}

}  // namespace test_material_node_registration
