/*
 * Translates a material's vertex-attributes layout into the attribute descriptions and stride that
 * Vulkan pipeline creation takes. Each attribute's variable type is mapped to a format, and the
 * size of that format is then used to check that the attribute ends inside the vertex. A layout
 * that is absent or empty yields a fixed vertex instead, which needs no check.
 */
#include "vek_lib_vulkan/materials/vek_vulkan_material_vertex_input.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

namespace vek {

VkFormat vek_vulkanVertexAttributeFormat(int32_t p_type)
{
    switch (p_type) {
    case VEK_VARIABLE_INT32:
        return VK_FORMAT_R32_SINT;
    case VEK_VARIABLE_UINT32:
        return VK_FORMAT_R32_UINT;
    case VEK_VARIABLE_FLOAT:
        return VK_FORMAT_R32_SFLOAT;
    case VEK_VARIABLE_VECTOR2_UINT32:
        return VK_FORMAT_R32G32_UINT;
    case VEK_VARIABLE_VECTOR2_INT32:
        return VK_FORMAT_R32G32_SINT;
    case VEK_VARIABLE_VECTOR2_FLOAT:
        return VK_FORMAT_R32G32_SFLOAT;
    case VEK_VARIABLE_VECTOR3_UINT32:
        return VK_FORMAT_R32G32B32_UINT;
    case VEK_VARIABLE_VECTOR3_INT32:
        return VK_FORMAT_R32G32B32_SINT;
    case VEK_VARIABLE_VECTOR3_FLOAT:
    case VEK_VARIABLE_COLOR_RGB_FLOAT:
        return VK_FORMAT_R32G32B32_SFLOAT;
    case VEK_VARIABLE_VECTOR4_UINT32:
        return VK_FORMAT_R32G32B32A32_UINT;
    case VEK_VARIABLE_VECTOR4_INT32:
        return VK_FORMAT_R32G32B32A32_SINT;
    case VEK_VARIABLE_VECTOR4_FLOAT:
    case VEK_VARIABLE_COLOR_RGBA_FLOAT:
        return VK_FORMAT_R32G32B32A32_SFLOAT;
    default:
        return VK_FORMAT_UNDEFINED;
    }
}

namespace {

// The bytes one vertex of an attribute of that format reads.
uint32_t vertexAttributeFormatBytes(VkFormat p_format)
{
    // Has a case for each format the type mapping can return. A format added there needs its size
    // here too: with the default of 0, just the attribute's offset would be compared with the
    // stride.
    switch (p_format) {
    case VK_FORMAT_R32_SINT:
    case VK_FORMAT_R32_UINT:
    case VK_FORMAT_R32_SFLOAT:
        return 4;
    case VK_FORMAT_R32G32_UINT:
    case VK_FORMAT_R32G32_SINT:
    case VK_FORMAT_R32G32_SFLOAT:
        return 8;
    case VK_FORMAT_R32G32B32_UINT:
    case VK_FORMAT_R32G32B32_SINT:
    case VK_FORMAT_R32G32B32_SFLOAT:
        return 12;
    case VK_FORMAT_R32G32B32A32_UINT:
    case VK_FORMAT_R32G32B32A32_SINT:
    case VK_FORMAT_R32G32B32A32_SFLOAT:
        return 16;
    default:
        return 0;
    }
}

}  // namespace

bool_t vek_vulkanMaterialVertexInput(const IVertexAttributesLayout* p_layout,
                                     std::vector<VkVertexInputAttributeDescription>& p_attributes,
                                     uint32_t& p_stride)
{
    // The caller may pass in a used vector; old descriptions must not mix with the new ones.
    p_attributes.clear();
    if (p_layout == nullptr || p_layout->getVertexAttributes().isEmpty()) {
        // The offsets follow from the sizes before them: three floats fill bytes 0 to 11, the
        // first pair 12 to 19 and the second 20 to 27, which gives the stride of 28.
        p_attributes.push_back({0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0});
        p_attributes.push_back({6, 0, VK_FORMAT_R32G32_SFLOAT, 12});
        p_attributes.push_back({7, 0, VK_FORMAT_R32G32_SFLOAT, 20});
        p_stride = 28;
        return 1;
    }
    p_stride = p_layout->getVertexStride();
    const VertexAttributesMap& attributes = p_layout->getVertexAttributes();
    bool_t supported = 1;
    for (VertexAttributesMap::const_iterator it = attributes.begin(); it != attributes.end(); ++it) {
        const VertexAttributeInfo& info = it->m_value;
        VkVertexInputAttributeDescription description = {};
        description.binding = 0;
        description.location = vek_getVertexAttributeKey(info.format, info.location);
        description.offset = info.offset;
        description.format = vek_vulkanVertexAttributeFormat(info.type);
        // A failing attribute clears the result but does not end the loop, so one call logs a
        // warning for each bad attribute in the layout.
        if (description.format == VK_FORMAT_UNDEFINED) {
            VEK_LOG_WARN("Unsupported variable type:%d", info.type);
            supported = 0;
        } else if (uint64_t(info.offset) + vertexAttributeFormatBytes(description.format) > p_stride) {
            // The sum is taken in 64 bits so that a huge offset cannot wrap around and pass. With
            // a 32-byte stride, two floats at offset 24 end at 32 and pass, while three floats
            // there end at 36 and fail.
            VEK_LOG_WARN("Vertex attribute at location:%u ends past the %u-byte vertex", description.location,
                         p_stride);
            supported = 0;
        }
        // Descriptions that failed the check are added as well, so the vector may be used just
        // when the result is true.
        p_attributes.push_back(description);
    }
    return supported;
}

}  // namespace vek
