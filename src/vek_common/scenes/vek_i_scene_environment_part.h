// The base of the environment parts of a scene: a name and an embedded resources pack.
#ifndef VEK_COMMON_SCENES_VEK_I_SCENE_ENVIRONMENT_PART_H
#define VEK_COMMON_SCENES_VEK_I_SCENE_ENVIRONMENT_PART_H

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

// The operations of ISceneEnvironmentPart, in order (vek_operation_lists.h). The pack is
// made on first use by getMutableEmbeddedResourcesPack, which with
// p_addReference 1 adds a reference for the caller; getEmbeddedResourcesPack
// gives null while there is none and adds no reference. Derived interfaces
// continue after these.
#define VEK_I_SCENE_ENVIRONMENT_PART_OPERATIONS(X)                                                   \
    X(const String&, getName, (), (), const)                                                         \
    X(void, setName, (const String& p_name), (p_name), )                                             \
    X(IResourcesPack*, getEmbeddedResourcesPack, (), (), const)                                      \
    X(IResourcesPack*, getMutableEmbeddedResourcesPack, (bool_t p_addReference), (p_addReference), ) \
    X(void, releaseEmbeddedResourcesPack, (), (), )                                                  \
    X(SceneEnvironmentPartReserved*, getSceneEnvironmentPartReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(SceneEnvironmentPartReserved, SceneEnvironmentPart, SerializablePartSteps)

// Stored as "name" (an attribute in the text encodings) and
// "embeddedResourcesPack".
//
// Other names met for the same operations:
//   getReserved    getSceneEnvironmentPartReserved
class ISceneEnvironmentPart : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SCENE_ENVIRONMENT_PART_CLASS_GUID; }

    virtual ~ISceneEnvironmentPart() = 0;

    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_SCENE_ENVIRONMENT_PART_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline ISceneEnvironmentPart::~ISceneEnvironmentPart()
{
}

}  // namespace vek

template <>
inline vek::ISceneEnvironmentPart* vek_createObject<vek::ISceneEnvironmentPart>()
{
    return vek_createProjectObjectFromSlot<vek::ISceneEnvironmentPart>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART, "SceneEnvironmentPart");
}

#endif
