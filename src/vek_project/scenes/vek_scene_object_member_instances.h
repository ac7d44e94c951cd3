// The object-member templates of the serialization protocol for the members
// of the 3D scene kinds (the scene's space, the grid stage's mesh, the light
// volume's texture attribute), compiled once in the project module so that
// their messages carry its name.
#ifndef VEK_PROJECT_SCENES_VEK_SCENE_OBJECT_MEMBER_INSTANCES_H
#define VEK_PROJECT_SCENES_VEK_SCENE_OBJECT_MEMBER_INSTANCES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_common/text/vek_string.h"

#define VEK_SCENE_OBJECT_MEMBER_TYPES(X) \
    X(IElement3D<float>)                 \
    X(IElement3D<double>)                \
    X(IMeshElement3D<float>)             \
    X(IMeshElement3D<double>)            \
    X(IGraphicsAttribute)

// p_extern: extern for the declarations, empty for the definitions.
#define VEK_SCENE_OBJECT_MEMBER_INSTANCE(p_type, p_extern)                                                     \
    p_extern template bool_t ISerializer::writeHeaderSingleObject<p_type>(const String&, p_type*, bool_t&); \
    p_extern template bool_t ISerializer::writeSingleObject<p_type>(const String&, p_type*);                \
    p_extern template bool_t IDeserializer::readSingleObject<p_type>(const String&, bool_t&, p_type**,      \
                                                                     const String&);
#define VEK_DECLARE_SCENE_OBJECT_MEMBER_INSTANCE(p_type) VEK_SCENE_OBJECT_MEMBER_INSTANCE(p_type, extern)

namespace vek {
VEK_SCENE_OBJECT_MEMBER_TYPES(VEK_DECLARE_SCENE_OBJECT_MEMBER_INSTANCE)
}  // namespace vek

#endif
