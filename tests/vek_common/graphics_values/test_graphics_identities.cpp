// The graphics module's class names and class GUIDs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "vek_common/guids/vek_class_guids.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/graphics_values/vek_graphics_class_names.h"

namespace test_graphics_identities {

namespace {

// Checks that the graphics classes can be told apart by name and by GUID. A class list macro is
// expanded with the row macro into a table that pairs the spelling of each class with the String
// its getter returns, and a second table holds the addresses of the class GUIDs. The tests walk
// these tables and put the texts into sets, where a duplicate makes the set smaller than the
// table. A few literal names and GUID texts pin values that the tables alone would not. A class
// added to either table needs the matching count changed too.
#define VEK_GRAPHICS_NAME_ROW(p_class) {#p_class, &vek_getClassName(static_cast<const vek::p_class*>(nullptr))},

// One class of the list. Neither pointer is owned by the row.
struct NameRow {
    // The class name as spelled in the list, without its namespace, made by the preprocessor and
    // thus independent of what the getter returns.
    const char* m_class;
    // Address of the String returned by the getter. The overload is chosen by the type of a null
    // pointer, so no object of the class is needed. The address is kept from start-up until the
    // tests run, which requires the getter to return a reference to a lasting object.
    const vek::String* m_name;
};

// Read at start-up, so every getter's first call happens here.
const NameRow kNames[] = {VEK_GRAPHICS_CLASS_NAMES(VEK_GRAPHICS_NAME_ROW)};

#undef VEK_GRAPHICS_NAME_ROW

// The class GUID of each class slot of the function table, in slot order.
const GUID_t* const kSlotGUIDs[] = {
    &VEK_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID, &VEK_TEXTURE_GRAPHICS_ATTRIBUTE_CLASS_GUID,
    &VEK_DRAWING_ATTRIBUTE_CLASS_GUID, &VEK_MESH_GRAPHICS_ATTRIBUTE_CLASS_GUID, &VEK_MATERIAL_NODE_CLASS_GUID,
    &VEK_SCALAR_MATERIAL_NODE_CLASS_GUID, &VEK_VECTOR2_MATERIAL_NODE_CLASS_GUID,
    &VEK_VECTOR3_MATERIAL_NODE_CLASS_GUID, &VEK_VECTOR4_MATERIAL_NODE_CLASS_GUID,
    &VEK_MATRIX3X3_MATERIAL_NODE_CLASS_GUID, &VEK_MATRIX4X4_MATERIAL_NODE_CLASS_GUID,
    &VEK_COLOR_RGB_MATERIAL_NODE_CLASS_GUID, &VEK_COLOR_RGBA_MATERIAL_NODE_CLASS_GUID,
    &VEK_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, &VEK_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID,
    &VEK_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, &VEK_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID,
    &VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, &VEK_OPERATOR_MATERIAL_NODE_CLASS_GUID,
    &VEK_FUNCTION_MATERIAL_NODE_CLASS_GUID, &VEK_MATERIAL_STAGE_CLASS_GUID,
    &VEK_DISPLACEMENT_MATERIAL_STAGE_CLASS_GUID, &VEK_BASE_COLOR_MATERIAL_STAGE_CLASS_GUID,
    &VEK_LIGHTING_MATERIAL_STAGE_CLASS_GUID, &VEK_OPACITY_MATERIAL_STAGE_CLASS_GUID,
    &VEK_EMISSIVE_MATERIAL_STAGE_CLASS_GUID, &VEK_MATERIAL_CLASS_GUID, &VEK_TEXTURE_CLASS_GUID,
    &VEK_TEXTURE_1D_CLASS_GUID, &VEK_IMAGE_TEXTURE_1D_CLASS_GUID, &VEK_TEXTURE_2D_CLASS_GUID,
    &VEK_IMAGE_TEXTURE_2D_CLASS_GUID, &VEK_TEXTURE_3D_CLASS_GUID, &VEK_IMAGE_TEXTURE_3D_CLASS_GUID,
    &VEK_UNIFORM_BUFFER_CLASS_GUID, &VEK_UNIFORM_BUFFER_DESCRIPTOR_CLASS_GUID,
    &VEK_VERTEX_ATTRIBUTES_LAYOUT_CLASS_GUID, &VEK_GRAPHICS_CONTEXT_CLASS_GUID,
    &VEK_GRAPHICS_SHADER_GENERATOR_CLASS_GUID, &VEK_GRAPHICS_DEVICE_CLASS_GUID,
    &VEK_DRAW_2D_RENDERING_LAYER_CLASS_GUID, &VEK_DRAW_3D_RENDERING_LAYER_CLASS_GUID,
    &VEK_DEVICE_TEXTURE_CLASS_GUID, &VEK_DEVICE_TEXTURE_1D_CLASS_GUID, &VEK_DEVICE_IMAGE_TEXTURE_1D_CLASS_GUID,
    &VEK_DEVICE_TEXTURE_2D_CLASS_GUID, &VEK_DEVICE_IMAGE_TEXTURE_2D_CLASS_GUID, &VEK_DEVICE_TEXTURE_3D_CLASS_GUID,
    &VEK_DEVICE_IMAGE_TEXTURE_3D_CLASS_GUID, &VEK_DEVICE_VERTEX_BUFFER_CLASS_GUID,
    &VEK_DEVICE_INDEX_BUFFER_CLASS_GUID, &VEK_DEVICE_UNIFORM_BUFFER_CLASS_GUID, &VEK_DEVICE_MATERIAL_CLASS_GUID,
    &VEK_DEVICE_COMMAND_BUFFER_2D_CLASS_GUID, &VEK_DEVICE_COMMAND_BUFFER_3D_CLASS_GUID,
    &VEK_DEVICE_DRAWABLE_CLASS_GUID, &VEK_DEVICE_WINDOW_DRAWABLE_CLASS_GUID,
    &VEK_DEVICE_OFFSCREEN_DRAWABLE_CLASS_GUID, &VEK_GLSL_GENERATOR_CLASS_GUID, &VEK_GRAPHICS_ENGINE_CLASS_GUID,
    &VEK_ILLUSTRATOR_ENGINE_CLASS_GUID, &VEK_GRAPHICS_ENGINE_2D_CLASS_GUID, &VEK_GRAPHICS_ENGINE_3D_CLASS_GUID,
    &VEK_DEVICE_FONT_FACE_CLASS_GUID, &VEK_DEVICE_LIGHT_CLASS_GUID, &VEK_DEVICE_PATH_BUFFER_CLASS_GUID,
    &VEK_DEVICE_STORAGE_BUFFER_CLASS_GUID,
};

// The array takes its size from its initialiser, so an entry left out or added stops the build
// here. A repeated entry passes this check and is found by the set in the GUID test. The table
// stores addresses, so filling it reads no GUID value during start-up.
static_assert(sizeof(kSlotGUIDs) / sizeof(kSlotGUIDs[0]) == 67, "one class GUID per class slot");

}  // namespace

// Each getter holds its class's own name, the same String on every call.
TEST(GraphicsClassNames, EveryGetterHoldsItsClassName)
{
    // The number of listed names is separate from the 67 GUID slots: the list also has classes
    // such as DeviceDraw2DTextCommand, which has no entry in the GUID table.
    ASSERT_EQ(70u, sizeof(kNames) / sizeof(kNames[0]));
    std::set<std::string> names;
    for (const NameRow& row : kNames) {
        // One side is a std::string, so the characters are compared and not the pointers.
        EXPECT_EQ(row.m_class, std::string(row.m_name->getData()));
        // Sets an upper limit of 34 characters for a class name; a longer new name fails here even
        // if it is otherwise right.
        EXPECT_LE(row.m_name->getLength(), 34u) << row.m_class;
        names.insert(row.m_class);
    }
    // The set drops repeats, so 70 entries mean that no two rows share a name.
    EXPECT_EQ(70u, names.size());
    // Compares addresses, not text: a getter that built a new String for each call would fail here
    // even with the right characters.
    EXPECT_EQ(&vek_getClassName(static_cast<const vek::DeviceImageTexture2D*>(nullptr)),
              &vek_getClassName(static_cast<const vek::DeviceImageTexture2D*>(nullptr)));
    // The expected names are spelled out, so these two checks do not depend on the class list.
    EXPECT_STREQ("GLSLGenerator", vek_getClassName(static_cast<const vek::GLSLGenerator*>(nullptr)).getData());
    EXPECT_STREQ("DeviceDraw2DTextCommand",
                 vek_getClassName(static_cast<const vek::DeviceDraw2DTextCommand*>(nullptr)).getData());
}

// The classes of the function table have pairwise distinct GUIDs; none
// borrows the GUID of Object, which would drop a registry entry and make
// is-a tests answer for the wrong class.
TEST(GraphicsClassGuids, TheTableClassesHaveTheirOwn)
{
    std::set<std::string> texts;
    for (const GUID_t* guid : kSlotGUIDs) {
        EXPECT_NE(VEK_OBJECT_CLASS_GUID, *guid);
        // The GUID is turned into text because std::set needs an ordering, which std::string has.
        // The characters are copied into the set within this statement, so the converted String
        // need not outlive it.
        texts.insert(vek_convertGUIDToString(*guid).getData());
    }
    // Two slots with the same GUID would leave fewer than 67 texts.
    EXPECT_EQ(67u, texts.size());
    // Both GUIDs are in the table, so a clash would lower the count above as well; this line tells
    // which pair it was.
    EXPECT_NE(VEK_MESH_GRAPHICS_ATTRIBUTE_CLASS_GUID, VEK_DEVICE_DRAWABLE_CLASS_GUID);
    // The literals fix both the values and the text form: lower-case hexadecimal digits in groups
    // of 8, 4, 4, 4 and 12, without braces. The checks above would still pass if a GUID were
    // replaced by another unique one; these would not.
    EXPECT_STREQ("05ccff72-279c-41f5-bc62-593017d9c182",
                 vek_convertGUIDToString(VEK_IMAGE_TEXTURE_2D_CLASS_GUID).getData());
    EXPECT_STREQ("c8cbc4a1-11d0-4541-a75a-596564ca94b2",
                 vek_convertGUIDToString(VEK_GRAPHICS_DEVICE_CLASS_GUID).getData());
}

}  // namespace test_graphics_identities
