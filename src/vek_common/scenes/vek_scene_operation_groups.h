// What the scene interfaces share: the IObject operations they declare
// again (a class template's private part is declared by
// VEK_DECLARE_TEMPLATE_PRIVATE_PART of vek_private_part_steps.h).
#ifndef VEK_COMMON_SCENES_VEK_SCENE_OPERATION_GROUPS_H
#define VEK_COMMON_SCENES_VEK_SCENE_OPERATION_GROUPS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_private_part_steps.h"

// The IObject operations the project, the scene level, the three scene
// bases and the mesh vertex attributes declare again.
#define VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(X) \
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)    \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)         \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)     \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)          \
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)

// The same for the 2D and 3D scenes, stages and environment parts and the
// canvas, with the type name and the two answers that are 0 for a plain
// class.
#define VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(X) \
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)    \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)         \
    VEK_I_OBJECT_TYPE_OPERATIONS(X)               \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)     \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)          \
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)

#endif
