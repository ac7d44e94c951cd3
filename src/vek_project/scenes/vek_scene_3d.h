// A 3D scene: the tree of 3D elements under its space, lists of stages and
// environment parts, gravity, the fog and light-volume settings the 3D
// graphics engine reads, the sequence of animation clips, and the unfolded
// data the 3D engines rebuild on every update.
#ifndef VEK_PROJECT_SCENES_VEK_SCENE_3D_H
#define VEK_PROJECT_SCENES_VEK_SCENE_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/project/vek_scene_sequence_entry.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_project/scenes/vek_scene.h"
#include "vek_project/scenes/vek_scene_kind_members.h"
#include "vek_project/scenes/vek_unfolded_scene_containers.h"

namespace vek {

template <typename T>
class Scene3DReserved;

// T is float or double; both share the class GUID and answer the class
// names "Scene3D{float}" and "Scene3D{double}". A new scene has no space,
// stages or environment parts, fog off, gravity 0, an empty sequence and
// empty unfolded data (no records or poses, a zero viewport, identity
// matrices).
//
// Stored after the scene's fields: "environmentParts", "space" (a 3D
// element, or an object stored in its place: a deferred file or compressed
// data holding one), "stages", "gravityForce" and "sequence", all elements
// in the text encodings. A member whose stored class cannot be made, or is
// of another kind, is skipped and stays null. The fog values, the
// light-volume colour and the unfolded data are never stored; the unfolded
// data is not copied either: copies and clones hold deep copies of the
// members and no records.
//
// The GUID walks go through the scene's own GUID, then the environment
// parts, the space's tree and the stages; a replacement then re-keys each
// sequence entry's target and owner.
template <typename T>
class Scene3D : public Scene, public virtual IScene3D<T> {
public:
    VEK_SCENE_KIND_MEMBERS(Scene3D)
    void copy_Backwards(const Scene3D* p_src);
    VEK_I_SCENE_3D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    friend class Scene3DReserved<T>;

    // Releases the instance, element and parent of every record, frees the
    // records, destroys the poses, zeroes the viewport and resets both
    // matrices.
    void clearUnfoldedData();

    // One reference held on each; null until first asked for.
    IListOfObjects* m_environmentParts;
    IElement3D<T>* m_space;
    IListOfObjects* m_stages;
    ColorRGB<float> m_fogMaxDecay;
    float m_fogStartDistance;
    float m_fogEndDistance;
    ColorRGBA<float> m_lightVolumeColor;
    double m_gravityForce;
    Array<SceneSequenceEntry> m_sequence;
    UnfoldedScene3DData<T> m_unfoldedData;

private:
    Scene3DReserved<T>* m_reservedScene3D;
};

// Compiled once, in vek_scene_3d.cpp.
extern template class Scene3D<float>;
extern template class Scene3D<double>;

}  // namespace vek

#endif
