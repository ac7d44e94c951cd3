// The attributes of interleaved vertices over the core module's object base,
// which it reuses through WObject. Stored field: "vertexAttributesDescriptors"
// (one "VertexAttributeInfo" item per record in key order); sizes, offsets
// and the stride are derived again on load.
#ifndef VEK_GRAPHICS_BUFFERS_VEK_VERTEX_ATTRIBUTES_LAYOUT_H
#define VEK_GRAPHICS_BUFFERS_VEK_VERTEX_ATTRIBUTES_LAYOUT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"

namespace vek {

class VertexAttributesLayout : public WObject, public virtual IVertexAttributesLayout {
public:
    VertexAttributesLayout();
    ~VertexAttributesLayout() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(VertexAttributesLayout)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_VERTEX_ATTRIBUTES_LAYOUT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    // insertVertexAttribute with its outcome: false when the insertion was
    // refused (the layout is then unchanged).
    bool_t insertAttribute(const VertexAttributeInfo& p_record);
    // The stride the records would give, or false past 32 bits.
    bool_t computeStride(uint64_t& p_stride) const;
    void copyAttributes(const VertexAttributesMap& p_source);

    VertexAttributesMap m_attributes;
    uint32_t m_vertexStride;
    VertexAttributesLayoutReserved* m_reservedVertexAttributesLayout;
};

}  // namespace vek

#endif
