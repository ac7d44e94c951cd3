#include "vek_project/scenes/vek_scene_environment_part.h"

#include "vek_common/object/vek_class_macros.h"

namespace vek {

VEK_DEFINE_SCENE_BASE(SceneEnvironmentPart, SceneEnvironmentPartReserved, getSceneEnvironmentPartReserved,
                      VEK_SCENE_ENVIRONMENT_PART_CLASS_GUID)

// The source is taken through its interface: its object-base part when it
// is a WObject, then its name and a deep copy of its pack.
void SceneEnvironmentPart::copy_Backwards(const ISceneEnvironmentPart* p_src)
{
    VEK_ASSERT(p_src != NULL);
    const WObject* source = dynamic_cast<const WObject*>(p_src);
    if (source != nullptr) {
        WObject::copy_This(source);
    }
    if (p_src == this) {
        return;
    }
    m_name = p_src->getName();
    vek_cloneObjectMember<IResourcesPack>(m_embeddedResourcesPack, p_src->getEmbeddedResourcesPack());
}

}  // namespace vek
