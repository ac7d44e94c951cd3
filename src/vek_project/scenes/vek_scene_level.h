// One entry of a project's scene levels: a name, a list of scenes and an
// embedded resources pack, over the core module's object base, which it
// reuses through WObject.
#ifndef VEK_PROJECT_SCENES_VEK_SCENE_LEVEL_H
#define VEK_PROJECT_SCENES_VEK_SCENE_LEVEL_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/scenes/vek_i_scene_level.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/text/vek_string.h"
#include "vek_project/scenes/vek_scene_members.h"

namespace vek {

// A new level has an empty name, no list and no pack. Stored fields, after
// the object base's: "name" (an attribute in the text encodings), "scenes"
// (read as a ListOfObjects when its stored class does not fit) and
// "embeddedResourcesPack" (elements; null objects when absent). Copies and
// clones hold deep copies of the list and the pack.
class SceneLevel : public WObject, public virtual ISceneLevel {
public:
    SceneLevel();
    ~SceneLevel() override;

    VEK_SCENE_BASE_MEMBERS(SceneLevel, SceneLevel)
    VEK_I_SCENE_LEVEL_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    String m_name;
    // One reference held on each; null until first asked for.
    IListOfObjects* m_scenes;
    IResourcesPack* m_embeddedResourcesPack;

private:
    SceneLevelReserved* m_reservedSceneLevel;
};

}  // namespace vek

#endif
