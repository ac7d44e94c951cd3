// A 2D scene: the tree of 2D elements under its space, a list of stages, a
// gravity force, and the unfolded data the 2D engines rebuild on every
// update.
#ifndef VEK_PROJECT_SCENES_VEK_SCENE_2D_H
#define VEK_PROJECT_SCENES_VEK_SCENE_2D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_common/scenes/vek_unfolded_scene_records.h"
#include "vek_project/scenes/vek_scene.h"
#include "vek_project/scenes/vek_scene_kind_members.h"

namespace vek {

template <typename T>
class Scene2DReserved;

// T is float or double; both share the class GUID and answer the class
// names "Scene2D{float}" and "Scene2D{double}". A new scene has no space,
// no stages, gravity 0 and empty unfolded data (no records, a zero
// viewport, the identity matrix).
//
// Stored after the scene's fields: "space" (a 2D element, or an object
// stored in its place: a deferred file or compressed data holding one),
// "stages" and "gravityForce" (elements; null objects when absent). A space
// or stage list whose stored class cannot be made, or is of another kind,
// is skipped and stays null. The unfolded data is never stored or copied:
// copies and clones hold deep copies of the space and the stage list and no
// records.
//
// The GUID walks go through the scene's own GUID, then the space's tree,
// then the stage list.
template <typename T>
class Scene2D : public Scene, public virtual IScene2D<T> {
public:
    VEK_SCENE_KIND_MEMBERS(Scene2D)
    void copy_Backwards(const Scene2D* p_src);
    VEK_I_SCENE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    friend class Scene2DReserved<T>;

    // Releases the element and the parent of every record, frees the
    // records' storage, zeroes the viewport and resets the matrix.
    void clearUnfoldedData();

    // One reference held on each; null until first asked for.
    IElement2D<T>* m_space;
    IListOfObjects* m_stages;
    double m_gravityForce;
    UnfoldedScene2DData<T> m_unfoldedData;

private:
    Scene2DReserved<T>* m_reservedScene2D;
};

// Compiled once, in vek_scene_2d.cpp.
extern template class Scene2D<float>;
extern template class Scene2D<double>;

}  // namespace vek

#endif
