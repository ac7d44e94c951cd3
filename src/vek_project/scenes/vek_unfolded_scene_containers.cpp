/*
 * Compiles the arrays, pose lists and hash maps of the unfolded scene data for float and double,
 * matching the extern declarations of the header.
 */
#include "vek_project/scenes/vek_unfolded_scene_containers.h"

namespace vek {

// With p_extern left empty each line becomes a definition. HashMapBase is listed beside HashMap
// because explicitly instantiating a class does not instantiate the members of its bases.
#define VEK_DEFINE_UNFOLDED_SCENE_CONTAINERS(T) VEK_UNFOLDED_SCENE_CONTAINERS(T, )
// Two number types with five containers each give ten instantiations. They must stay inside
// namespace vek, where the unqualified container and record names are found.
VEK_UNFOLDED_SCENE_NUMBER_TYPES(VEK_DEFINE_UNFOLDED_SCENE_CONTAINERS)

}  // namespace vek
