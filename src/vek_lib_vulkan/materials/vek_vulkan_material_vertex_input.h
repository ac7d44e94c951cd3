// The vertex input of a material's pipelines, from its vertex-attributes
// layout.
#ifndef VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_MATERIAL_VERTEX_INPUT_H
#define VEK_LIB_VULKAN_MATERIALS_VEK_VULKAN_MATERIAL_VERTEX_INPUT_H

#include "vek_common/base/vek_types.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

#include <cstdint>
#include <vector>

namespace vek {

class IVertexAttributesLayout;

// The format of a vertex attribute of that variable type; VK_FORMAT_UNDEFINED
// for a type no vertex input reads.
VkFormat vek_vulkanVertexAttributeFormat(int32_t p_type);

// One description per attribute of the layout, in key order (location: the
// semantic, or location + 15 for CUSTOM), and the layout's stride. Without a
// layout, or with an empty one, the 2D vertex: position at location 0 and
// two texture coordinates at 6 and 7, 28 bytes. False (warned) when an
// attribute's type has no format, or when an attribute ends past the stride
// (the last vertex would be read past the buffer): no pipeline may read it.
bool_t vek_vulkanMaterialVertexInput(const IVertexAttributesLayout* p_layout,
                                     std::vector<VkVertexInputAttributeDescription>& p_attributes,
                                     uint32_t& p_stride);

}  // namespace vek

#endif
