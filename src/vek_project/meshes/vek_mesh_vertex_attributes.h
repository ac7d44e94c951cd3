// One block of typed per-vertex data of a mesh, carried as raw bytes with
// its item type and two counts, none of which it interprets.
#ifndef VEK_PROJECT_MESHES_VEK_MESH_VERTEX_ATTRIBUTES_H
#define VEK_PROJECT_MESHES_VEK_MESH_VERTEX_ATTRIBUTES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/scenes/vek_i_mesh_vertex_attributes.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// The converter of the stored "type": with p_toCode 1 one of the 44 names of
// the fixed-layout kinds ("INT32", "VECTOR3_FLOAT", "COLOR_RGBA_DOUBLE", ...)
// gives its VariableTypeEnum code, with 0 such a code gives its name. False,
// the output untouched, for any other name or code (booleans, 8- and 16-bit
// kinds, strings, GUIDs, references, extended kinds). The table is made on
// first use, from any thread.
bool_t vek_convertVertexAttributeTypeEnum(vek::String& p_name, int16_t& p_code, bool_t p_toCode);

namespace vek {

// A new object has type 0, size 0, item count 0 and no bytes. Stored after
// the object base's fields: "type" (16 bits, by name in the text
// encodings; read back sign-extended), "size" and "items" (attributes in
// the text encodings), then "data" (the bytes, floor(sqrt(count)) to a text
// line; the text encodings' second run).
class MeshVertexAttributes : public WObject, public virtual IMeshVertexAttributes {
    VEK_STORED_CLASS_MEMBERS(MeshVertexAttributes)

public:
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_MESH_VERTEX_ATTRIBUTES_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    VariableTypeEnum m_type;
    uint32_t m_size;
    uint32_t m_items;
    Array<uint8_t> m_data;
    MeshVertexAttributesReserved* m_reservedMeshVertexAttributes;
};

}  // namespace vek

#endif
