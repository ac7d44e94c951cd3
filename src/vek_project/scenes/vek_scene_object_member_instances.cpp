/*
 * Compiles the serializer and deserializer object-member templates for the five listed element,
 * mesh and attribute types, giving the extern declarations of the header their one definition.
 */
#include "vek_project/scenes/vek_scene_object_member_instances.h"

namespace vek {

// The empty second argument removes the extern keyword, which turns each line from a declaration
// into an explicit instantiation definition. For IGraphicsAttribute it yields three functions: the
// header write, the value write and the read.
#define VEK_DEFINE_SCENE_OBJECT_MEMBER_INSTANCE(p_type) VEK_SCENE_OBJECT_MEMBER_INSTANCE(p_type, )
// Expanded inside namespace vek because the list and the macro use unqualified names. Five types
// with three functions each give 15 instantiations. Declarations and definitions come from the
// same list, so a type added there gets both. An entry must not contain a bare comma, as a
// template with two arguments would, since the preprocessor would split it in two.
VEK_SCENE_OBJECT_MEMBER_TYPES(VEK_DEFINE_SCENE_OBJECT_MEMBER_INSTANCE)

}  // namespace vek
