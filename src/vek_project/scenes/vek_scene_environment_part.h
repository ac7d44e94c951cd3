// The base of the environment parts (2D, 3D, light volumes): a name and an
// embedded resources pack, over the core module's object base, which it
// reuses through WObject.
#ifndef VEK_PROJECT_SCENES_VEK_SCENE_ENVIRONMENT_PART_H
#define VEK_PROJECT_SCENES_VEK_SCENE_ENVIRONMENT_PART_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/scenes/vek_i_scene_environment_part.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/text/vek_string.h"
#include "vek_project/scenes/vek_scene_members.h"

namespace vek {

// A new object has an empty name and no pack. Stored fields, after the
// object base's: "name" (an attribute in the text encodings) and
// "embeddedResourcesPack" (an element; a null object when there is none).
// Copies and clones hold deep copies of the pack. Derived classes keep these
// steps and add their members after them.
class SceneEnvironmentPart : public WObject, public virtual ISceneEnvironmentPart {
public:
    SceneEnvironmentPart();
    ~SceneEnvironmentPart() override;

    VEK_SCENE_BASE_MEMBERS(SceneEnvironmentPart, ISceneEnvironmentPart)
    VEK_I_SCENE_ENVIRONMENT_PART_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    String m_name;
    // One reference held; null until first asked for.
    IResourcesPack* m_embeddedResourcesPack;

private:
    SceneEnvironmentPartReserved* m_reservedSceneEnvironmentPart;
};

}  // namespace vek

#endif
