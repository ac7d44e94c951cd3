// The vertex formats of the variable types, a layout with attributes no
// vertex input can read, and attributes that end past the layout's stride.
#include <gtest/gtest.h>

#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material_vertex_input.h"

namespace test_vulkan_material_vertex_input {

using namespace vek;
using namespace vek_test;

// These tests check how layout attributes become Vulkan vertex input, first type by type and then
// for whole layouts. The type table calls the format lookup directly, without the device fixture.
// The layout tests fill an IVertexAttributesLayout, pass it to vek_vulkanMaterialVertexInput and
// compare the returned flag, the attribute descriptions, the stride and the logged warnings. A
// refused layout still fills both outputs, so a false result must be read from the return value
// and not from an empty list.
TEST(VulkanMaterialVertexInput, EachVariableTypeHasItsFormat)
{
    struct Case {
        VariableTypeEnum m_type;
        VkFormat m_format;
    };
    // Colour types expect the same format as the float vector of equal size. The rows with
    // VK_FORMAT_UNDEFINED pin the answer for types the lookup refuses, doubles among them,
    // although Vulkan itself defines 64-bit formats.
    const Case cases[] = {
        {VEK_VARIABLE_INT32, VK_FORMAT_R32_SINT},
        {VEK_VARIABLE_UINT32, VK_FORMAT_R32_UINT},
        {VEK_VARIABLE_FLOAT, VK_FORMAT_R32_SFLOAT},
        {VEK_VARIABLE_VECTOR2_UINT32, VK_FORMAT_R32G32_UINT},
        {VEK_VARIABLE_VECTOR2_INT32, VK_FORMAT_R32G32_SINT},
        {VEK_VARIABLE_VECTOR2_FLOAT, VK_FORMAT_R32G32_SFLOAT},
        {VEK_VARIABLE_VECTOR3_UINT32, VK_FORMAT_R32G32B32_UINT},
        {VEK_VARIABLE_VECTOR3_INT32, VK_FORMAT_R32G32B32_SINT},
        {VEK_VARIABLE_VECTOR3_FLOAT, VK_FORMAT_R32G32B32_SFLOAT},
        {VEK_VARIABLE_COLOR_RGB_FLOAT, VK_FORMAT_R32G32B32_SFLOAT},
        {VEK_VARIABLE_VECTOR4_UINT32, VK_FORMAT_R32G32B32A32_UINT},
        {VEK_VARIABLE_VECTOR4_INT32, VK_FORMAT_R32G32B32A32_SINT},
        {VEK_VARIABLE_VECTOR4_FLOAT, VK_FORMAT_R32G32B32A32_SFLOAT},
        {VEK_VARIABLE_COLOR_RGBA_FLOAT, VK_FORMAT_R32G32B32A32_SFLOAT},
        {VEK_VARIABLE_BOOL, VK_FORMAT_UNDEFINED},
        {VEK_VARIABLE_DOUBLE, VK_FORMAT_UNDEFINED},
        {VEK_VARIABLE_VECTOR2_DOUBLE, VK_FORMAT_UNDEFINED},
        {VEK_VARIABLE_MATRIX4x4_FLOAT, VK_FORMAT_UNDEFINED},
        {VEK_VARIABLE_COLOR_RGBA_DOUBLE, VK_FORMAT_UNDEFINED},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.m_format, vek_vulkanVertexAttributeFormat(item.m_type)) << "type " << item.m_type;
    }
}

// GoogleTest does not allow TEST and TEST_F in one suite, so this fixture needs a name different
// from the suite of the plain test above.
class VulkanMaterialVertexInputTest : public VulkanDeviceTest {};

