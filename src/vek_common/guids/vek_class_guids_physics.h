// Class GUIDs of the physics module's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_PHYSICS_CLASS_GUIDS lists them once; the constants and
// VEK_PHYSICS_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_PHYSICS_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_PHYSICS_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_PHYSICS_CLASS_GUIDS(X)                                                    \
    X(VEK_TESTER_ENGINE_CLASS_GUID,           "e28a5ebf-a1b5-4ec8-95b5-105a69012331") \
    X(VEK_PHYSICS_ENGINE_2D_CLASS_GUID,       "58acca28-3441-41eb-940c-dfa1c72b95cf") \
    X(VEK_PHYSICS_ENGINE_3D_CLASS_GUID,       "36c48e50-6e82-44b7-a832-af920aa0b834") \
    X(VEK_HIT_TEST_ATTRIBUTE_CLASS_GUID,      "26d5f972-8210-46d8-aaae-d3643cf3ac0f") \
    X(VEK_COLLISION_3D_ATTRIBUTE_CLASS_GUID,  "10a0d77f-71ad-41aa-8bd6-6b5da4df47b5") \
    X(VEK_RIGID_BODY_3D_ATTRIBUTE_CLASS_GUID, "511efde9-796d-4777-ac79-2caa755ff3cf")

VEK_PHYSICS_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_PHYSICS_CLASS_GUID_TABLE, VEK_PHYSICS_CLASS_GUIDS);

#endif
