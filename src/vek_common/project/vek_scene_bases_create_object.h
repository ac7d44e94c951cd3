// Creation of the four scene bases by interface, through their slots of the
// project factory table.
#ifndef VEK_COMMON_PROJECT_VEK_SCENE_BASES_CREATE_OBJECT_H
#define VEK_COMMON_PROJECT_VEK_SCENE_BASES_CREATE_OBJECT_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/project/vek_i_scene.h"
#include "vek_common/project/vek_i_scene_environment_part.h"
#include "vek_common/project/vek_i_scene_level.h"
#include "vek_common/project/vek_i_scene_stage.h"

// A full specialisation is an ordinary function, so inline is needed to let several source files
// include this header. It must be declared before the first use of vek_createObject for this
// interface, which would otherwise instantiate the general template.
template <>
inline vek::ISceneLevel* vek_createObject<vek::ISceneLevel>()
{
    // __PRETTY_FUNCTION__ is expanded here, so the helper receives the signature of this
    // specialisation and not its own.
    return vek_createProjectObjectFromSlot<vek::ISceneLevel>(__PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE_LEVEL,
                                                             "SceneLevel");
}

template <>
inline vek::ISceneEnvironmentPart* vek_createObject<vek::ISceneEnvironmentPart>()
{
    // Interface, slot and name have to be changed together; nothing in this call ties the slot to
    // the interface.
    return vek_createProjectObjectFromSlot<vek::ISceneEnvironmentPart>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART, "SceneEnvironmentPart");
}

template <>
inline vek::ISceneStage* vek_createObject<vek::ISceneStage>()
{
    return vek_createProjectObjectFromSlot<vek::ISceneStage>(__PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE_STAGE,
                                                             "SceneStage");
}

template <>
inline vek::IScene* vek_createObject<vek::IScene>()
{
    return vek_createProjectObjectFromSlot<vek::IScene>(__PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE, "Scene");
}

#endif
