/*
 * Defines the common base of the 2D and 3D stages, which holds a name and an embedded resources
 * pack. A shared macro generates its lifetime, identity, reading, writing and accessors, and the
 * copy step is written out by hand. The stage templates call these steps before their own, so the
 * base fields are copied, read and written ahead of the attribute arrays.
 */
#include "vek_project/scenes/vek_scene_stage.h"

#include "vek_common/object/vek_class_macros.h"

namespace vek {

// The generated init step sets the pack pointer to null, which must happen before any release,
// read or copy step, as those look at the old pointer. The generated release step clears the name,
// drops the pack's reference and nulls the pointer again, so running it twice does not release the
// pack twice.
VEK_DEFINE_SCENE_BASE(SceneStage, SceneStageReserved, getSceneStageReserved, VEK_SCENE_STAGE_CLASS_GUID)

void SceneStage::copy_Backwards(const SceneStage* p_src)
{
    // p_src is dereferenced below, so null is not a valid argument.
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    // On a self-copy the name and the pack stay as they are, and the pack is not cloned from
    // itself.
    if (p_src == this) {
        return;
    }
    m_name = p_src->m_name;
    // The pack goes through the clone helper and is not assigned as a pointer. Each stage's
    // release step gives up one reference on its own pack, so two stages sharing a bare pointer
    // would release the same reference twice.
    vek_cloneObjectMember<IResourcesPack>(m_embeddedResourcesPack, p_src->m_embeddedResourcesPack);
}

}  // namespace vek
