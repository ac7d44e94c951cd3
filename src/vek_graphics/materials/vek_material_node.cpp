/*
 * Forwards reading and writing of a material node to the steps of WObject, since the class has no
 * stored fields of its own.
 */
#include "vek_graphics/materials/vek_material_node.h"

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek {

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(MaterialNode, WObject, MaterialNodeReserved, getMaterialNodeReserved,
                                        VEK_MATERIAL_NODE_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_STATELESS_CLASS_STEPS(MaterialNode, WObject::copy_This(p_src))
VEK_DEFINE_CLASS_READ(MaterialNode)
VEK_DEFINE_CLASS_WRITE(MaterialNode)

bool_t MaterialNode::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // A field added to this class would be read after this call, in the same order in which it is
    // written.
    return WObject::readSerialized_This(p_deserializer);
}

bool_t MaterialNode::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                               bool_t& p_hasObjectMembers)
{
    // Both passes go straight to the base, which alone decides what to report in
    // p_hasObjectMembers.
    return WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
}

}  // namespace vek
