// How stages and nodes name a node of the same material: a node reference
// (GUID and output index, the object only once the material binds it) and
// node input lists (ordered references). Copies keep GUID and index and
// leave the object null.
#ifndef VEK_COMMON_MATERIALS_VEK_MATERIAL_NODE_REFERENCES_H
#define VEK_COMMON_MATERIALS_VEK_MATERIAL_NODE_REFERENCES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/materials/vek_i_material_node.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

namespace vek {

using MaterialNodeReference = ExpressionNodeReference<IMaterialNode>;
using MaterialNodeInputs = Array<ObjectInputGUIDReference>;

// A node reference as the structured field p_name of its holder (one run of
// the holder's field writer): declared as an "ObjectInputGUIDReference"
// structure in the header run, nothing in a text encoding's first run.
bool_t vek_writeMaterialNodeReferenceField(ISerializer* p_serializer, const String& p_name,
                                           const ObjectInputGUIDReference& p_reference, bool_t p_firstPass,
                                           bool_t p_header, bool_t& p_hasObjectMembers);
// An absent field leaves the reference as it is and succeeds.
bool_t vek_readMaterialNodeReferenceField(IDeserializer* p_deserializer, const String& p_name,
                                          ObjectInputGUIDReference& p_reference);

// A node input list as the structured field p_name (a counted array of
// references), likewise one run of the holder's field writer.
bool_t vek_writeMaterialNodeInputsField(ISerializer* p_serializer, const String& p_name,
                                        const MaterialNodeInputs& p_inputs, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers);
// An absent field leaves the list as it is and succeeds; otherwise the list
// ends up holding the references read, in order.
bool_t vek_readMaterialNodeInputsField(IDeserializer* p_deserializer, const String& p_name,
                                       MaterialNodeInputs& p_inputs);

// Replaces the list with copies of p_source's references (objects null);
// a list assigned to itself stays as it is.
void vek_assignMaterialNodeInputs(MaterialNodeInputs& p_target, const MaterialNodeInputs& p_source);

// Gives every input whose non-zero GUID is a key of p_guids the mapped GUID;
// objects and indices stay.
void vek_replaceMaterialNodeInputGUIDs(MaterialNodeInputs& p_inputs, HashMap<GUID_t, GUID_t>& p_guids);

}  // namespace vek

#endif