// Every attribute is described, the unreadable ones without a format and
// each with its warning; the result says no pipeline may be made.
TEST_F(VulkanMaterialVertexInputTest, UnreadableTypesFailTheInput)
{
    IVertexAttributesLayout* layout = vek_createObject<IVertexAttributesLayout>();
    ASSERT_NE(nullptr, layout);
    // The readable position comes first, so the test also shows that a later refusal leaves its
    // description intact.
    layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
    layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1, VEK_VARIABLE_COLOR_RGBA_DOUBLE, 4, 1);
    layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, VEK_VARIABLE_BOOL, 6, 1);
    std::vector<VkVertexInputAttributeDescription> attributes;
    uint32_t stride = 0;
    LogCapture log;
    EXPECT_FALSE(vek_vulkanMaterialVertexInput(layout, attributes, stride));
    // This must stop the test on a mismatch, because the checks below index up to element 2.
    ASSERT_EQ(3u, attributes.size());
    EXPECT_EQ(VK_FORMAT_R32G32B32_SFLOAT, attributes[0].format);
    EXPECT_EQ(4u, attributes[1].location);
    EXPECT_EQ(VK_FORMAT_UNDEFINED, attributes[1].format);
    EXPECT_EQ(VK_FORMAT_UNDEFINED, attributes[2].format);
    EXPECT_EQ(layout->getVertexStride(), stride);
    // The warnings carry the enum's numeric value, so renumbering VariableTypeEnum changes these
    // texts.
    EXPECT_TRUE(log.contains("Unsupported variable type:74"));
    EXPECT_TRUE(log.contains("Unsupported variable type:1"));
    layout->release();
}

// The pipeline reads vertices of the layout's stride: an attribute that ends
// past it would read the last vertex past the buffer.
TEST_F(VulkanMaterialVertexInputTest, AttributesEndingPastTheStrideFailTheInput)
{
    struct Attribute {
        VertexAttributeFormatEnum m_format;
        VariableTypeEnum m_type;
        uint32_t m_items;
    };
    struct Case {
        const char* m_name;
        std::vector<Attribute> m_layout;
        uint32_t m_stride;
        const char* m_warning;  // null: the input is made
    };
    // The stride grows with the item count, while a description reads one value of its type. Two
    // positions give 2 * 12 = 24 bytes. A texture coordinate of no items adds nothing, so it
    // starts at 12 and its 8 bytes end at 20, past 12. A custom attribute adds nothing either and
    // reads from offset 0: four floats end at 16 and fail, three end exactly at 12 and pass.
    const Case cases[] = {
        {"two position items", {{VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 2}}, 24, nullptr},
        {"a texture coordinate of no items at the vertex's end",
         {{VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 1},
          {VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, VEK_VARIABLE_VECTOR2_FLOAT, 0}},
         12,
         "Vertex attribute at location:6 ends past the 12-byte vertex"},
        {"a custom four floats at offset 0 of a 12-byte vertex",
         {{VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 1},
          {VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_VECTOR4_FLOAT, 1}},
         12,
         "Vertex attribute at location:15 ends past the 12-byte vertex"},
        {"a custom three floats inside a 12-byte vertex",
         {{VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 1},
          {VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_VECTOR3_FLOAT, 1}},
         12,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        IVertexAttributesLayout* layout = vek_createObject<IVertexAttributesLayout>();
        ASSERT_NE(nullptr, layout);
        for (const Attribute& attribute : c.m_layout) {
            // The third argument is 0 for each attribute, yet the warnings name locations 6 and
            // 15, so the location follows the attribute format and not this argument.
            layout->insertVertexAttribute(attribute.m_format, attribute.m_type, 0, attribute.m_items);
        }
        std::vector<VkVertexInputAttributeDescription> attributes;
        uint32_t stride = 0;
        // Opened anew for each case, so a warning is looked for only in what this case's call
        // logs.
        LogCapture log;
        // A null warning doubles as the expected success, so a case cannot ask for a refusal
        // without also naming its message.
        EXPECT_EQ(c.m_warning == nullptr, vek_vulkanMaterialVertexInput(layout, attributes, stride));
        EXPECT_EQ(c.m_stride, stride);
        EXPECT_EQ(c.m_layout.size(), attributes.size());
        if (c.m_warning != nullptr) {
            EXPECT_TRUE(log.contains(c.m_warning));
        }
        layout->release();
    }
}

}  // namespace test_vulkan_material_vertex_input
