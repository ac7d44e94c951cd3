// One entry of a project's list of scene levels: a named set of scenes with
// a resources pack of its own.
#ifndef VEK_COMMON_SCENES_VEK_I_SCENE_LEVEL_H
#define VEK_COMMON_SCENES_VEK_I_SCENE_LEVEL_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_scene_operation_groups.h"
#include "vek_common/text/vek_string.h"

// The operations of ISceneLevel, in order (vek_operation_lists.h). The
// members are made on first use by the getMutable operations, which with
// p_addReference 1 add a reference for the caller; the plain getters give
// null while a member is not there and add no reference.
#define VEK_I_SCENE_LEVEL_OPERATIONS(X)                                                              \
    X(const String&, getName, (), (), const)                                                         \
    X(void, setName, (const String& p_name), (p_name), )                                             \
    /* The level's scenes; their class is not checked. */                                            \
    X(const IListOfObjects*, getScenes, (), (), const)                                             \
    X(IListOfObjects*, getMutableScenes, (bool_t p_addReference), (p_addReference), )                \
    X(void, releaseScenes, (), (), )                                                                 \
    X(IResourcesPack*, getEmbeddedResourcesPack, (), (), const)                                      \
    X(IResourcesPack*, getMutableEmbeddedResourcesPack, (bool_t p_addReference), (p_addReference), ) \
    X(void, releaseEmbeddedResourcesPack, (), (), )                                                  \
    X(SceneLevelReserved*, getSceneLevelReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(SceneLevelReserved, SceneLevel, SerializablePartSteps)

// Stored as "name" (an attribute in the text encodings), "scenes" and
// "embeddedResourcesPack".
//
// Other names met for the same operations:
//   getReserved    getSceneLevelReserved
class ISceneLevel : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SCENE_LEVEL_CLASS_GUID; }

    virtual ~ISceneLevel() = 0;

    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_SCENE_LEVEL_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline ISceneLevel::~ISceneLevel()
{
}

}  // namespace vek

template <>
inline vek::ISceneLevel* vek_createObject<vek::ISceneLevel>()
{
    return vek_createProjectObjectFromSlot<vek::ISceneLevel>(__PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE_LEVEL,
                                                             "SceneLevel");
}

#endif
