// The base of the scene kinds (2D, 3D, canvas): a name and an embedded resources pack.
#ifndef VEK_COMMON_SCENES_VEK_I_SCENE_H
#define VEK_COMMON_SCENES_VEK_I_SCENE_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_scene_operation_groups.h"
#include "vek_common/text/vek_string.h"

// The operations of IScene, in order (vek_operation_lists.h). The pack is
// made on first use by getMutableEmbeddedResourcesPack, which with
// p_addReference 1 adds a reference for the caller; getEmbeddedResourcesPack
// gives null while there is none and adds no reference. Derived interfaces
// continue after these.
#define VEK_I_SCENE_OPERATIONS(X)                                                                    \
    X(const String&, getName, (), (), const)                                                         \
    X(void, setName, (const String& p_name), (p_name), )                                             \
    X(IResourcesPack*, getEmbeddedResourcesPack, (), (), const)                                      \
    X(IResourcesPack*, getMutableEmbeddedResourcesPack, (bool_t p_addReference), (p_addReference), ) \
    X(void, releaseEmbeddedResourcesPack, (), (), )                                                  \
    X(SceneReserved*, getSceneReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(SceneReserved, Scene, SerializablePartSteps)

// Stored as "name" (an attribute in the text encodings) and
// "embeddedResourcesPack".
//
// Other names met for the same operations:
//   getReserved    getSceneReserved
class IScene : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SCENE_CLASS_GUID; }

    virtual ~IScene() = 0;

    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_SCENE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IScene::~IScene()
{
}

}  // namespace vek

template <>
inline vek::IScene* vek_createObject<vek::IScene>()
{
    return vek_createProjectObjectFromSlot<vek::IScene>(__PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE, "Scene");
}

#endif
