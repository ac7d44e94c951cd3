// The vertices of an interleaved vertex buffer: one attribute record per
// shader input location (the format for standard attributes, location + 15
// for CUSTOM ones) and the bytes one vertex takes.
#ifndef VEK_COMMON_RENDERING_VEK_I_VERTEX_ATTRIBUTES_LAYOUT_H
#define VEK_COMMON_RENDERING_VEK_I_VERTEX_ATTRIBUTES_LAYOUT_H

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_sorted_map.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/graphics_values/vek_vertex_attribute_info.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstdint>

// The operations of IVertexAttributesLayout, in order (vek_operation_lists.h).
#define VEK_I_VERTEX_ATTRIBUTES_LAYOUT_OPERATIONS(X)                                                           \
    /* Stores the record under its key. A standard format recomputes every size, offset and the stride  */    \
    /* in key order; an insertion whose bytes leave 32 bits is refused with a warning, layout unchanged. */    \
    /* A CUSTOM record keeps offset 0 and size 12: its placement belongs to the caller.                  */    \
    X(void, insertVertexAttribute,                                                                            \
      (VertexAttributeFormatEnum p_format, VariableTypeEnum p_type, uint32_t p_location, uint32_t p_items),   \
      (p_format, p_type, p_location, p_items), )                                                              \
    X(const VertexAttributesMap&, getVertexAttributes, (), (), const)                                         \
    X(VertexAttributesMap&, getMutableVertexAttributes, (), (), )                                             \
    /* Copies the records as given; the stride is not touched. */                                             \
    X(void, setVertexAttributes, (const VertexAttributesMap& p_attributes), (p_attributes), )                 \
    X(uint32_t, getVertexStride, (), (), const)                                                               \
    X(void, setVertexStride, (uint32_t p_stride), (p_stride), )                                               \
    X(VertexAttributesLayoutReserved*, getVertexAttributesLayoutReserved, (), (), )

namespace vek {

typedef SortedMap<unsigned int, VertexAttributeInfo> VertexAttributesMap;

// The map key of a record: location + 15 for CUSTOM, the format otherwise.
inline uint32_t vek_getVertexAttributeKey(int32_t p_format, uint32_t p_location)
{
    return p_format == VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM ? p_location + 15 : static_cast<uint32_t>(p_format);
}

VEK_DECLARE_PRIVATE_PART(VertexAttributesLayoutReserved, VertexAttributesLayout, SerializablePartSteps)

class IVertexAttributesLayout : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_VERTEX_ATTRIBUTES_LAYOUT_CLASS_GUID; }

    VEK_I_VERTEX_ATTRIBUTES_LAYOUT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IVertexAttributesLayout* vek_createObject<vek::IVertexAttributesLayout>()
{
    return vek_createGraphicsObjectFromSlot<vek::IVertexAttributesLayout>(__PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_VERTEX_ATTRIBUTES_LAYOUT, "VertexAttributesLayout");
}

#endif
